#include "string_helpers.h"
#include "support_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

class StringHelpers : public support_testing::MachineTest {};

TEST_F(StringHelpers, Fields) {
    struct Case {
        const char* text;
        int index;
        BOOL found;
        const char* field;
    } cases[] = {
        {"1|Program Files|0", 0, TRUE, "1"},
        {"1|Program Files|0", 1, TRUE, "Program Files"},
        {"1|Program Files|0", 2, TRUE, "0"},
        {"1|Program Files|0", 3, FALSE, ""},
        {"a|", 1, TRUE, ""},
        {"", 0, TRUE, ""},
        {"||x", 2, TRUE, "x"},
    };
    for (const Case& c : cases) {
        CString out("before");
        EXPECT_EQ(ExtractField(out, c.text, c.index, '|'), c.found) << c.text << " " << c.index;
        EXPECT_STREQ(out, c.field) << c.text << " " << c.index;
    }

    int n = 7;
    EXPECT_FALSE(ExtractIntField(n, "1|2", 2, '|'));
    EXPECT_EQ(n, 7);  // a missing field leaves the output alone
    EXPECT_TRUE(ExtractIntField(n, "x|abc", 1, '|'));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(ExtractIntField(n, "x| -42z", 1, '|'));
    EXPECT_EQ(n, -42);
    LONG l = 0;
    EXPECT_TRUE(ExtractLongField(l, "65534|x", 0, '|'));
    EXPECT_EQ(l, 65534);
    EXPECT_TRUE(ExtractLongField(l, "99999999999", 0, '|'));
    EXPECT_EQ(l, 2147483647);  // a 32-bit long
}

TEST_F(StringHelpers, LeadingAndTrailingCharacters) {
    struct Case {
        void (*op)(CString&);
        const char* in;
        const char* out;
    } cases[] = {
        {StripLeadingBackslash, "\\APP", "APP"},
        {StripLeadingBackslash, "\\", "\\"},
        {StripLeadingBackslash, "APP", "APP"},
        {StripTrailingBackslash, "APP\\", "APP"},
        {StripTrailingBackslash, "\\", "\\"},
        {StripTrailingBackslash, "APP\\\\", "APP\\"},  // one only
        {AddLeadingBackslash, "", "\\"},
        {AddLeadingBackslash, "APP", "\\APP"},
        {AddLeadingBackslash, "\\APP", "\\APP"},
        {AddTrailingBackslash, "", "\\"},
        {AddTrailingBackslash, "APP", "APP\\"},
        {AddTrailingBackslash, "APP\\", "APP\\"},
        {[](CString& s) { StripLeadingChar(s, '"'); }, "\"quoted\"", "quoted\""},
        {[](CString& s) { StripTrailingChar(s, '"'); }, "quoted\"", "quoted"},
        {[](CString& s) { StripTrailingChar(s, '"'); }, "", ""},
        {[](CString& s) { StripLeadingChar(s, 'x'); }, "\"", "\""},
        {[](CString& s) { TruncateString(s, 3); }, "ABCDEF", "ABC"},
        {[](CString& s) { TruncateString(s, 10); }, "ABC", "ABC"},
    };
    for (const Case& c : cases) {
        CString s(c.in);
        c.op(s);
        EXPECT_STREQ(s, c.out) << c.in;
    }
}

TEST_F(StringHelpers, RandomNamesAreTheSameInEveryRun) {
    // Each thread starts the generator afresh, as every run of a program does.
    std::string names[2];
    for (std::string& name : names) {
        std::thread([&name] {
            name = RandomHexName(20);
            name += " " + std::string(RandomHexName(6));
        }).join();
    }
    // 41, 18467, 6334, 26500, 19169 printed last drawn first.
    EXPECT_EQ(names[0].substr(0, 20), "4ae1678418be48230029");
    EXPECT_EQ(names[0], names[1]);
    EXPECT_EQ(names[0].size(), 27u);
    std::thread([] { EXPECT_STREQ(RandomHexName(40), "4ae1678418be48230029"); }).join();
}

TEST_F(StringHelpers, FormattingIsBoundedAt511Characters) {
    CString out;
    EXPECT_EQ(FormatString(out, "%s=%d", "files", 12), 8);
    EXPECT_STREQ(out, "files=12");

    const std::string big(600, 'x');
    EXPECT_EQ(FormatString(out, "%s", big.c_str()), 511);
    EXPECT_EQ(out.GetLength(), 511);

    // Data given as an argument is never read as a format.
    EXPECT_EQ(FormatString(out, "%s", "%s%n%d"), 6);
    EXPECT_STREQ(out, "%s%n%d");

    out = "unchanged";
    EXPECT_EQ(FormatResString(out, 9999, 1), 0);
    EXPECT_STREQ(out, "unchanged");
    EXPECT_EQ(FormatResString(out, 100, "C:\\TW", 3), 17);
    EXPECT_STREQ(out, "C:\\TW has 3 files");
    EXPECT_EQ(FormatResString(out, 100, big.c_str(), 3), 511);

    EXPECT_STREQ(CResString(100), "%s has %d files");
    EXPECT_STREQ(CResString(9999), "");
}

class DoubleByteStrings : public support_testing::MachineTest {
protected:
    DoubleByteStrings() : MachineTest(932) {}
};

// 0x95 0x5C ends in a backslash's byte, 0x83 0x7C in a '|'.
#define HYO "\x95\x5C"
#define BAR2 "\x83\x7C"

TEST_F(DoubleByteStrings, SecondBytesAreNeitherSeparatorsNorBackslashes) {
    CString field;
    EXPECT_TRUE(ExtractField(field, "a" BAR2 "b|c", 0, '|'));
    EXPECT_STREQ(field, "a" BAR2 "b");
    EXPECT_TRUE(ExtractField(field, "a" BAR2 "b|c", 1, '|'));
    EXPECT_STREQ(field, "c");

    CString s("APP" HYO);
    StripTrailingBackslash(s);
    EXPECT_STREQ(s, "APP" HYO);
    AddTrailingBackslash(s);
    EXPECT_STREQ(s, "APP" HYO "\\");

    // A cut never leaves half a character behind.
    CString out;
    const std::string text = std::string(510, 'x') + HYO;
    EXPECT_EQ(FormatString(out, "%s", text.c_str()), 510);
    EXPECT_EQ(out.GetLength(), 510);
}

}  // namespace
