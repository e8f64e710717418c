#include "list_cache.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

using platform::recstore::ListCache;

// Lists put, appended to and dropped in any order read back as a map of them does,
// across the cache's growth and the gaps its deletions close, and so do the kinds held.
TEST(ListCache, AgreesWithAMapOfLists)
{
    ListCache cache;
    std::map<uint32_t, std::vector<uint32_t>> model;
    std::mt19937 random(9);
    for (int step = 0; step < 200000; ++step) {
        // Few keys, so that the same ones come back often.
        uint32_t key = (random() % 3000) << 16;
        switch (random() % 4) {
        case 0: {
            std::vector<uint32_t> list(random() % 3 == 0 ? 1 + random() % 5 : 1, step);
            cache.Put(key, list.data(), list.size());
            model[key] = list;
            break;
        }
        case 1:
            cache.Appended(key, step);
            if (auto it = model.find(key); it != model.end())
                it->second.push_back(step);
            break;
        case 2:
            cache.Drop(key);
            model.erase(key);
            break;
        default: {
            std::vector<uint32_t> got;
            bool cached = cache.Get(key, got);
            auto it = model.find(key);
            ASSERT_EQ(cached, it != model.end()) << step;
            if (cached) {
                ASSERT_EQ(got, it->second) << step;
            }
            // Whether any list of the key's kind is cached, as the map has it.
            uint32_t kind = key >> 24;
            auto first = model.lower_bound(kind << 24);
            ASSERT_EQ(cache.HoldsKind(key), first != model.end() && first->first >> 24 == kind) << step;
        }
        }
    }
    for (auto& [key, list] : model) {
        std::vector<uint32_t> got;
        ASSERT_TRUE(cache.Get(key, got));
        EXPECT_EQ(got, list);
    }
}

// A large batch of one kind is kept from its second reading on; small ones
// always; letting the cache go forgets what was read.
TEST(ListCache, KeepsALargeBatchOfAKindFromItsSecondReading)
{
    ListCache cache;
    const uint32_t textList = 7u << 24 | 5, posting = 5u << 24 | 5;
    EXPECT_TRUE(cache.Admits(textList, 10));
    EXPECT_FALSE(cache.Admits(textList, 70000));
    EXPECT_TRUE(cache.Admits(textList, 70000));
    EXPECT_FALSE(cache.Admits(posting, 70000));  // each kind for itself
    cache.Clear();
    EXPECT_FALSE(cache.Admits(textList, 70000));
}

}  // namespace
