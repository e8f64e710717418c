#include "block_map.h"

#include <recstore.h>

#include <gtest/gtest.h>

#include <map>
#include <random>

using platform::recstore::BlockMap;
using platform::recstore::MapValue;

namespace {

void* WINAPI TestAlloc(DWORD size, void*) { return calloc(1, size); }
void WINAPI TestFree(void* p, void*) { free(p); }

struct MapTest : ::testing::Test {
    BlockMap map;
    void SetUp() override { ASSERT_EQ(map.Init(TestAlloc, TestFree, nullptr), 0); }
};

TEST_F(MapTest, NewTreeHoldsOnlyTheSentinel)
{
    auto sentinel = map.Find(0xFFFFFFFF);
    EXPECT_TRUE(sentinel.present);
    EXPECT_EQ(sentinel.value, MapValue{});
    EXPECT_FALSE(map.Find(0).present);
    EXPECT_FALSE(map.Find(0xFFFFFFFE).present);
    EXPECT_EQ(map.EntryCount(), 1);
}

TEST_F(MapTest, RootLeafGrowsAtFifteenAndSplitsIntoThreeAtThirtyOne)
{
    for (uint32_t k = 1; k <= 14; ++k)
        map.Insert(k, {k, 0});
    EXPECT_FALSE(map.RootShape().large);
    map.Insert(15, {15, 0});  // the root leaf held 15 with the sentinel: it grows first
    EXPECT_TRUE(map.RootShape().leaf);
    EXPECT_TRUE(map.RootShape().large);
    for (uint32_t k = 16; k <= 30; ++k)
        map.Insert(k, {k, 0});
    EXPECT_EQ(map.RootShape().count, 31);
    map.Insert(31, {31, 0});
    auto root = map.RootShape();
    EXPECT_FALSE(root.leaf);
    EXPECT_EQ(root.count, 3);
    auto children = map.ChildShapes();
    ASSERT_EQ(children.size(), 3u);
    // 31 entries split as 10, 10 and 11 before the key went in; it joins the last.
    EXPECT_EQ(children[0].count, 10);
    EXPECT_EQ(children[1].count, 10);
    EXPECT_EQ(children[2].count, 12);
    for (uint32_t k = 1; k <= 31; ++k)
        EXPECT_EQ(map.Find(k).value.swapPage, k) << k;
}

TEST_F(MapTest, InsertingAPresentKeyKeepsItsValue)
{
    EXPECT_FALSE(map.Insert(7, {1, 2}).present);
    auto again = map.Insert(7, {9, 9});
    EXPECT_TRUE(again.present);
    EXPECT_EQ(again.value, (MapValue{1, 2}));
    map.Find(3);  // move the cache off the key
    EXPECT_EQ(map.Insert(7, {9, 9}).value, (MapValue{1, 2}));
    EXPECT_EQ(map.Find(7).value, (MapValue{1, 2}));
}

TEST_F(MapTest, ManyKeysAgreeWithAnOrderedMapAndWalkInOrder)
{
    std::mt19937 random(11);
    std::map<uint32_t, uint32_t> expected;
    for (int i = 0; i < 20000; ++i) {
        uint32_t key = random() % 0xFFFFFFF0u;
        bool existed = expected.count(key) > 0;
        auto result = map.Insert(key, {static_cast<uint32_t>(i), 0});
        EXPECT_EQ(result.present, existed);
        expected.emplace(key, i);
    }
    for (auto [key, value] : expected)
        ASSERT_EQ(map.Find(key).value.swapPage, value);
    std::vector<uint32_t> walked;
    map.ForEach([&](uint32_t key, MapValue&) { walked.push_back(key); });
    ASSERT_EQ(walked.size(), expected.size());
    EXPECT_TRUE(std::is_sorted(walked.begin(), walked.end()));
    EXPECT_EQ(map.EntryCount(), static_cast<int32_t>(expected.size() + 1));

    // A range walk sees just its keys.
    auto lo = expected.lower_bound(0x40000000), hi = expected.upper_bound(0x40FFFFFF);
    size_t inRange = std::distance(lo, hi);
    size_t seen = 0;
    map.ForEach([&](uint32_t, MapValue&) { ++seen; }, 0x40000000, 0x40FFFFFF);
    EXPECT_EQ(seen, inRange);
}

TEST_F(MapTest, AValueChangedByAVisitorIsNotAnsweredStale)
{
    map.Insert(5, {1, 0});
    EXPECT_EQ(map.Find(5).value.swapPage, 1u);  // now cached
    map.ForEach([](uint32_t, MapValue& v) { v.swapPage = 42; });
    EXPECT_EQ(map.Find(5).value.swapPage, 42u);
    EXPECT_TRUE(map.Insert(5, {7, 7}).present);
    EXPECT_EQ(map.Update(5, {8, 8}).value.swapPage, 42u);
    EXPECT_EQ(map.Find(5).value, (MapValue{8, 8}));
}

}  // namespace
