#include <twdate.h>

#include <gtest/gtest.h>

TEST(TWDate, JulianNumbersAndWeekdaysOfKnownDays) {
    struct Case {
        int y, m, d;
        long julian;
        int weekday;  // 0 Sunday
    };
    const Case cases[] = {
        {2000, 1, 1, 2451545, 6},   // a Saturday
        {1970, 1, 1, 2440588, 4},   // a Thursday
        {1582, 10, 15, 2299161, 5}, // the first Gregorian day, proleptic rules throughout
        {2027, 3, 1, 2461466, 1},
        {1600, 2, 29, 2305507, 2},  // a leap day of a century divisible by 400
    };
    for (const Case& c : cases) {
        TWDate d(c.y, c.m, c.d);
        EXPECT_EQ(d.JulianDate(), c.julian) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(d.Weekday(), c.weekday) << c.y << "-" << c.m << "-" << c.d;
        TWDate back(c.julian);
        EXPECT_EQ(back.Year, c.y);
        EXPECT_EQ(back.Month, c.m);
        EXPECT_EQ(back.Day, c.d);
    }
}

TEST(TWDate, MonthLengthsAndStepping) {
    EXPECT_EQ(TWDate::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(TWDate::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(TWDate::DaysInMonth(2027, 4), 30);
    EXPECT_EQ(TWDate::DaysInMonth(2027, 13), 0);
    TWDate d(2027, 12, 31);
    d.IncDay();
    EXPECT_EQ(d.Year, 2028);
    EXPECT_EQ(d.Month, 1);
    EXPECT_EQ(d.Day, 1);
    TWDate m = TWDate(2027, 11, 20).AddMonths(3);
    EXPECT_EQ(m.Year, 2028);
    EXPECT_EQ(m.Month, 2);
    EXPECT_EQ(m.Day, 1);
}

TEST(TWDate, NullAndHalfFilledDates) {
    TWDate d;
    EXPECT_TRUE(d.IsNull());
    d.Julian = 2451545;  // the Julian number alone: completed on request
    EXPECT_EQ(d.Year, 0);
    d.JulianToDate();
    EXPECT_EQ(d.Year, 2000);
    TWDate broken;
    broken.Year = 2000;
    broken.Month = 1;
    broken.Day = 2;
    EXPECT_EQ(broken.JulianDate(), 2451546);
}
