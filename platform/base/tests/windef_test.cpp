#include <windef.h>

#include <gtest/gtest.h>

TEST(WinDef, WordAndLongPackingFollowsWindows)
{
    EXPECT_EQ(MAKELONG(0x1234, 0xABCD), (LONG)0xABCD1234u);
    EXPECT_EQ(LOWORD(0xFFFF0002u), 2);
    EXPECT_EQ(HIWORD(0xFFFF0002u), 0xFFFF);
    EXPECT_EQ(RGB(0, 0, 255), 0x00FF0000u);
    EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}
