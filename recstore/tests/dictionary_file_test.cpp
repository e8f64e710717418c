#include "record_state.h"
#include "test_dictionary.h"

#include <recstore.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>

namespace rs = platform::recstore;
namespace base = platform::base;
using rs::MemoryFile;
using rs::test::TestDictionary;

namespace {

// The first offset where two files differ, or -1: a readable failure for big files.
long FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

constexpr size_t kEmptyDictionarySize = 34 + 4096 + 4096 + 4 + 4096;

TEST(DictionaryFile, AnEmptyDictionaryHasTheLayoutsSize)
{
    TestDictionary t;
    MemoryFile file;
    ASSERT_EQ(t.Store(file), 0u);
    const auto& b = file.Bytes();
    ASSERT_EQ(b.size(), kEmptyDictionarySize);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 32), "Quillon.2.001.00                ");
    EXPECT_EQ(base::LoadU16(b.data() + 32), 1);  // one heap page, holding the empty string
    EXPECT_EQ(base::LoadU16(b.data() + 34 + 16 + 6), 0);
    EXPECT_EQ(base::LoadU16(b.data() + 34 + 16 + 4), 1);  // attribute 1
    EXPECT_EQ(base::LoadU16(b.data() + 34 + 4096 + 16), 24);  // used: header and one 8-byte record
    EXPECT_EQ(base::LoadU32(b.data() + 34 + 8192), 2u);      // token 0 and the sentinel
    // Stored twice, the bytes are the same.
    TestDictionary u;
    MemoryFile again;
    ASSERT_EQ(u.Store(again), 0u);
    EXPECT_EQ(FirstDifference(again.Bytes(), b), -1);
}

TEST(DictionaryFile, StringsSurviveStoreLoadAndStoreAs)
{
    MemoryFile file;
    std::vector<std::pair<DWORD, std::string>> strings;
    {
        TestDictionary t;
        for (int i = 0; i < 3000; ++i) {
            std::string s = "picture " + std::to_string(i * 7919) + std::string(i % 50, 'x');
            strings.emplace_back(t.Intern(s), s);
        }
        std::string exact(4072, 'e'), longer(4073, 'l'), longest(65535, 'z');
        longest[30000] = 'A';
        for (const std::string& s : {exact, longer, longest})
            strings.emplace_back(t.Intern(s), s);
        ASSERT_EQ(t.Store(file), 0u);
    }
    size_t size = file.Bytes().size();
    {
        TestDictionary t(20, 20, 4000);  // a small pool: pages are read back lazily, dropped and read again
        ASSERT_EQ(t.Load(file), 0u);
        for (auto& [token, s] : strings)
            ASSERT_EQ(t.String(token), s);
        for (auto& [token, s] : strings)
            ASSERT_EQ(t.Intern(s), token);
        // Nothing added: storing in place keeps the file as it was.
        std::vector<uint8_t> before = file.Bytes();
        ASSERT_EQ(t.Store(file), 0u);
        EXPECT_EQ(file.Bytes().size(), size);
        EXPECT_EQ(FirstDifference(file.Bytes(), before), -1) << base::LoadU16(before.data() + 32);

        DWORD added = t.Intern("one more");
        ASSERT_EQ(t.Store(file), 0u);
        MemoryFile copy;
        copy.Seek(0);
        t.D().BindOut(&copy);
        DWORD out = 9;
        SDStoreAs(&t.sd, &out);
        ASSERT_EQ(out, 0u);
        EXPECT_EQ(FirstDifference(copy.Bytes(), file.Bytes()), -1);
        strings.emplace_back(added, "one more");
    }
    for (MemoryFile* f : {&file}) {
        TestDictionary t;
        ASSERT_EQ(t.Load(*f), 0u);
        for (auto& [token, s] : strings)
            ASSERT_EQ(t.String(token), s);
        SDvalidate(&t.sd);
        EXPECT_EQ(base::LoadI16(t.sd.bytes + SD_INVALID_OFFSET), 0);
    }
}

TEST(DictionaryFile, StoringInPlaceIntoAnotherFileRefuses)
{
    TestDictionary t;
    MemoryFile in, out;
    t.D().BindFiles(&in, &out);
    DWORD result = 9;
    storeStrDict(&t.sd, &result);
    EXPECT_EQ(result, 1u);
    EXPECT_TRUE(out.Bytes().empty());
}

TEST(DictionaryFile, ARecordDeletedFromTheMiddleMovesTheRestDown)
{
    TestDictionary t;
    DWORD a = t.Intern("first"), b = t.Intern("second"), c = t.Intern("third");
    DWORD out = 9;
    DeleteString(&t.sd, b, &out);
    EXPECT_EQ(out, 0u);
    EXPECT_EQ(t.String(a), "first");
    EXPECT_EQ(t.String(b), "<none>");
    EXPECT_EQ(t.String(c), "third");
    MemoryFile file;
    ASSERT_EQ(t.Store(file), 0u);
    // The vacated bytes are zero: the page ends right after "third".
    const uint8_t* page = file.Bytes().data() + 34;
    uint32_t used = base::LoadU16(file.Bytes().data() + 34 + 4096 + 16);
    EXPECT_EQ(used, 16u + 8 + 8 + 5 + 8 + 5);
    for (uint32_t i = used; i < 4096; ++i)
        ASSERT_EQ(page[i], 0) << i;
}

// Reads a stored file on its own terms: every heap page's records lie packed
// from offset 16 to the page's used size with zero bytes behind, and the
// records found are exactly the (key, handle) pairs of the symbol entries that
// have a handle.
void ExpectPackedPagesMatchingTheTable(const std::vector<uint8_t>& b)
{
    uint32_t pages = base::LoadU16(b.data() + 32);
    uint32_t dirPages = (pages + 1359) / 1360;
    const uint8_t* heap = b.data() + 34;
    const uint8_t* dir = heap + pages * 4096;
    std::set<std::pair<uint32_t, uint32_t>> records, entries;
    for (uint32_t p = 0; p < pages; ++p) {
        const uint8_t* page = heap + p * 4096;
        uint32_t used = base::LoadU16(dir + (p / 1360) * 4096 + 16 + 3 * (p % 1360));
        uint32_t at = 16;
        while (at < used) {
            ASSERT_LE(at + 8, used) << "page " << p;
            uint32_t key = base::LoadU32(page + at), length = base::LoadU16(page + at + 6);
            ASSERT_NE(key, 0xFFFFFFFFu) << "page " << p << " offset " << at;
            records.emplace(key, p << 16 | at);
            at += 8 + length;
        }
        ASSERT_EQ(at, used) << "page " << p;
        for (uint32_t i = used; i < 4096; ++i)
            ASSERT_EQ(page[i], 0) << "page " << p << " offset " << i;
    }
    const uint8_t* table = dir + dirPages * 4096;
    uint32_t count = base::LoadU32(table);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = table + 4 + (i / 255) * 4096 + 16 + 16 * (i % 255);
        uint32_t key = base::LoadU32(e), handle = base::LoadU32(e + 4);
        // The serial counter keeps its count where others keep a handle.
        if (key != 0xFFFFFFFF && handle != 0xFFFFFFFF && key != SD_TOKEN(SDKIND_SERIAL, 0))
            entries.emplace(key, handle);
    }
    std::vector<std::pair<uint32_t, uint32_t>> onlyRecords, onlyEntries;
    std::set_difference(records.begin(), records.end(), entries.begin(), entries.end(), std::back_inserter(onlyRecords));
    std::set_difference(entries.begin(), entries.end(), records.begin(), records.end(), std::back_inserter(onlyEntries));
    EXPECT_EQ(onlyRecords, decltype(onlyRecords){});
    EXPECT_EQ(onlyEntries, decltype(onlyEntries){});
}

TEST(DictionaryFile, GrowingListsAndDeletedStringsStoreAsPackedPages)
{
    MemoryFile file;
    std::vector<std::pair<DWORD, std::string>> kept;
    {
        TestDictionary t;
        std::vector<DWORD> tokens;
        // Texts that share words: their posting lists grow again and again.
        for (int i = 0; i < 1500; ++i) {
            std::string text = "common word " + std::to_string(i % 37) + " text " + std::to_string(i);
            DWORD token = t.Intern(text);
            ASSERT_EQ(SDregisterString(&t.sd, rs::test::R(rs::test::Rstring(text)), token), 1);
            tokens.push_back(token);
        }
        DWORD out;
        for (int i = 0; i < 1500; ++i) {
            std::string text = "common word " + std::to_string(i % 37) + " text " + std::to_string(i);
            if (i % 3 == 0)
                DeleteString(&t.sd, tokens[i], &out);
            else
                kept.emplace_back(tokens[i], text);
        }
        std::string longer(9000, 'l');
        kept.emplace_back(t.Intern(longer), longer);
        ASSERT_EQ(t.Store(file), 0u);
        ExpectPackedPagesMatchingTheTable(file.Bytes());
        // More work on the stored dictionary, stored in place again.
        for (int i = 0; i < 300; ++i)
            DeleteString(&t.sd, kept[i].first, &out);
        kept.erase(kept.begin(), kept.begin() + 300);
        ASSERT_EQ(t.Store(file), 0u);
        ExpectPackedPagesMatchingTheTable(file.Bytes());
    }
    TestDictionary loaded;
    ASSERT_EQ(loaded.Load(file), 0u);
    for (auto& [token, text] : kept)
        ASSERT_EQ(loaded.String(token), text);
}

// Text lists not in the order of their keys in the stored file: their handles
// as the table gives them, in key order, counting only those on pages that
// hold text lists alone (a page shared with other records keeps its order).
size_t TextListsOutOfOrder(const std::vector<uint8_t>& b, size_t& counted)
{
    uint32_t pages = base::LoadU16(b.data() + 32);
    uint32_t dirPages = (pages + 1359) / 1360;
    const uint8_t* heap = b.data() + 34;
    const uint8_t* dir = heap + pages * 4096;
    std::set<uint32_t> shared;
    for (uint32_t p = 0; p < pages; ++p) {
        uint32_t used = base::LoadU16(dir + (p / 1360) * 4096 + 16 + 3 * (p % 1360));
        for (uint32_t at = 16; at + 8 <= used; at += 8 + base::LoadU16(heap + p * 4096 + at + 6))
            if (base::LoadU32(heap + p * 4096 + at) >> 24 != SDKIND_TEXTLIST)
                shared.insert(p);
    }
    const uint8_t* table = dir + dirPages * 4096;
    uint32_t count = base::LoadU32(table), previous = 0;
    size_t out = 0;
    counted = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = table + 4 + (i / 255) * 4096 + 16 + 16 * (i % 255);
        uint32_t key = base::LoadU32(e), handle = base::LoadU32(e + 4);
        if (key >> 24 != SDKIND_TEXTLIST || key == 0xFFFFFFFF || handle == 0xFFFFFFFF || shared.count(handle >> 16))
            continue;
        out += counted++ > 0 && handle < previous;
        previous = handle;
    }
    return out;
}

TEST(DictionaryFile, TextListsAreStoredInTheOrderOfTheirKeys)
{
    // Texts come in an order their tokens do not follow. The first has so many
    // captions that its list chains chunks of another kind among the text lists.
    auto text = [](int i) { return "picture " + std::to_string(i * 7919 % 3001) + " of album " + std::to_string(i % 41); };
    MemoryFile file;
    std::vector<std::string> queries = {"picture", "album 7", "of", "12", "caption"};
    std::vector<std::vector<DWORD>> answers;
    auto add = [&](TestDictionary& d, int from, int to) {
        for (int i = from; i < to; ++i) {
            DWORD token = d.Intern(text(i));
            ASSERT_EQ(SDregisterString(&d.sd, rs::test::R(rs::test::Rstring(text(i))), token), 1);
        }
        answers.clear();
        for (auto& q : queries)
            answers.push_back(d.Query(q));
    };
    auto storeInKeyOrder = [&](TestDictionary& d) {
        ASSERT_EQ(d.Store(file), 0u);
        ExpectPackedPagesMatchingTheTable(file.Bytes());
        size_t counted;
        EXPECT_EQ(TextListsOutOfOrder(file.Bytes(), counted), 0u);
        EXPECT_GT(counted, 2400u);
        for (size_t q = 0; q < queries.size(); ++q)
            EXPECT_EQ(d.Query(queries[q]), answers[q]) << queries[q];
    };
    TestDictionary t;
    add(t, 0, 1);
    for (int c = 0; c < 1100; ++c)
        ASSERT_EQ(SDregisterString(&t.sd, rs::test::R(rs::test::Rstring("caption " + std::to_string(c))), t.Intern(text(0))), 1);
    add(t, 1, 2500);
    storeInKeyOrder(t);

    // Loaded, with more texts than an eighth of those before, and stored in
    // place: the pages read from the file are laid out again, and the file is
    // written from where the caller put it.
    TestDictionary u;
    ASSERT_EQ(u.Load(file), 0u);
    add(u, 2500, 3001);
    EXPECT_EQ(answers[0].size(), 3001u + 1100u);  // the captions under the first text too
    storeInKeyOrder(u);
    TestDictionary v;
    ASSERT_EQ(v.Load(file), 0u);
    for (size_t q = 0; q < queries.size(); ++q)
        EXPECT_EQ(v.Query(queries[q]), answers[q]) << queries[q];
    SDvalidate(&v.sd);
    EXPECT_EQ(base::LoadI16(v.sd.bytes + SD_INVALID_OFFSET), 0);
}

// A file whose pages can be read only once each once armed, as if it went
// bad while a store read it.
struct ReadOnceFile final : rs::File {
    MemoryFile file;
    bool armed = false;
    std::set<uint32_t> read;
    bool Read(uint8_t* b, uint32_t n) override
    {
        uint32_t at = 0;
        file.Tell(at);
        if (armed && !read.insert(at).second)
            return false;
        return file.Read(b, n);
    }
    bool Write(const uint8_t* b, uint32_t n) override { return file.Write(b, n); }
    bool Seek(uint32_t o) override { return file.Seek(o); }
    bool Tell(uint32_t& o) override { return file.Tell(o); }
};

TEST(DictionaryFile, APageThatCannotBeReadAgainLeavesTheTextListsWhereTheyWere)
{
    ReadOnceFile file;
    std::vector<DWORD> tokens;
    auto add = [&](TestDictionary& d, int from, int to) {
        for (int i = from; i < to; ++i) {
            std::string text = "picture " + std::to_string(i * 7919 % 3001);
            tokens.push_back(d.Intern(text));
            ASSERT_EQ(SDregisterString(&d.sd, rs::test::R(rs::test::Rstring(text)), tokens.back()), 1);
        }
    };
    {
        TestDictionary t;
        add(t, 0, 2000);
        ASSERT_EQ(t.Store(file), 0u);
    }
    TestDictionary u;
    ASSERT_EQ(u.Load(file), 0u);
    add(u, 2000, 3000);
    std::vector<DWORD> before = u.Query("picture");
    file.armed = true;
    ASSERT_EQ(u.Store(file), 0u);  // stored as the pages lay
    file.armed = false;
    ExpectPackedPagesMatchingTheTable(file.file.Bytes());
    size_t counted;
    EXPECT_GT(TextListsOutOfOrder(file.file.Bytes(), counted), 0u);
    EXPECT_EQ(u.Query("picture"), before);
    TestDictionary v;
    ASSERT_EQ(v.Load(file), 0u);
    std::vector<DWORD> loaded = v.Query("picture");
    std::sort(before.begin(), before.end());
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded, before);
    EXPECT_EQ(loaded.size(), 3000u);
    SDvalidate(&v.sd);
    EXPECT_EQ(base::LoadI16(v.sd.bytes + SD_INVALID_OFFSET), 0);
}

TEST(DictionaryFile, ALoadedTableLargerThanThePoolReadsItsLeavesFromTheFileAgain)
{
    // Far more symbol-table leaves than buffers: loaded leaves are dropped and
    // read again from the file, until storing or another file makes them the
    // table's own.
    MemoryFile file;
    std::vector<std::pair<DWORD, std::string>> strings;
    {
        TestDictionary t;
        for (int i = 0; i < 20000; ++i) {
            std::string s = "picture " + std::to_string(i);
            strings.emplace_back(t.Intern(s), s);
        }
        ASSERT_EQ(t.Store(file), 0u);
    }
    TestDictionary u;
    ASSERT_EQ(u.Load(file), 0u);
    for (auto& [token, text] : strings)
        ASSERT_EQ(u.String(token), text);
    // Neither the loaded leaves nor the heap pages went to the swap file.
    EXPECT_LT(BMfieldWord(u.context.bm, BM_SWAP_WRITES_OFFSET), 20) << "of " << 20000 / 255 << " leaves";
    SHORT use = 0;
    SDuseCount(&u.sd, strings[7].first, &use);
    EXPECT_EQ(use, 1);
    for (int i = 0; i < 300; ++i) {
        std::string s = "added " + std::to_string(i);
        strings.emplace_back(u.Intern(s), s);
    }
    ASSERT_EQ(u.Store(file), 0u);  // in place: the heap grows over where the table was
    MemoryFile copy(file.Bytes());
    u.Bind(copy);  // another file: nothing more is read from the first
    file.Bytes().assign(file.Bytes().size(), 0);
    for (auto& [token, text] : strings)
        ASSERT_EQ(u.String(token), text);
    TestDictionary v;
    ASSERT_EQ(v.Load(copy), 0u);
    for (auto& [token, text] : strings)
        ASSERT_EQ(v.String(token), text);
}

// A valid two-string dictionary, then one damage applied to its bytes.
std::vector<uint8_t> Sample(DWORD& token)
{
    TestDictionary t;
    token = t.Intern("hello");
    t.Intern("world");
    MemoryFile file;
    t.Store(file);
    return file.Bytes();
}

TEST(DictionaryFile, DamagedFilesLoadAsFailureAndLeaveAnEmptyDictionary)
{
    DWORD hello;
    const std::vector<uint8_t> good = Sample(hello);
    const size_t dir = 34 + 4096, table = 34 + 8192;
    struct Damage {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> apply;
    } damages[] = {
        {"empty file", [](auto& b) { b.clear(); }},
        {"short header", [](auto& b) { b.resize(33); }},
        {"magic", [](auto& b) { b[0] = 'X'; }},
        {"format 3", [](auto& b) { b[8] = '3'; }},
        {"trailing spaces", [](auto& b) { b[31] = 0; }},
        {"page count beyond the file", [](auto& b) { base::StoreU16(b.data() + 32, 40); }},
        {"no directory", [&](auto& b) { b.resize(dir + 100); }},
        {"used below the page header", [&](auto& b) { base::StoreU16(b.data() + dir + 16, 8); }},
        {"used beyond the page", [&](auto& b) { base::StoreU16(b.data() + dir + 16, 4097); }},
        {"a used page past the count", [&](auto& b) { base::StoreU16(b.data() + dir + 16 + 3, 100); }},
        {"no token table", [&](auto& b) { b.resize(table + 2); }},
        {"token count zero", [&](auto& b) { base::StoreU32(b.data() + table, 0); }},
        {"token count beyond its pages", [&](auto& b) { base::StoreU32(b.data() + table, 1000); }},
        {"tokens out of order", [&](auto& b) {
             std::swap_ranges(b.begin() + table + 4 + 16, b.begin() + table + 4 + 32, b.begin() + table + 4 + 32);
         }},
        {"truncated token page", [&](auto& b) { b.resize(b.size() - 100); }},
    };
    for (auto& d : damages) {
        std::vector<uint8_t> bytes = good;
        d.apply(bytes);
        MemoryFile file(bytes);
        TestDictionary t;
        DWORD kept = t.Intern("kept");
        DWORD result = t.Load(file);
        EXPECT_EQ(result, 1u) << d.what;
        // Either the old dictionary (a bad header is seen before anything goes) or
        // an empty one; never a half-loaded one.
        std::string keptNow = t.String(kept);
        EXPECT_TRUE(keptNow == "kept" || keptNow == "<none>") << d.what;
        EXPECT_EQ(t.String(hello), "<none>") << d.what;
        EXPECT_EQ(t.String(0), "") << d.what;
        EXPECT_EQ(t.String(t.Intern("again")), "again") << d.what;
    }
    // A bad header leaves the dictionary as it was.
    std::vector<uint8_t> bytes = good;
    bytes[8] = '3';
    MemoryFile file(bytes);
    TestDictionary t;
    DWORD kept = t.Intern("kept");
    EXPECT_EQ(t.Load(file), 1u);
    EXPECT_EQ(t.String(kept), "kept");
    // Format '1' is read.
    bytes = good;
    bytes[8] = '1';
    MemoryFile old(bytes);
    EXPECT_EQ(t.Load(old), 0u);
    EXPECT_EQ(t.String(hello), "hello");
}

TEST(DictionaryFile, DamagedRecordsAreAbsentNotReadOutsideTheirPage)
{
    DWORD hello;
    const std::vector<uint8_t> good = Sample(hello);
    const size_t heap = 34;
    // Record "hello" is the second one in page 0, at offset 24.
    struct Damage {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> apply;
    } damages[] = {
        {"length past the used size", [&](auto& b) { base::StoreU16(b.data() + heap + 24 + 6, 4000); }},
        {"another key", [&](auto& b) { base::StoreU32(b.data() + heap + 24, 12345); }},
    };
    for (auto& d : damages) {
        std::vector<uint8_t> bytes = good;
        d.apply(bytes);
        MemoryFile file(bytes);
        TestDictionary t;
        ASSERT_EQ(t.Load(file), 0u) << d.what;
        EXPECT_EQ(t.String(hello), "<none>") << d.what;
        DWORD out = 9;
        DeleteString(&t.sd, hello, &out);
        SDvalidate(&t.sd);
        EXPECT_EQ(base::LoadI16(t.sd.bytes + SD_INVALID_OFFSET), 1) << d.what;
    }
}

TEST(DictionaryFile, AFailedLazyReadKeepsThePageInTheFile)
{
    DWORD hello;
    std::vector<uint8_t> bytes = Sample(hello);
    MemoryFile file(bytes);
    TestDictionary t;
    ASSERT_EQ(t.Load(file), 0u);
    // The table's page is read while the file answers (a table page that
    // cannot be read takes the error exit); then the heap page's read fails.
    SHORT use = 0;
    ASSERT_EQ(SDuseCount(&t.sd, hello, &use), 0);
    file.FailAfter(0);
    EXPECT_EQ(t.String(hello), "<none>");
    DWORD added = t.Intern("added");  // goes to a page that can be read: a new one
    file.FailAfter(-1);
    EXPECT_EQ(t.String(hello), "hello");
    ASSERT_EQ(t.Store(file), 0u);
    TestDictionary u;
    ASSERT_EQ(u.Load(file), 0u);
    EXPECT_EQ(u.String(hello), "hello");
    EXPECT_EQ(u.String(added), "added");
}

TEST(DictionaryFile, ReloadingAUsedDictionaryStartsFromTheFile)
{
    DWORD hello;
    std::vector<uint8_t> bytes = Sample(hello);
    TestDictionary t;
    for (int i = 0; i < 2000; ++i)
        t.Intern("filler " + std::to_string(i));
    DWORD filler = t.Intern("filler 7");
    MemoryFile file(bytes);
    ASSERT_EQ(t.Load(file), 0u);
    EXPECT_EQ(t.String(hello), "hello");
    EXPECT_EQ(t.String(filler), "<none>");
    SHORT use = 0;
    EXPECT_EQ(SDuseCount(&t.sd, hello, &use), 0);
    EXPECT_EQ(use, 1);
}

}  // namespace

namespace {

// Loading repairs use counts: an entry without a record has no use and no
// length, one with a record that nobody counted gets 15. The same whether the
// entries are read where the file holds them or after the table took them in.
TEST(DictionaryFile, LoadingRepairsUseCountsAsEntriesAreRead)
{
    MemoryFile file;
    DWORD counted, uncounted;
    const DWORD unrecorded = SD_TOKEN(SDKIND_SERIAL, 0x4242);
    {
        TestDictionary t;
        counted = t.Intern("counted");
        uncounted = t.Intern("nobody counts me");
        SHORT count = 0;
        ASSERT_EQ(SDdecUseCount(&t.sd, uncounted, &count), 0);
        ASSERT_EQ(count, 0);
        ASSERT_EQ(SDenterTokenAndHandle(&t.sd, unrecorded, 0xFFFFFFFF, 9), 0);
        ASSERT_EQ(t.Store(file), 0u);
    }
    auto check = [&](TestDictionary& t, const char* when) {
        SHORT count = -1;
        WORD length = 1;
        EXPECT_EQ(SDuseCount(&t.sd, counted, &count), 0) << when;
        EXPECT_EQ(count, 1) << when;
        EXPECT_EQ(SDuseCount(&t.sd, uncounted, &count), 0) << when;
        EXPECT_EQ(count, 15) << when;
        EXPECT_EQ(SDuseCount(&t.sd, unrecorded, &count), 0) << when;
        EXPECT_EQ(count, 0) << when;
        EXPECT_EQ(SDzString(&t.sd, unrecorded, &length), -1) << when;
        EXPECT_EQ(t.String(uncounted), "nobody counts me") << when;
    };
    TestDictionary t;
    ASSERT_EQ(t.Load(file), 0u);
    check(t, "read in the file");
    SDvalidate(&t.sd);  // walks every entry: the table takes them all in
    EXPECT_EQ(base::LoadI16(t.sd.bytes + SD_INVALID_OFFSET), 0);
    check(t, "taken in");
}

}  // namespace
