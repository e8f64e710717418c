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
