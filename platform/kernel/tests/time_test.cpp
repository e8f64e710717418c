#include <winbase.h>
#include <wincrt.h>

#include <kernel/clock.h>

#include <gtest/gtest.h>

namespace clk = platform::kernel::clock;

TEST(Clock, VirtualClockMovesOnlyWhenAdvancedOrSlept) {
    clk::SetVirtual(true);
    clk::SetNow(946684800000LL);  // 2000-01-01 00:00 UTC
    DWORD t0 = GetTickCount();
    EXPECT_EQ(time(nullptr), 946684800);
    Sleep(3000);                  // takes no real time
    EXPECT_EQ(GetTickCount() - t0, 3000u);
    clk::Advance(500);
    EXPECT_EQ(GetTickCount() - t0, 3500u);

    DWORD asked = 0;
    clk::SetSleepHook([&](DWORD ms) {
        asked = ms;
        clk::Advance(ms / 2);
    });
    Sleep(1000);
    EXPECT_EQ(asked, 1000u);
    EXPECT_EQ(GetTickCount() - t0, 4000u);
    clk::SetSleepHook(nullptr);
    EXPECT_EQ(time(nullptr), 946684804);
    clk::SetVirtual(false);
}

TEST(TimeConversions, FileTimeAndSystemTime) {
    SYSTEMTIME st{1996, 2, 0, 29, 13, 45, 58, 250};
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
    SYSTEMTIME back;
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    EXPECT_EQ(back.wYear, 1996);
    EXPECT_EQ(back.wMonth, 2);
    EXPECT_EQ(back.wDay, 29);
    EXPECT_EQ(back.wDayOfWeek, 4);  // a Thursday
    EXPECT_EQ(back.wHour, 13);
    EXPECT_EQ(back.wMinute, 45);
    EXPECT_EQ(back.wSecond, 58);
    EXPECT_EQ(back.wMilliseconds, 250);

    SYSTEMTIME bad{1995, 2, 0, 29, 0, 0, 0, 0};
    EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft));
    // 1601-01-01 is FILETIME zero; 1970-01-01 is the Unix epoch.
    SYSTEMTIME epoch{1970, 1, 0, 1, 0, 0, 0, 0};
    ASSERT_TRUE(SystemTimeToFileTime(&epoch, &ft));
    EXPECT_EQ((uint64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime, 116444736000000000ULL);
}
