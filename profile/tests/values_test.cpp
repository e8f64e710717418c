#include "macros.h"
#include "profile_testing.h"
#include "profile_values.h"

namespace {

TEST(ProfileValues, OnlyTrueInAnyCaseIsTrue) {
    for (const char* text : {"true", "TRUE", "tRuE", "True"}) EXPECT_TRUE(IsTrueValue(text)) << text;
    for (const char* text : {"true ", " true", "1", "yes", "", "truee", "on"}) EXPECT_FALSE(IsTrueValue(text)) << text;
}

TEST(ProfileValues, NumbersReadAsTheRunTimeReadsThemAndStopAtTheLimits) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"12abc", 12}, {"abc", 0}, {"-5", -5}, {"  +7", 7}, {"", 0}, {"- 3", 0},
        {"2147483647", 2147483647}, {"2147483648", 2147483647}, {"99999999999999999999", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"-99999999999", -2147483647 - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(DecimalValue(c.text), c.value) << c.text;
}

TEST(ProfileValues, UnescapeKnowsBackslashNAndTOnly) {
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"a\\\\b", "a\\b"}, {"line\\nnext", "line\nnext"}, {"a\\tb", "a\tb"}, {"\\q", "\\q"},
        {"end\\", "end"}, {"\\r\\x41", "\\r\\x41"}, {"\\\\n", "\\n"}, {"C:\\TW\\new", "C:\\TW\new"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UnescapeValue(c.text).str(), c.result) << c.text;
}

TEST(ProfileValues, AKeyWithoutValuesIsAbsentAndNamesMatchInAnyCase) {
    CProfileKey empty("Title");
    CString value = "kept";
    EXPECT_FALSE(TakeFirstValue(empty, value));
    EXPECT_EQ(value, "kept");
    EXPECT_EQ(empty.GetFirstValue(), "");

    CProfileKey key("Title");
    key.AddValue("first");
    key.AddValue("second");
    EXPECT_TRUE(TakeFirstValue(key, value));
    EXPECT_EQ(value, "first");
    EXPECT_TRUE(IsNamed("WELCOMETEXT", "WelcomeText"));
    EXPECT_FALSE(IsNamed("WelcomeText2", "WelcomeText"));
}

TEST(ProfileTree, CopiesAreDeepAndKeepFileOrder) {
    CProfile profile("C:\\qm_setup.ini");
    profile.AddSection(new CProfileSection("Registry"));
    EXPECT_TRUE(profile.AddKey(new CProfileKey("key")));
    EXPECT_TRUE(profile.AddValue("a"));
    EXPECT_TRUE(profile.AddValue("b"));
    profile.AddSection(new CProfileSection("Registry"));

    CProfile copy;
    copy = profile;
    profile.RemoveAll();
    EXPECT_EQ(copy.GetFileName(), "C:\\qm_setup.ini");
    EXPECT_EQ(Render(copy), "[Registry]\nkey = [a] [b]\n[Registry]\n");
    // Without a key in the last section a value has nowhere to go.
    EXPECT_FALSE(copy.AddValue("lost"));
    EXPECT_FALSE(CProfile().AddKey(new CProfileKey("orphan")));
}

// -- Macros

// Each with a machine of its own, for the message boxes.
using ExpandMacrosTest = ProfileTest;

struct MacroLists {
    CStringArray names, values;
    MacroLists() {
        names.Add("?1?");
        values.Add("C:\\TW");
        names.Add("?LaunchDrive?");
        values.Add("D:\\SETUP\\");
        names.Add("?2?");
        values.Add("?1?\\DATA");
    }
};

TEST_F(ExpandMacrosTest, ReplacesMacrosPassByPassAndQuotePairs) {
    MacroLists lists;
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"plain text", "plain text"},
        {"?1?\\app", "C:\\TW\\app"},
        {"?1?;?1?", "C:\\TW;C:\\TW"},  // one occurrence per pass: two passes
        {"?LaunchDrive?install.exe", "D:\\SETUP\\install.exe"},
        {"?2?", "C:\\TW\\DATA"},  // a value with a macro expands in the next pass
        {"''?1?''", "\"C:\\TW\""},
        {"''''", "\"\""},
        {"'''", "\"'"},
    };
    ExpectMessageBoxes({}, [&] {
        for (const auto& c : cases) EXPECT_EQ(ExpandMacros(c.text, lists.names, lists.values).str(), c.result) << c.text;
    });
}

TEST_F(ExpandMacrosTest, AQuestionMarkNoPassRemovesStopsAfterAHundredPassesWithTheMessage) {
    MacroLists lists;
    CString result;
    ExpectMessageBoxes({"Error in macro in line -> C:\\TW Who?"},
                       [&] { result = ExpandMacros("?1? Who?", lists.names, lists.values); });
    EXPECT_EQ(result, "C:\\TW Who?");

    // The quote pairs of such a text stay as they are.
    ExpectMessageBoxes({"Error in macro in line -> ''?"},
                       [&] { result = ExpandMacros("''?", CStringArray(), CStringArray()); });
    EXPECT_EQ(result, "''?");
}

TEST_F(ExpandMacrosTest, MoreThanAHundredQuotePairsStopWithTheMessage) {
    std::string pairs;
    for (int i = 0; i < 101; ++i) pairs += "''";
    CString result;
    ExpectMessageBoxes({"Error substituting two single quotes for one double quote"},
                       [&] { result = ExpandMacros(pairs.c_str(), CStringArray(), CStringArray()); });
    EXPECT_EQ(result.str(), std::string(100, '"') + "''");

    pairs.resize(200);
    ExpectMessageBoxes({}, [&] { result = ExpandMacros(pairs.c_str(), CStringArray(), CStringArray()); });
    EXPECT_EQ(result.str(), std::string(100, '"'));
}

TEST(StringHelpers, ReplaceFirstReverseFindAndTrim) {
    CString text = "a-b-c";
    ReplaceFirst(text, "-", "+");
    EXPECT_EQ(text, "a+b-c");
    ReplaceFirst(text, "x", "y");
    ReplaceFirst(text, "B", "y");  // case matters
    EXPECT_EQ(text, "a+b-c");
    ReplaceFirst(text, "", "y");  // an empty search text finds nothing
    EXPECT_EQ(text, "a+b-c");

    EXPECT_EQ(ReverseFindText("abcabc", "bc"), 4);
    EXPECT_EQ(ReverseFindText("abc", "x"), -1);
    EXPECT_EQ(ReverseFindText("abc", ""), -1);

    CString padded = " \t\n\v\f\rword word\r\n ";
    TrimBlanks(padded);
    EXPECT_EQ(padded, "word word");
}

}  // namespace
