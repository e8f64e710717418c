#include "symbol_table.h"

#include "record_state.h"
#include "test_swap.h"

#include <recstore.h>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace rs = platform::recstore;
namespace base = platform::base;
using rs::MemoryFile;
using rs::STvalue;
using rs::SymbolTable;
using rs::test::TestContext;

namespace {

STvalue ValueOf(uint32_t n)
{
    STvalue v{};
    base::StoreU32(v.data(), n);
    base::StoreU32(v.data() + 8, ~n);
    return v;
}

uint32_t Number(const STvalue& v) { return base::LoadU32(v.data()); }

struct TableTest : ::testing::Test {
    TestContext context{20, 20, 4000};  // a small pool: the table lives through swapping
    rs::BufferManager& bm = *rs::BufferManager::Of(context.bm);
};

TEST_F(TableTest, ANewTableStoresAsACountAndOnePage)
{
    SymbolTable table(bm);
    MemoryFile file;
    table.FileBinding() = {&file, &file};
    ASSERT_TRUE(table.Store());
    ASSERT_EQ(file.Bytes().size(), 4u + 4096u);
    EXPECT_EQ(base::LoadU32(file.Bytes().data()), 1u);
    EXPECT_EQ(base::LoadU32(file.Bytes().data() + 4 + 16), 0xFFFFFFFFu);
}

TEST_F(TableTest, StoredPagesHoldTwoHundredAndFiftyFiveEntries)
{
    for (uint32_t keys : {254u, 255u}) {
        SymbolTable table(bm);
        STvalue stored;
        for (uint32_t k = 0; k < keys; ++k)
            table.Insert(k * 3, ValueOf(k), stored);
        MemoryFile file;
        table.FileBinding() = {&file, &file};
        ASSERT_TRUE(table.Store());
        EXPECT_EQ(file.Bytes().size(), 4u + 4096u * (keys == 254 ? 1 : 2)) << keys;
    }
}

TEST_F(TableTest, InsertingAPresentKeyReportsItAndKeepsTheValue)
{
    SymbolTable table(bm);
    STvalue stored;
    EXPECT_FALSE(table.Insert(5, ValueOf(1), stored));
    EXPECT_TRUE(table.Insert(5, ValueOf(2), stored));
    EXPECT_EQ(Number(stored), 1u);
    table.Insert(6, ValueOf(3), stored);  // the cache moves on
    EXPECT_TRUE(table.Insert(5, ValueOf(2), stored));
    EXPECT_EQ(Number(stored), 1u);
    STvalue old;
    EXPECT_TRUE(table.Update(5, ValueOf(9), old));
    EXPECT_EQ(Number(old), 1u);
    EXPECT_FALSE(table.Update(77, ValueOf(9), old));
}

TEST_F(TableTest, ThousandsOfEntriesStoreAndLoadInOrder)
{
    SymbolTable table(bm);
    std::mt19937 random(3);
    std::map<uint32_t, uint32_t> expected;
    STvalue stored;
    for (uint32_t i = 0; i < 30000; ++i) {
        uint32_t key = random() % 0xFFFFFF00u;
        EXPECT_EQ(table.Insert(key, ValueOf(i), stored), expected.count(key) > 0);
        expected.emplace(key, i);
    }
    EXPECT_EQ(table.EntryCount(), static_cast<int32_t>(expected.size() + 1));
    for (auto [key, n] : expected) {
        STvalue v;
        ASSERT_TRUE(table.Find(key, v));
        ASSERT_EQ(Number(v), n);
    }
    std::vector<uint32_t> walked;
    table.ForEach([&](uint8_t* e) {
        walked.push_back(base::LoadU32(e));
        return false;
    });
    ASSERT_EQ(walked.size(), expected.size());  // the sentinel is never visited
    EXPECT_TRUE(std::is_sorted(walked.begin(), walked.end()));

    MemoryFile file;
    table.FileBinding() = {&file, &file};
    ASSERT_TRUE(table.Store());
    EXPECT_EQ(file.Bytes().size(), 4 + 4096 * ((expected.size() + 1 + 254) / 255));

    SymbolTable loaded(bm);
    file.Seek(0);
    loaded.FileBinding() = {&file, &file};
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.EntryCount(), table.EntryCount());
    std::vector<uint32_t> reloaded;
    loaded.ForEach([&](uint8_t* e) {
        reloaded.push_back(base::LoadU32(e));
        return false;
    });
    EXPECT_EQ(reloaded, walked);
    for (auto [key, n] : expected) {
        STvalue v;
        ASSERT_TRUE(loaded.Find(key, v));
        ASSERT_EQ(Number(v), n);
    }
    // A loaded table goes on growing.
    for (uint32_t k = 0; k < 3000; ++k)
        loaded.Insert(0xFFFFFF00u + (k % 200), ValueOf(k), stored);
    STvalue v;
    EXPECT_TRUE(loaded.Find(0xFFFFFF05u, v));
    EXPECT_EQ(Number(v), 5u);

    // Storing the same table again gives the same bytes.
    MemoryFile again;
    table.FileBinding() = {&again, &again};
    ASSERT_TRUE(table.Store());
    EXPECT_EQ(again.Bytes(), file.Bytes());
}

TEST_F(TableTest, AVisitorsChangesStayThroughSwappingAndAreNotAnsweredStale)
{
    SymbolTable table(bm);
    STvalue stored;
    for (uint32_t k = 1; k <= 5000; ++k)
        table.Insert(k, ValueOf(k), stored);
    STvalue v;
    ASSERT_TRUE(table.Find(4000, v));  // cached
    table.ForEach([](uint8_t* e) {
        base::StoreU32(e + 4, base::LoadU32(e) * 2);
        return true;
    });
    ASSERT_TRUE(table.Find(4000, v));
    EXPECT_EQ(Number(v), 8000u);
    for (uint32_t k = 1; k <= 5000; k += 7) {
        ASSERT_TRUE(table.Find(k, v));
        ASSERT_EQ(Number(v), 2 * k);
    }
}

std::vector<uint8_t> Stream(const std::vector<uint32_t>& keys, uint32_t count)
{
    std::vector<uint8_t> bytes(4 + 4096 * ((keys.size() + 254) / 255 + (keys.empty() ? 1 : 0)));
    base::StoreU32(bytes.data(), count);
    for (size_t i = 0; i < keys.size(); ++i)
        base::StoreU32(bytes.data() + 4 + 4096 * (i / 255) + 16 + 16 * (i % 255), keys[i]);
    return bytes;
}

TEST_F(TableTest, ADamagedStreamLoadsAsFailureAndLeavesAnEmptyTable)
{
    const uint32_t S = 0xFFFFFFFF;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"no count", {1, 0}},
        {"count 0", Stream({S}, 0)},
        {"count far beyond any table", Stream({S}, 0x7FFFFFFF)},
        {"keys not ascending", Stream({5, 3, S}, 3)},
        {"a key twice", Stream({5, 5, S}, 3)},
        {"sentinel missing at the end", Stream({1, 2, 3}, 3)},
        {"sentinel before the end", Stream({1, S, 3}, 3)},
        {"count beyond the pages", Stream({1, 2, S}, 300)},
    };
    for (auto& c : cases) {
        SymbolTable table(bm);
        STvalue stored;
        table.Insert(42, ValueOf(1), stored);
        MemoryFile file(c.bytes);
        table.FileBinding() = {&file, &file};
        EXPECT_FALSE(table.Load()) << c.what;
        STvalue v;
        EXPECT_FALSE(table.Find(42, v)) << c.what;
        EXPECT_EQ(table.EntryCount(), 1) << c.what;
        EXPECT_FALSE(table.Insert(7, ValueOf(7), stored)) << c.what;  // and it is usable
        EXPECT_TRUE(table.Find(7, v)) << c.what;
    }
}

}  // namespace

namespace {

// A file in memory that counts the pages read from it.
struct CountingFile final : rs::File {
    MemoryFile file;
    int reads = 0;
    explicit CountingFile(std::vector<uint8_t> bytes) : file(std::move(bytes)) {}
    bool Read(uint8_t* b, uint32_t n) override { return ++reads, file.Read(b, n); }
    bool Write(const uint8_t* b, uint32_t n) override { return file.Write(b, n); }
    bool Seek(uint32_t o) override { return file.Seek(o); }
    bool Tell(uint32_t& o) override { return file.Tell(o); }
};

// The stream of a table holding the model's keys.
std::vector<uint8_t> StreamOf(rs::BufferManager& bm, const std::map<uint32_t, uint32_t>& model)
{
    SymbolTable table(bm);
    STvalue stored;
    for (auto [key, n] : model)
        table.Insert(key, ValueOf(n), stored);
    MemoryFile file;
    table.FileBinding() = {&file, &file};
    EXPECT_TRUE(table.Store());
    return file.Bytes();
}

// The run of entries from key is the model's keys from there on, in order.
void ExpectRunFrom(SymbolTable& table, const std::map<uint32_t, uint32_t>& model, uint32_t key)
{
    std::vector<std::pair<uint32_t, STvalue>> run;
    table.EntriesFrom(key, 64, run);
    ASSERT_FALSE(run.empty());
    auto it = model.lower_bound(key);
    for (auto& [k, value] : run) {
        if (k == SymbolTable::kSentinel) {
            ASSERT_EQ(it, model.end());
            break;
        }
        ASSERT_NE(it, model.end());
        ASSERT_EQ(k, it->first) << "from " << key;
        ASSERT_EQ(Number(value), it->second);
        ++it;
    }
}

// The table scans as the model's keys and, stored, is the table the model makes.
void ExpectHoldsTheModel(SymbolTable& table, rs::File* in, const std::map<uint32_t, uint32_t>& model)
{
    EXPECT_EQ(table.EntryCount(), static_cast<int32_t>(model.size() + 1));
    std::vector<uint32_t> scanned;
    table.Scan([&](const uint8_t* e) { scanned.push_back(base::LoadU32(e)); });
    ASSERT_EQ(scanned.size(), model.size());
    EXPECT_TRUE(std::equal(scanned.begin(), scanned.end(), model.begin(),
                           [](uint32_t k, const auto& m) { return k == m.first; }));
    MemoryFile out;
    table.FileBinding() = {in, &out};
    ASSERT_TRUE(table.Store());
    EXPECT_EQ(out.Bytes(), StreamOf(table.Manager(), model));
}

TEST_F(TableTest, ATableOpenedInItsFileReadsOnlyWhatLookupsNeedAndKeepsChangesOverIt)
{
    std::mt19937 random(11);
    std::map<uint32_t, uint32_t> model;
    while (model.size() < 40000)
        model.emplace(random() % 0xFFFFFF00u, static_cast<uint32_t>(model.size()));
    CountingFile file(StreamOf(bm, model));
    SymbolTable table(bm);
    table.FileBinding() = {&file, &file};
    ASSERT_TRUE(table.Open(nullptr));
    EXPECT_EQ(table.EntryCount(), 40001);
    int pages = static_cast<int>((model.size() + 1 + 254) / 255);
    EXPECT_LE(file.reads, 4);  // the count, the first and the last page
    STvalue v;
    auto some = std::next(model.begin(), 20000);
    ASSERT_TRUE(table.Find(some->first, v));
    EXPECT_EQ(Number(v), some->second);
    EXPECT_LE(file.reads, 4 + 12) << "of " << pages << " pages";

    // Inserts, updates and neighbour runs against the model, the tree answering over the stream.
    STvalue stored;
    for (int i = 0; i < 20000; ++i) {
        uint32_t key = random() % 0xFFFFFF00u;
        switch (i % 4) {
        case 0: {
            bool present = model.count(key) > 0;
            ASSERT_EQ(table.Insert(key, ValueOf(i + 100000), stored), present);
            model.emplace(key, i + 100000);
            ASSERT_EQ(Number(stored), model[key]);
            break;
        }
        case 1: {
            auto it = model.lower_bound(key);
            if (it == model.end())
                break;
            STvalue old;
            ASSERT_TRUE(table.Update(it->first, ValueOf(i + 200000), old));
            ASSERT_EQ(Number(old), it->second);
            it->second = i + 200000;
            break;
        }
        case 2:
            ExpectRunFrom(table, model, key);
            break;
        default:
            ASSERT_EQ(table.Find(key, v), model.count(key) > 0);
        }
    }
    ExpectHoldsTheModel(table, &file, model);
    ASSERT_TRUE(table.Find(some->first, v));  // and goes on from its own tree
}

TEST_F(TableTest, ADamagedPageOfAnOpenedTableHoldsNothingAndStoresInOrder)
{
    std::map<uint32_t, uint32_t> model;
    for (uint32_t k = 1; k <= 255 * 6; ++k)
        model.emplace(k * 10, k);
    const std::vector<uint8_t> sound = StreamOf(bm, model);
    auto entry = [](std::vector<uint8_t>& b, int page, int i) { return b.data() + 4 + page * 4096 + 16 + 16 * i; };
    // Page 2 holds keys 5110 to 7650.
    struct Case {
        const char* what;
        void (*damage)(uint8_t* page2);
    } cases[] = {
        {"two keys swapped", [](uint8_t* e) { std::swap_ranges(e + 16 * 7, e + 16 * 8, e + 16 * 8); }},
        {"a key twice", [](uint8_t* e) { std::memcpy(e + 16 * 9, e + 16 * 8, 4); }},
        {"the sentinel inside", [](uint8_t* e) { base::StoreU32(e + 16 * 254, 0xFFFFFFFF); }},
    };
    for (auto& c : cases) {
        std::vector<uint8_t> bytes = sound;
        c.damage(entry(bytes, 2, 0));
        MemoryFile file(bytes);
        SymbolTable table(bm);
        table.FileBinding() = {&file, &file};
        ASSERT_TRUE(table.Open(nullptr)) << c.what;  // the first and the last page are sound
        STvalue v;
        EXPECT_TRUE(table.Find(10, v)) << c.what;
        EXPECT_FALSE(table.Find(5200, v)) << c.what;
        EXPECT_TRUE(table.Find(7660, v)) << c.what;
        EXPECT_TRUE(table.Find(15300, v)) << c.what;
        MemoryFile out;
        table.FileBinding() = {&file, &out};
        ASSERT_TRUE(table.Store()) << c.what;
        SymbolTable loaded(bm);
        out.Seek(0);
        loaded.FileBinding() = {&out, &out};
        ASSERT_TRUE(loaded.Load()) << c.what;  // strictly ascending, the sentinel last
        EXPECT_EQ(loaded.EntryCount(), 255 * 5 + 1) << c.what;
        EXPECT_FALSE(loaded.Find(5200, v)) << c.what;
        EXPECT_TRUE(loaded.Find(7660, v)) << c.what;
    }
    // The last page without the sentinel at its end is no table to open.
    std::vector<uint8_t> bytes = sound;
    base::StoreU32(entry(bytes, 6, 0), 15310);
    MemoryFile file(bytes);
    SymbolTable table(bm);
    table.FileBinding() = {&file, &file};
    EXPECT_FALSE(table.Open(nullptr));
}

}  // namespace

namespace {

// New keys of a table built from empty wait beside the tree and go in by
// batches: every answer on the way, and the table stored at the end, is the
// model's, with lookups of neighbours mixing waiting keys and the tree's.
TEST_F(TableTest, AGrowingTableAnswersForKeysStillWaitingAsForTheTreesOwn)
{
    std::mt19937 random(5);
    std::map<uint32_t, uint32_t> model;
    SymbolTable table(bm);
    STvalue stored, v;
    for (uint32_t i = 0; i < 240000; ++i) {
        uint32_t key = (random() % 200000) * 5 + 1;  // neighbours close together, some keys twice
        switch (i % 8) {
        case 0:
        case 1:
        case 2:
        case 3: {
            bool present = model.count(key) > 0;
            ASSERT_EQ(table.Insert(key, ValueOf(i), stored), present) << i;
            model.emplace(key, i);
            ASSERT_EQ(Number(stored), model[key]);
            break;
        }
        case 4: {
            STvalue old;
            bool present = model.count(key) > 0;
            ASSERT_EQ(table.Update(key, ValueOf(i + 1000000), old), present) << i;
            if (present) {
                ASSERT_EQ(Number(old), model[key]);
                model[key] = i + 1000000;
            }
            break;
        }
        case 5:
            ExpectRunFrom(table, model, key);
            break;
        default:
            ASSERT_EQ(table.Find(key, v), model.count(key) > 0) << i;
            if (model.count(key)) {
                ASSERT_EQ(Number(v), model[key]);
            }
        }
    }
    ASSERT_GT(model.size(), 80000u);  // beyond two batches
    MemoryFile in;
    ExpectHoldsTheModel(table, &in, model);
}

}  // namespace
