#include "record_state.h"
#include "temp_machine.h"
#include "test_dictionary.h"

#include <machine/machine.h>
#include <recstore.h>
#include <winbase.h>

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <map>

namespace rs = platform::recstore;
namespace base = platform::base;
using rs::test::R;
using rs::test::Rstring;
using rs::test::TestDictionary;

namespace {

const char* const kTexts[] = {"Red car, red", "The scars of the old harbour", "Blue boat at sunset"};

// Three texts, each registered under itself, and a caption under the first.
struct Corpus {
    TestDictionary t;
    DWORD text[3];
    DWORD caption;
    Corpus()
    {
        for (int i = 0; i < 3; ++i) {
            text[i] = t.Intern(kTexts[i]);
            EXPECT_EQ(SDregisterString(&t.sd, R(Rstring(kTexts[i])), text[i]), 1);
        }
        caption = t.Intern("caption one");
        EXPECT_EQ(SDregisterString(&t.sd, R(Rstring("caption one")), text[0]), 1);
    }
    std::vector<DWORD> Run(const std::string& words, bool exact = false)
    {
        auto r = Rstring(words);
        SCquery q{};
        const rstring* p = R(r);
        std::memcpy(q.bytes + SCQ_TEXT_OFFSET, &p, sizeof p);
        q.bytes[SCQ_FLAGS_OFFSET] = exact ? SCQ_EXACT : 0;
        int found = SCdoQuery(&t.sd, &q, &t.sd);
        SCsetToken(&t.sd, &q);
        std::vector<DWORD> tokens;
        for (LONG token; (token = SCgetToken(&t.sd, &q)) != -1;)
            tokens.push_back(static_cast<DWORD>(token));
        EXPECT_EQ(SCgetToken(&t.sd, &q), -1) << words;  // stays at the end until rewound
        EXPECT_EQ(found != 0, !tokens.empty()) << words;
        SCendQuery(&q, &t.sd);
        return tokens;
    }
    std::vector<DWORD> Sorted(std::vector<DWORD> tokens)
    {
        std::sort(tokens.begin(), tokens.end());
        return tokens;
    }
};

struct Case {
    const char* query;
    bool exact;
    std::vector<int> texts;  // indexes into kTexts; 0 also brings its caption
};
const Case kCases[] = {
    {"", false, {0, 1, 2}},
    {"r", false, {0, 1}},          // one character: every word holding an R
    {"ca", false, {0, 1}},         // CAR, SCARS
    {"car", false, {0, 1}},        // the trigram CAR is in SCARS too
    {"cars", false, {1}},          // four letters match inside the word SCARS
    {"arbo", false, {1}},          // a word only inside another word
    {"boa", false, {2}},
    {" car ", false, {0, 1}},      // blank space at either end is no part of the word
    {"zzz", false, {}},
    {"red car", false, {0}},       // two words in order
    {"car red", false, {}},        // both words, but not in that order
    {"scars of the", false, {1}},  // three words
    {"of the old harbour", false, {1}},
    {"red boat", false, {}},
    {"car,", false, {0}},          // a word and a punctuation mark
    {"Red", true, {0}},
    {"red", true, {0}},            // the text ends in "red"
    {"RED", true, {}},             // the exact flag: no case folding
    {"Red car", true, {0}},
    {"red car", true, {}},
};

TEST(Query, TheTableOfQueriesBeforeAndAfterStoring)
{
    Corpus c;
    auto expected = [&](const Case& k) {
        std::vector<DWORD> tokens;
        for (int i : k.texts) {
            tokens.push_back(c.text[i]);
            if (i == 0)
                tokens.push_back(c.caption);
        }
        return c.Sorted(tokens);
    };
    std::map<std::string, std::vector<DWORD>> before;
    for (const Case& k : kCases) {
        auto got = c.Run(k.query, k.exact);
        EXPECT_EQ(got, expected(k)) << "'" << k.query << "' exact " << k.exact;
        before[std::string(k.query) + (k.exact ? "!" : "")] = got;
    }
    rs::MemoryFile file;
    ASSERT_EQ(c.t.Store(file), 0u);
    TestDictionary loaded(20, 20, 4000);
    ASSERT_EQ(loaded.Load(file), 0u);
    Corpus& again = c;
    std::swap(again.t.sd, loaded.sd);  // the loaded dictionary answers from here on
    for (const Case& k : kCases)
        EXPECT_EQ(again.Run(k.query, k.exact), before[std::string(k.query) + (k.exact ? "!" : "")])
            << "after loading: '" << k.query << "'";
    std::swap(again.t.sd, loaded.sd);
}

TEST(Query, ResultsReadAgainAfterRewindingAndWithRecordsMoved)
{
    Corpus c;
    auto r = Rstring("r");
    SCquery q{};
    const rstring* p = R(r);
    std::memcpy(q.bytes, &p, sizeof p);
    ASSERT_EQ(SCdoQuery(&c.t.sd, &q, &c.t.sd), 1);
    SCsetToken(&c.t.sd, &q);
    LONG first = SCgetToken(&c.t.sd, &q);
    // Records move when others in their page are deleted: the result is looked up again.
    for (int i = 0; i < 200; ++i)
        c.t.Intern("scratch " + std::to_string(i));
    DWORD out;
    for (int i = 0; i < 200; i += 2)
        DeleteString(&c.t.sd, c.t.Intern("scratch " + std::to_string(i)), &out);
    std::vector<LONG> rest;
    for (LONG token; (token = SCgetToken(&c.t.sd, &q)) != -1;)
        rest.push_back(token);
    EXPECT_EQ(rest.size(), 2u);
    SCsetToken(&c.t.sd, &q);
    EXPECT_EQ(SCgetToken(&c.t.sd, &q), first);
    SCendQuery(&q, &c.t.sd);
}

TEST(Query, QueriesLeaveTheDictionaryAsItWas)
{
    // The result lives in the query's own memory: no entry, no record, no stored byte changes.
    Corpus c;
    rs::MemoryFile before, after;
    c.t.Bind(before);
    DWORD out = 1;
    storeStrDict(&c.t.sd, &out);
    ASSERT_EQ(out, 0u);
    int32_t entries = c.t.D().Tokens().EntryCount();
    for (const char* q : {"", "r", "car", "cars", "red car", "scars of the"})
        c.Run(q);
    EXPECT_EQ(c.t.D().Tokens().EntryCount(), entries);
    c.t.D().BindOut(&after);
    SDStoreAs(&c.t.sd, &out);
    ASSERT_EQ(out, 0u);
    EXPECT_EQ(after.Bytes(), before.Bytes());
}

TEST(Query, ListsReadByOneQueryFollowLaterRegistrationsAndLoads)
{
    Corpus c;
    rs::MemoryFile file;
    c.t.Bind(file);
    DWORD out = 1;
    storeStrDict(&c.t.sd, &out);
    std::vector<DWORD> before = c.Sorted(c.Run("car"));
    ASSERT_EQ(before.size(), 3u);  // the first text, its caption and the scars
    // Texts registered after the lists were read are found by the next query.
    DWORD park = c.t.Intern("a car park");
    EXPECT_EQ(SDregisterString(&c.t.sd, R(Rstring("a car park")), park), 1);
    EXPECT_EQ(c.Run("park"), std::vector<DWORD>{park});
    DWORD second = c.t.Intern("its second caption");
    EXPECT_EQ(SDregisterString(&c.t.sd, R(Rstring("its second caption")), park), 1);
    std::vector<DWORD> after = before;
    after.push_back(park);
    after.push_back(second);
    EXPECT_EQ(c.Sorted(c.Run("car")), c.Sorted(after));
    EXPECT_EQ(c.Run("park"), c.Sorted({park, second}));
    // Loading the stored file again forgets both.
    file.Seek(0);
    loadStrDict(&c.t.sd, &out);
    ASSERT_EQ(out, 0u);
    EXPECT_EQ(c.Sorted(c.Run("car")), before);
    EXPECT_EQ(c.Run("park"), std::vector<DWORD>{});
}

TEST(Query, ALoadedDictionaryLargerThanThePoolAnswersAsBeforeStoring)
{
    // Many heap pages read back from the file in order, several at a time.
    TestDictionary t;
    for (int i = 0; i < 3000; ++i) {
        std::string text = "picture " + std::to_string(i) + " of album " + std::to_string(i % 41);
        DWORD token = t.Intern(text);
        ASSERT_EQ(SDregisterString(&t.sd, R(Rstring(text)), token), 1);
    }
    auto run = [](TestDictionary& d, const std::string& words) {
        auto r = Rstring(words);
        SCquery q{};
        const rstring* p = R(r);
        std::memcpy(q.bytes + SCQ_TEXT_OFFSET, &p, sizeof p);
        SCdoQuery(&d.sd, &q, &d.sd);
        SCsetToken(&d.sd, &q);
        std::vector<DWORD> tokens;
        for (LONG token; (token = SCgetToken(&d.sd, &q)) != -1;)
            tokens.push_back(static_cast<DWORD>(token));
        SCendQuery(&q, &d.sd);
        return tokens;
    };
    const char* queries[] = {"picture", "album 7", "of", "12"};
    std::vector<std::vector<DWORD>> before;
    for (const char* q : queries)
        before.push_back(run(t, q));
    EXPECT_EQ(before[0].size(), 3000u);
    rs::MemoryFile file;
    ASSERT_EQ(t.Store(file), 0u);
    TestDictionary u;
    ASSERT_EQ(u.Load(file), 0u);
    for (size_t i = 0; i < std::size(queries); ++i)
        EXPECT_EQ(run(u, queries[i]), before[i]) << queries[i];
    // Lists read from the file change, are stored in place and read again,
    // by queries that read them from the file and from the pool.
    for (int i = 3000; i < 3300; ++i) {
        std::string text = "picture " + std::to_string(i) + " of album " + std::to_string(i % 41);
        DWORD token = u.Intern(text);
        ASSERT_EQ(SDregisterString(&u.sd, R(Rstring(text)), token), 1);
    }
    ASSERT_EQ(u.Store(file), 0u);
    TestDictionary v;
    ASSERT_EQ(v.Load(file), 0u);
    for (const char* q : {"picture", "album 7", "of", "12", "album 9", "30", "3"}) {
        std::vector<DWORD> mine = run(u, q), loaded = run(v, q);
        EXPECT_EQ(mine, loaded) << q;
        EXPECT_FALSE(mine.empty()) << q;
    }
    EXPECT_EQ(run(v, "picture").size(), 3300u);
}

TEST(Query, ARecordWithAnythingInItsPrivateFieldsRunsAsANewQuery)
{
    Corpus c;
    auto r = Rstring("boat");
    SCquery q;
    std::memset(q.bytes, 0xA5, sizeof q.bytes);  // what an uninitialised allocation may hold
    const rstring* p = R(r);
    std::memcpy(q.bytes + SCQ_TEXT_OFFSET, &p, sizeof p);
    q.bytes[SCQ_FLAGS_OFFSET] = 0;
    EXPECT_EQ(SCgetToken(&c.t.sd, &q), -1);
    ASSERT_EQ(SCdoQuery(&c.t.sd, &q, &c.t.sd), 1);
    SCsetToken(&c.t.sd, &q);
    EXPECT_EQ(SCgetToken(&c.t.sd, &q), static_cast<LONG>(c.text[2]));
    SCendQuery(&q, &c.t.sd);
    EXPECT_EQ(SCgetToken(&c.t.sd, &q), -1);
}

TEST(Query, AQueryLongerThanTheWorkCopyFindsNothing)
{
    Corpus c;
    std::string longQuery(4096, 'a');
    EXPECT_TRUE(c.Run(longQuery).empty());
    std::string fits(4095, ' ');
    fits.replace(2000, 3, "car");
    EXPECT_EQ(c.Run(fits).size(), 3u);  // a one-word query, blank space trimmed
}

TEST(Query, ACandidateWithoutItsRecordIsNoMatch)
{
    Corpus c;
    DWORD out;
    // The text's string is deleted while its text list still lists it.
    DeleteString(&c.t.sd, c.text[1], &out);
    ASSERT_EQ(out, 0u);
    EXPECT_TRUE(c.Run("scars of").empty());
    EXPECT_TRUE(c.Run("harbour", true).empty());
}

// The dictionary file through the caller's own Windows file handle.
TEST(Query, ADictionaryStoredAndLoadedThroughAWindowsFile)
{
    platform::machine::testing::TempMachine machine;
    const char* path = "C:\\WINDOWS\\ALBUM.DIC";
    DWORD text;
    {
        BMcontext* bm = BMWinSetup(40, 1000);
        StrDict* sd = SDWinSetup(bm);
        ASSERT_NE(sd, nullptr);
        DWORD out[2];
        String2Token(sd, R(Rstring("Red car, red")), out);
        text = out[1];
        SDregisterString(sd, R(Rstring("Red car, red")), text);
        HANDLE file = CreateFile(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        SDSetFile(sd, file, 0);
        DWORD result = 9;
        storeStrDict(sd, &result);
        EXPECT_EQ(result, 0u);
        SDUnsetFile(sd);
        CloseHandle(file);
        uninitStrDict(sd, &result);
        ztMemFree(sd, nullptr);
        BMuninit(bm, BMFileUnset);
        ztMemFree(bm, nullptr);
    }
    BMcontext* bm = BMWinSetup(40, 1000);
    StrDict* sd = SDWinSetup(bm);
    HANDLE file = CreateFile(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    SDSetFile(sd, file, 0);
    DWORD result = 9;
    loadStrDict(sd, &result);
    EXPECT_EQ(result, 0u);
    // Let go and bound again before anything is read: the file answers.
    SDUnsetFile(sd);
    CloseHandle(file);
    file = CreateFile(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    SDSetFile(sd, file, 0);
    auto r = Rstring("car");
    SCquery q{};
    const rstring* p = R(r);
    std::memcpy(q.bytes, &p, sizeof p);
    EXPECT_EQ(SCdoQuery(sd, &q, sd), 1);
    SCsetToken(sd, &q);
    EXPECT_EQ(SCgetToken(sd, &q), static_cast<LONG>(text));
    SCendQuery(&q, sd);
    auto blue = Rstring("boat");
    const rstring* b = R(blue);
    std::memcpy(q.bytes, &b, sizeof b);
    EXPECT_EQ(SCdoQuery(sd, &q, sd), 0);
    SCendQuery(&q, sd);
    std::vector<uint8_t> back(RSTRING_HEADER + 12);
    result = 9;
    Token2String(sd, text, reinterpret_cast<rstring*>(back.data()), &result);
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back.data()) + RSTRING_HEADER, 12), "Red car, red");
    SDUnsetFile(sd);
    CloseHandle(file);
    uninitStrDict(sd, &result);
    ztMemFree(sd, nullptr);
    BMuninit(bm, BMFileUnset);
    ztMemFree(bm, nullptr);
}

TEST(Library, ExportsItsFunctionsByNameAndNothingElse)
{
    void* library = dlopen(TW_BIN_DIR "/recstore.dll", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : {"BMinit", "BMWinSetup", "ztMemAlloc", "SDWinSetup", "String2Token", "SDregisterString",
                             "SCdoQuery", "SCgetToken", "STinsert", "loadStrDict", "SDStoreAs", "WEP"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    EXPECT_EQ(dlsym(library, "_ZN8platform8recstore13BufferManager3PinEtj"), nullptr);
    auto wep = reinterpret_cast<int (*)(int)>(dlsym(library, "WEP"));
    EXPECT_EQ(wep(0), 1);
    dlclose(library);
}

}  // namespace
