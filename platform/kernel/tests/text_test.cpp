#include "temp_machine.h"

#include <winbase.h>
#include <wincrt.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

using platform::machine::testing::TempMachine;
using platform::machine::WindowsVersion;

TEST(CrtRand, UnseededSequenceIsTheWindowsOne) {
    // Each thread starts unseeded, so a fresh thread shows the sequence.
    std::thread([] {
        const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
        for (int e : expected) EXPECT_EQ(rand(), e);
        EXPECT_EQ(std::rand(), 26962);
    }).join();
}

TEST(CrtNumbers, AtoiAndAtol) {
    struct Case {
        const char* text;
        long value;
    } cases[] = {
        {"42", 42}, {"  -17abc", -17}, {"+8", 8}, {"\t\n 5", 5}, {"abc", 0}, {"", 0},
        {"2147483647", 2147483647L}, {"2147483648", 2147483647L}, {"-2147483649", -2147483647L - 1},
        {"99999999999999999999", 2147483647L}, {"- 5", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(atoi(c.text), c.value) << c.text;
        EXPECT_EQ(atol(c.text), c.value) << c.text;
    }
}

TEST(Text, MulDivRoundsAsWindowsDoes) {
    struct Case {
        int a, b, c, result;
    } cases[] = {
        {10, 3, 4, 8},      {1, 1, 2, 1},          {-1, 1, 2, -1},      {5, 1, -2, -3},
        {7, 1, 3, 2},       {8, 1, 3, 3},          {300, 96, 72, 400},  {1, 1, 0, -1},
        {0x7FFFFFFF, 2, 2, 0x7FFFFFFF},            {0x7FFFFFFF, 2, 1, -1},
        {-0x7FFFFFFF - 1, 1, 1, -0x7FFFFFFF - 1},  {65536, 65536, 65536, 65536},
    };
    for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Text, CaseAndComparisonsInCodePage1252) {
    TempMachine tm;
    char text[] = "caf\xE9 \xFF\x9A stra\xDF" "e";
    CharUpperBuff(text, sizeof text - 1);
    EXPECT_EQ(static_cast<unsigned char>(text[3]), 0xC9);
    EXPECT_EQ(static_cast<unsigned char>(text[5]), 0x9F);
    EXPECT_EQ(static_cast<unsigned char>(text[6]), 0x8A);
    EXPECT_TRUE(IsCharUpper('\xC9'));
    EXPECT_TRUE(IsCharLower('\xE9'));

    EXPECT_EQ(lstrcmpi("Setup.EXE", "SETUP.exe"), 0);
    EXPECT_EQ(lstrcmpi("caf\xE9", "CAF\xC9"), 0);
    EXPECT_LT(lstrcmpi("apple", "Banana"), 0);  // not byte order: a before B
    EXPECT_LT(lstrcmp("apple", "Banana"), 0);
    EXPECT_LT(lstrcmp("a", "A"), 0);            // lower case first when only case differs
    EXPECT_GT(lstrcmp("B", "a"), 0);
    EXPECT_LT(lstrcmpi("_x", "ax"), 0);         // punctuation before letters
    EXPECT_LT(lstrcmpi("9", "A"), 0);
    EXPECT_LT(lstrcmpi("AB", "ABC"), 0);
}

TEST(Text, DoubleByteCharactersInCodePage932) {
    TempMachine tm({WindowsVersion::Win95, 932});
    EXPECT_TRUE(IsDBCSLeadByte(0x95));
    EXPECT_TRUE(IsDBCSLeadByte(0xE0));
    EXPECT_FALSE(IsDBCSLeadByte(0xA0));  // a half-width katakana stands alone
    EXPECT_FALSE(IsDBCSLeadByte('A'));

    // "表\x" : 0x95 0x5C is one character whose trail byte is a backslash.
    const char text[] = "A\x95\x5C\\B";
    const char* p = CharNext(text);
    EXPECT_EQ(p, text + 1);
    p = CharNext(p);
    EXPECT_EQ(p, text + 3);  // the trail byte 0x5C is no separator
    EXPECT_EQ(CharNext(p), text + 4);
    EXPECT_EQ(CharPrev(text, text + 3), text + 1);
    EXPECT_EQ(CharPrev(text, text + 4), text + 3);
    EXPECT_EQ(CharPrev(text, text), text);
    const char end[] = "\x95";  // a lead byte at the end stands alone
    EXPECT_EQ(CharNext(end), end + 1);

    auto u = reinterpret_cast<const unsigned char*>(text);
    EXPECT_EQ(_mbschr(u, '\\'), u + 3);
    EXPECT_EQ(_mbschr(u, 0x955C), u + 1);
    EXPECT_EQ(_mbsinc(u + 1), u + 3);

    char upper[] = "a\x82\x61z";  // the trail byte 0x61 is not a lower-case letter
    CharUpperBuff(upper, sizeof upper - 1);
    EXPECT_STREQ(upper, "A\x82\x61Z");

    WCHAR wide[8];
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x95\x5C", -1, wide, 8), 2);
    EXPECT_EQ(wide[0], static_cast<WCHAR>(0x8868));
    char back[8];
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, back, sizeof back, nullptr, nullptr), 3);
    EXPECT_STREQ(back, "\x95\x5C");
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "\x80", 1, nullptr, 0), 1);
    ASSERT_EQ(MultiByteToWideChar(1252, 0, "\x80", 1, wide, 1), 1);
    EXPECT_EQ(wide[0], static_cast<WCHAR>(0x20AC));
}

TEST(Text, WsprintfFormatsAsWindowsDoes) {
    char buf[1100];
    EXPECT_EQ(wsprintf(buf, "%d|%5d|%-5d|%05d|%u", -42, 7, 7, -7, 3000000000u), 32);
    EXPECT_STREQ(buf, "-42|    7|7    |-0007|3000000000");
    wsprintf(buf, "%x %X %#x %08lX %ld %lu", 255, 255, 255, 0xBEEFu, -5L, 4000000000UL);
    EXPECT_STREQ(buf, "ff FF 0xff 0000BEEF -5 4000000000");
    wsprintf(buf, "[%s] [%.3s] [%-4s] [%c] [%%] [%s] [%hd]", "abc", "abcdef", "x", 'Z', nullptr, 70000);
    EXPECT_STREQ(buf, "[abc] [abc] [x   ] [Z] [%] [(null)] [4464]");
    wsprintf(buf, "%S|%ls", L"wide", L"too");
    EXPECT_STREQ(buf, "wide|too");
    wsprintf(buf, "%I64d %.4d", -1234567890123LL, 5);
    EXPECT_STREQ(buf, "-1234567890123 0005");
    std::string big(2000, 'x');
    EXPECT_EQ(wsprintf(buf, "%s", big.c_str()), 1023);  // bounded at 1024 with the terminator
    EXPECT_EQ(std::strlen(buf), 1023u);
}
