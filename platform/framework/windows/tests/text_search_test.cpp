// Searching a note's text in the machine's code page: case and whole words
// with the code page's letters, and double-byte characters kept whole.
#include "text_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_machine.h"

namespace {

using platform::afx::TextSearch;

// Every place where the search matches, from the start.
std::vector<size_t> Matches(const std::string& text, const std::string& what, bool matchCase, bool wholeWord)
{
    const TextSearch search(text, what, matchCase, wholeWord);
    std::vector<size_t> found;
    for (auto at = search.FirstIn(0, search.Size()); at; at = search.FirstIn(*at + 1, search.Size()))
        found.push_back(*at);
    return found;
}

struct Case {
    const char* text;
    const char* what;
    bool matchCase, wholeWord;
    std::vector<size_t> found;
};

TEST(TextSearch, CaseAndWholeWordsFollowTheWesternCodePage)
{
    platform::machine::testing::TempMachine machine;  // code page 1252
    const Case cases[] = {
        {"\xC9t\xE9 \xE9t\xE9s", "\xE9t\xE9", false, false, {0, 4}},  // "Été étés": É and é are one letter
        {"\xC9t\xE9 \xE9t\xE9s", "\xE9t\xE9", true, false, {4}},
        {"\xC9t\xE9 \xE9t\xE9s", "\xE9t\xE9", false, true, {0}},  // "étés" goes on with a letter
        {"caf\xE9 cafe", "cafe", false, true, {5}},                // "café" is no "cafe"
        {"x_cat cat9 (cat)", "cat", false, true, {12}},             // underscore and digits join words
        {"aaaa", "aa", true, false, {0, 1, 2}},
        {"abc", "", false, false, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Matches(c.text, c.what, c.matchCase, c.wholeWord), c.found) << c.text;
}

TEST(TextSearch, DoubleByteCharactersAreNeverSplit)
{
    platform::machine::MachineOptions options;
    options.codePage = 932;
    platform::machine::testing::TempMachine machine(options);
    // 0x83 0x5C is one character whose second byte is a backslash; 0x83 0x61
    // one whose second byte is "a".
    const Case cases[] = {
        {"\x83\x5C\\", "\\", true, false, {2}},
        {"\x83\x61" "A", "a", false, false, {2}},
        {"\x83\x61\x83\x61", "\x61\x83", true, false, {}},
        {"\x82\xA0" "cat\x82\xA0", "cat", true, true, {2}},  // beside kana, a Latin word stands alone
    };
    for (const Case& c : cases) EXPECT_EQ(Matches(c.text, c.what, c.matchCase, c.wholeWord), c.found) << c.what;

    const TextSearch search("\x83\x5Cz", "z", true, false);
    EXPECT_EQ(search.NextStart(0), 2u);
    EXPECT_EQ(search.LastIn(0, 3), std::optional<size_t>(2));
    EXPECT_EQ(search.LastIn(0, 2), std::nullopt);
}

}  // namespace
