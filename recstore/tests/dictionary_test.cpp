#include "record_state.h"
#include "test_dictionary.h"
#include "words.h"

#include <recstore.h>

#include <gtest/gtest.h>

#include <set>

namespace rs = platform::recstore;
namespace base = platform::base;
using rs::test::R;
using rs::test::Rstring;
using rs::test::TestDictionary;

namespace {

TEST(Tokens, TheContentHashesOfAbc)
{
    rs::Text abc = rs::Text::Of(0, reinterpret_cast<const uint8_t*>("abc"), 3);
    EXPECT_EQ(rs::ContentHash(abc, 1, 0), 0x829CA7u);
    EXPECT_EQ(rs::ContentHash(abc, 2, 0), 0xE21C47u);
    EXPECT_EQ(rs::ContentHash(abc, 3, 0), 0x225907u);
    EXPECT_EQ(rs::ContentHash(abc, 4, 0), 0xE27887u);
    EXPECT_EQ(rs::ContentHash(abc, 1, 4), 0x04829CA7u);
}

TEST(Tokens, InterningDeletingAndInterningAgain)
{
    TestDictionary t;
    EXPECT_EQ(t.Intern(""), 0u);
    EXPECT_EQ(t.String(0), "");
    DWORD abc = t.Intern("abc");
    EXPECT_EQ(abc, 0x00829CA7u);
    EXPECT_EQ(t.Intern("abc"), abc);
    SHORT use = 0;
    SDuseCount(&t.sd, abc, &use);
    EXPECT_EQ(use, 1);
    DWORD out[2];
    auto r = Rstring("abc");
    SDinsertString(&t.sd, R(r), out);
    EXPECT_EQ(out[1], abc);
    SDuseCount(&t.sd, abc, &use);
    EXPECT_EQ(use, 2);
    EXPECT_NE(t.Intern("abc", 5), abc);  // the attribute is part of the string

    DWORD result = 9;
    DeleteString(&t.sd, abc, &result);
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(t.String(abc), "<none>");
    DWORD size[2] = {0, 0xDEADBEEF};
    SizeOfString(&t.sd, abc, size);
    EXPECT_EQ(size[0], 1u);
    // The reset entry is passed over: the string comes back under its second hash.
    EXPECT_EQ(t.Intern("abc"), 0x00E21C47u);

    SDremoveString(&t.sd, abc, &result);  // already deleted: nothing changes
    EXPECT_EQ(result, 1u);
    SDuseCount(&t.sd, abc, &use);
    EXPECT_EQ(use, 0);
    DeleteString(&t.sd, 0, &result);
    EXPECT_EQ(result, 1u);
    EXPECT_EQ(t.String(0), "");
}

TEST(Tokens, TheLinearProbeWrapsRoundPastTakenKeys)
{
    // A string whose fourth hash lies near the end of the 24-bit values, with
    // its four hash keys and every key from there round to 3 taken.
    const std::string s = "\x7f\x7f" "9";
    rs::Text text = rs::Text::Of(0, reinterpret_cast<const uint8_t*>(s.data()), s.size());
    uint32_t fourth = rs::ContentHash(text, 4, 0);
    ASSERT_GE(fourth, 0xFF0000u);
    TestDictionary t;
    std::set<DWORD> taken = {1, 2, 3};
    for (int v = 1; v <= 3; ++v)
        taken.insert(rs::ContentHash(text, v, 0));
    for (uint32_t k = fourth; k <= 0xFFFFFF; ++k)
        taken.insert(k);
    for (DWORD k : taken)
        ASSERT_EQ(SDenterTokenAndHandle(&t.sd, k, 0xFFFFFFFF, 0), 0);  // entries without a record
    DWORD token = t.Intern(s);
    EXPECT_EQ(token, 4u);
    EXPECT_EQ(t.Intern(s), token);
    EXPECT_EQ(t.String(token), s);
}

TEST(Tokens, RemovingTheLastUseDeletes)
{
    TestDictionary t;
    DWORD w = t.Intern("word");
    auto r = Rstring("word");
    DWORD out[2], result;
    SDinsertString(&t.sd, R(r), out);
    SDremoveString(&t.sd, w, &result);
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(t.String(w), "word");
    SDremoveString(&t.sd, w, &result);
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(t.String(w), "<none>");
    SDremoveString(&t.sd, 0x00123456, &result);
    EXPECT_EQ(result, 1u);
}

TEST(Tokens, SizeOfStringWritesTheWholeWord)
{
    TestDictionary t;
    DWORD w = t.Intern("twelve bytes");
    DWORD size[2] = {7, 0xFFFFFFFF};
    SizeOfString(&t.sd, w, size);
    EXPECT_EQ(size[0], 0u);
    EXPECT_EQ(size[1], 12u);
}

TEST(Tokens, LongStringsBecomeChunkLists)
{
    TestDictionary t;
    std::string exact(4072, 'a'), longer(4073, 'b'), longest(65535, 'c');
    for (size_t i = 0; i < longest.size(); i += 1000)
        longest[i] = static_cast<char>('A' + i % 26);
    DWORD e = t.Intern(exact), l = t.Intern(longer), m = t.Intern(longest);
    EXPECT_EQ(t.String(e), exact);
    EXPECT_EQ(t.String(l), longer);
    EXPECT_EQ(t.String(m), longest);
    std::vector<uint32_t> chunks;
    EXPECT_FALSE(t.D().ListEntries(e, chunks));  // one record
    ASSERT_TRUE(t.D().ListEntries(l, chunks));
    EXPECT_GE(chunks.size(), 2u);
    for (uint32_t c : chunks)
        EXPECT_EQ(c >> 24, static_cast<uint32_t>(SDKIND_SERIAL));
    EXPECT_EQ(chunks[0], SD_TOKEN(SDKIND_SERIAL, 1));
    EXPECT_EQ(t.Intern(longest), m);
    LONG cmp[2];
    cmpToken2Token(&t.sd, l, m, cmp);
    EXPECT_EQ(cmp[0], 0);
    EXPECT_EQ(cmp[1], 1);  // the first bytes decide: 'b' after 'A'
    DWORD result;
    DeleteString(&t.sd, m, &result);
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(t.String(m), "<none>");
    SDvalidate(&t.sd);
    EXPECT_EQ(base::LoadI16(t.sd.bytes + SD_INVALID_OFFSET), 0);
}

TEST(Tokens, ComparisonsByAttributeThenSignedBytesThenLength)
{
    TestDictionary t;
    struct Case {
        std::string a;
        int16_t attrA;
        std::string b;
        int16_t attrB;
        LONG expected;
    } cases[] = {
        {"abc", 0, "abc", 0, 0},   {"abc", 0, "abd", 0, -1}, {"abc", 0, "ab", 0, 1},
        {"abc", 2, "abc", 1, 1},   {"abc", -1, "abc", 1, 1},  // attributes compare unsigned
        {"a\x80", 0, "a\x7f", 0, -1},                         // bytes compare signed
    };
    for (const Case& c : cases) {
        DWORD token = t.Intern(c.a, c.attrA);
        auto r = Rstring(c.b, c.attrB);
        LONG out[2] = {9, 9};
        cmpToken2String(&t.sd, token, R(r), out);
        EXPECT_EQ(out[0], 0) << c.a << " " << c.b;
        EXPECT_EQ(out[1], c.expected) << c.a << " " << c.b;
    }
    LONG out[2];
    cmpToken2String(&t.sd, 0x00555555, R(Rstring("x")), out);
    EXPECT_EQ(out[0], 2);
    cmpToken2Token(&t.sd, 0x00555555, 0x00555555, out);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
}

TEST(Tokens, EntryFunctions)
{
    TestDictionary t;
    const DWORD key = SD_TOKEN(SDKIND_SERIAL, 0x4242);
    EXPECT_EQ(SDenterTokenAndHandle(&t.sd, key, 0x00010020, 7), 0);
    EXPECT_EQ(SDenterTokenAndHandle(&t.sd, key, 5, 5), -1);
    DWORD handle = 0;
    EXPECT_EQ(SDhCache(&t.sd, key, &handle), 0);
    EXPECT_EQ(handle, 0x00010020u);
    handle = 0x00020030;
    EXPECT_EQ(SDupdateHCache(&t.sd, key, &handle), 0);
    EXPECT_EQ(handle, 0x00010020u);
    SHORT data = 77;
    EXPECT_EQ(SDupdateUserData(&t.sd, key, &data), 0);
    EXPECT_EQ(SDuserData(&t.sd, key, &data), 0);
    EXPECT_EQ(data, 77);
    WORD length = 0;
    EXPECT_EQ(SDzString(&t.sd, key, &length), 0);
    EXPECT_EQ(length, 7);
    SHORT count = 0;
    EXPECT_EQ(SDincUseCount(&t.sd, key, &count), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(SDdecUseCount(&t.sd, key, &count), 0);
    EXPECT_EQ(SDdecUseCount(&t.sd, key, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(SDzString(&t.sd, key, &length), -1);  // no uses left
    EXPECT_EQ(SDhCache(&t.sd, 0x07777777, &handle), -1);
    EXPECT_EQ(SDuseCount(&t.sd, 0xFFFFFFFF, &count), -1);  // the sentinel is no entry
}

TEST(Lists, GrowByFiveThenChainAtTheLimit)
{
    TestDictionary t;
    const uint32_t list = SD_TOKEN(SDKIND_RESULT, 99);
    t.D().CreateList(list);
    for (uint32_t i = 1; i <= 2100; ++i) {
        t.D().Append(list, i);
        t.D().Append(list, i);  // the same token twice in a row is listed once
    }
    std::vector<uint32_t> entries;
    ASSERT_TRUE(t.D().ListEntries(list, entries));
    ASSERT_EQ(entries.size(), 2100u);
    for (uint32_t i = 0; i < entries.size(); ++i)
        ASSERT_EQ(entries[i], i + 1);
    // 1010 fit in the head (10, 15, ... 1010 slots); the 1011th opens a chunk.
    std::vector<uint32_t> head;
    uint32_t next = 0;
    ASSERT_TRUE(t.D().ChunkEntries(list, head, next));
    EXPECT_EQ(head.size(), 1010u);
    EXPECT_EQ(next >> 24, static_cast<uint32_t>(SDKIND_SERIAL));
    t.D().FreeList(list);
    EXPECT_FALSE(t.D().ListEntries(list, entries));
    SDvalidate(&t.sd);
    EXPECT_EQ(base::LoadI16(t.sd.bytes + SD_INVALID_OFFSET), 0);
}

// The chunks of a list as their records hold them: every byte but the keys
// (of serial numbers, handed out in another order when appends wait), with
// whether a chunk has a next one.
std::vector<std::vector<uint8_t>> ListChunks(TestDictionary& t, uint32_t list)
{
    std::vector<std::vector<uint8_t>> chunks;
    for (uint32_t key = list; key != 0 && chunks.size() < 100;) {
        DWORD handle = 0;
        if (SDhCache(&t.sd, key, &handle) != 0)
            break;
        const uint8_t* r = t.D().Heap().Address(handle, rs::kSlotList3, key);
        if (!r)
            break;
        std::vector<uint8_t> bytes(r + 4, r + 14);
        bytes.insert(bytes.end(), r + 22, r + 8 + base::LoadU16(r + 6));
        key = base::LoadU32(r + 14);
        bytes.push_back(key != 0);
        chunks.push_back(std::move(bytes));
    }
    t.D().Manager().Release(rs::kSlotList3);
    return chunks;
}

TEST(Lists, AppendsThatWaitGoInAsAppendsAtOnce)
{
    // Appends of several index lists interleaved, runs of one token, batches
    // put in at the places given: each list ends as appending at once leaves it.
    const uint32_t lists[] = {rs::TrigramKey('A', 'B', 'C'), rs::UnigramKey('x'), SD_TOKEN(SDKIND_WORDLIST, 77)};
    TestDictionary now, later;
    for (uint32_t list : lists) {
        now.D().CreateList(list);
        later.D().CreateList(list);
    }
    const std::set<uint32_t> settleAt = {7, 8, 700, 2500, 3001};
    uint32_t step = 0;
    for (uint32_t i = 1; i <= 1300; ++i)
        for (size_t l = 0; l < std::size(lists); ++l) {
            // The first list gets every token three times, the others in runs
            // and at different rates, so that they fill and chain apart.
            int times = l == 0 ? 3 : 1;
            if (l == 2 && i % 3 != 0)
                continue;
            uint32_t token = l == 1 ? (i + 1) / 2 : i;
            for (int k = 0; k < times; ++k, ++step) {
                now.D().Append(lists[l], token);
                later.D().AppendLater(lists[l], token);
                if (settleAt.count(step))
                    later.D().Settle();
            }
        }
    for (uint32_t list : lists) {
        std::vector<uint32_t> a, b;
        ASSERT_TRUE(now.D().ListEntries(list, a));
        ASSERT_TRUE(later.D().ListEntries(list, b));  // puts the waiting appends in
        EXPECT_EQ(a, b);
        EXPECT_EQ(ListChunks(now, list), ListChunks(later, list)) << std::hex << list;
    }
    EXPECT_EQ(ListChunks(later, lists[0]).size(), 2u);
    SDvalidate(&later.sd);
    EXPECT_EQ(base::LoadI16(later.sd.bytes + SD_INVALID_OFFSET), 0);
}

TEST(Lists, EveryReaderSeesTheAppendsThatWait)
{
    TestDictionary t;
    const uint32_t list = rs::BigramKey('Q', 'Z');
    t.D().CreateList(list);
    DWORD first = 0;
    ASSERT_EQ(SDhCache(&t.sd, list, &first), 0);
    for (uint32_t i = 1; i <= 40; ++i)
        t.D().AppendLater(list, i);
    // The record grew into another place: the entry's handle says so through
    // the dictionary's exports and through the symbol table's.
    BYTE found[16] = {};
    STfind(reinterpret_cast<STtable*>(t.sd.bytes + rs::kStrDictTableOffset), list, found);
    EXPECT_EQ(base::LoadU32(found), 0u);
    DWORD handle = base::LoadU32(found + 4);
    EXPECT_NE(handle, first);
    DWORD again = 0;
    ASSERT_EQ(SDhCache(&t.sd, list, &again), 0);
    EXPECT_EQ(again, handle);
    const uint8_t* r = t.D().Heap().Address(handle, rs::kSlotList3, list);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(base::LoadU16(r + 8), 40u);
    EXPECT_EQ(base::LoadU16(r + 12), 40u);
    t.D().Manager().Release(rs::kSlotList3);
    // Stored and loaded, the list holds them all.
    for (uint32_t i = 41; i <= 45; ++i)
        t.D().AppendLater(list, i);
    rs::MemoryFile file;
    ASSERT_EQ(t.Store(file), 0u);
    TestDictionary u;
    ASSERT_EQ(u.Load(file), 0u);
    std::vector<uint32_t> entries;
    ASSERT_TRUE(u.D().ListEntries(list, entries));
    EXPECT_EQ(entries.size(), 45u);
    EXPECT_EQ(entries.back(), 45u);
}

TEST(Words, SplittingAndTheIndexOfOneText)
{
    auto words = rs::SplitWords(std::vector<uint8_t>{'r', 'e', 'd', ' ', 'c', 'a', 'r', ',', ' ', 'r', 'e', 'd'}, 100);
    std::vector<std::string> seen;
    for (auto& w : words)
        seen.emplace_back(w.begin(), w.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"\x02RED\x03", "\x02" "CAR\x03", "\x02,\x03", "\x02RED\x03"}));
    auto high = rs::SplitWords(std::vector<uint8_t>{0xE9, 't', 0xE9, 0xFF}, 100);
    ASSERT_EQ(high.size(), 4u);
    EXPECT_EQ(high[0], (std::vector<uint8_t>{2, 0xE9, 3}));  // one character, not upper-cased
    EXPECT_EQ(high[3], (std::vector<uint8_t>{2, 0xFF, 3}));

    TestDictionary t;
    auto text = Rstring("red car, red");
    DWORD token = t.Intern("red car, red");
    EXPECT_EQ(SDregisterString(&t.sd, R(text), token), 1);
    auto caption = Rstring("caption");
    EXPECT_EQ(SDregisterString(&t.sd, R(caption), token), 1);  // indexed once, listed twice
    std::vector<uint32_t> listed;
    ASSERT_TRUE(t.D().ListEntries(SD_TOKEN(SDKIND_TEXTLIST, token), listed));
    EXPECT_EQ(listed, (std::vector<uint32_t>{token, t.Intern("caption")}));
    rs::Text red = rs::Text::Of(0, reinterpret_cast<const uint8_t*>("\x02RED\x03"), 5);
    auto probe = t.D().ProbeToken(red, SDKIND_WORD);
    ASSERT_TRUE(probe.found);
    std::vector<uint32_t> posting;
    ASSERT_TRUE(t.D().ListEntries(rs::WithKind(probe.key, SDKIND_WORDLIST), posting));
    EXPECT_EQ(posting, (std::vector<uint32_t>{SD_TOKEN(SDKIND_TEXTLIST, token)}));
    std::vector<uint32_t> trigram;
    EXPECT_TRUE(t.D().ListEntries(rs::TrigramKey(2, 'R', 'E'), trigram));
    EXPECT_TRUE(t.D().ListEntries(rs::UnigramKey(','), trigram));

    // A high byte's n-grams keep the kind: 0xFF never spreads into the top byte.
    DWORD accent = t.Intern("caf\xE9 \xFF");
    EXPECT_EQ(SDregisterString(&t.sd, R(Rstring("caf\xE9 \xFF")), accent), 1);
    std::vector<uint32_t> list;
    EXPECT_TRUE(t.D().ListEntries(rs::TrigramKey(2, 0xFF, 3), list));
    EXPECT_EQ(rs::TrigramKey(0xFF, 0xFF, 0xFF), 0x03FFFFFFu);

    // A text token without a string of its own indexes nothing.
    EXPECT_EQ(SDregisterString(&t.sd, R(caption), 0x00345678), 0);
    SDvalidate(&t.sd);
    EXPECT_EQ(base::LoadI16(t.sd.bytes + SD_INVALID_OFFSET), 0);
}

TEST(Words, TheSubstringSearch)
{
    auto bytes = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    struct Case {
        std::string pattern, text;
        bool folded, expected;
    } cases[] = {
        {"CARS", "\x02SCARS\x03", false, true}, {"CARS", "SCAR", false, false}, {"abc", "xxabc", false, true},
        {"abc", "abxabc", false, true},          {"ABC", "xaBc", true, true},   {"abc", "xABC", true, false},
        {"aa", "a", false, false},               {"ab", "ba", false, false},    {"needle", "haystack with needle", false, true},
        {"\xE9T", "caf\xE9t", true, true}, {"\xC9", "caf\xE9", true, false},  // high bytes never fold
    };
    for (const Case& c : cases)
        EXPECT_EQ(rs::SubstringSearch(bytes(c.pattern), c.folded).In(bytes(c.text)), c.expected)
            << c.pattern << " in " << c.text;
}

}  // namespace
