#include <afx/time.h>

#include <kernel/clock.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

TEST_F(TimeTest, LocalPartsAndArithmetic) {
    const CTime t(1996, 8, 24, 13, 5, 9);
    EXPECT_EQ(t.GetTime(), 840891909);
    EXPECT_EQ(t.GetYear(), 1996);
    EXPECT_EQ(t.GetMonth(), 8);
    EXPECT_EQ(t.GetDay(), 24);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetDayOfWeek(), 7);  // Saturday
    const CTimeSpan span = CTime(1996, 8, 26, 15, 6, 10) - t;
    EXPECT_EQ(span.GetDays(), 2);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 1);
    EXPECT_EQ(span.GetSeconds(), 1);
    EXPECT_EQ((t + CTimeSpan(1, 0, 0, 0)).GetDay(), 25);
}

TEST_F(TimeTest, FileTimesRoundTrip) {
    const CTime t(840891909);
    const FILETIME ft = t.GetAsFileTime();
    EXPECT_EQ(CTime(ft).GetTime(), 840891909);
    // 1601 to 1970 is 11644473600 seconds.
    const FILETIME epoch{0xD53E8000u, 0x019DB1DEu};
    EXPECT_EQ(CTime(epoch).GetTime(), 0);
}

TEST_F(TimeTest, FormatFollowsStrftimeAndLeavesUnknownFieldsAlone) {
    const CTime t(1996, 8, 4, 9, 5, 3);
    struct Case { const char* format; const char* want; } cases[] = {
        {"%d.%m.%Y %H:%M:%S", "04.08.1996 09:05:03"},
        {"%#d/%#m/%y", "4/8/96"},
        {"%A %B %j", "Sunday August 217"},
        {"100%%", "100%"},
        {"%q%", "%q%"},
        {"Page %n of &p", "Page %n of &p"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(t.Format(c.format), c.want) << c.format;
    EXPECT_STREQ(CTime(0).FormatGmt("%Y-%m-%d"), "1970-01-01");
    EXPECT_STREQ(CTimeSpan(3, 4, 5, 6).Format("%D days %H:%M:%S %%%X"), "3 days 04:05:06 %%X");
}

TEST_F(TimeTest, CurrentTimeComesFromTheKernelsClock) {
    namespace clock = platform::kernel::clock;
    clock::SetVirtual(true);
    clock::SetNow(840891909000LL);
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 840891909);
    clock::Advance(2500);
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 840891911);
    clock::SetVirtual(false);
}

}  // namespace
