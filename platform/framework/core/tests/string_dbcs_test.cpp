// CString on a machine with the Japanese code page 932, whose double-byte
// characters may have a backslash or an ASCII letter as their second byte.
#include "temp_machine.h"

#include <afx/string.h>

#include <gtest/gtest.h>

using platform::machine::testing::TempMachine;

namespace {

// 0x95 0x5C and 0x83 0x5C end in a backslash; 0x83 0x41 ends in 'A'.
#define HYO "\x95\x5C"
#define SO "\x83\x5C"
#define KA_A "\x83\x41"

class DoubleByteString : public ::testing::Test {
protected:
    DoubleByteString() : machine(platform::machine::MachineOptions{platform::machine::WindowsVersion::Win95, 932}) {}
    TempMachine machine;
};

TEST_F(DoubleByteString, SecondBytesAreNeverTakenForAscii) {
    const CString path("C:\\" HYO "\\" SO);
    EXPECT_EQ(path.ReverseFind('\\'), 5);
    EXPECT_EQ(path.Find('\\', 3), 5);
    EXPECT_EQ(path.Find("\\" SO), 5);
    EXPECT_EQ(CString(HYO).Find("\\"), -1);
    EXPECT_EQ(path.FindOneOf("\\/"), 2);
    EXPECT_STREQ(CString(HYO "\\x").SpanExcluding("\\"), HYO);

    CString replaced(HYO "\\");
    EXPECT_EQ(replaced.Replace('\\', '/'), 1);
    EXPECT_STREQ(replaced, HYO "/");
    CString removed(KA_A "A");
    EXPECT_EQ(removed.Remove('A'), 1);
    EXPECT_STREQ(removed, KA_A);

    CString trimmed("a" HYO);
    trimmed.TrimRight("\\");
    EXPECT_STREQ(trimmed, "a" HYO);
    trimmed.TrimRight(HYO);  // a whole character may be trimmed
    EXPECT_STREQ(trimmed, "a");
}

TEST_F(DoubleByteString, CaseChangesAndComparisonsSkipSecondBytes) {
    CString s("a" KA_A "b");
    s.MakeUpper();
    EXPECT_STREQ(s, "A" KA_A "B");
    s.MakeLower();
    EXPECT_STREQ(s, "a" KA_A "b");
    EXPECT_NE(CString(KA_A).CompareNoCase("\x83\x61"), 0);
    EXPECT_EQ(CString("x" KA_A).CompareNoCase("X" KA_A), 0);
    CString reversed("a" HYO "b");
    reversed.MakeReverse();
    EXPECT_STREQ(reversed, "b" HYO "a");
}

}  // namespace
