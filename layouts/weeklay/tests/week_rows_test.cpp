// The week page's row rules: maps, first-form rows, heights, small calendars.
#include "week_rows.h"

#include <gtest/gtest.h>

using namespace weeklay;

TEST(WeekRows, DaysTakeRowsFromTheWeekStart) {
    RowMaps monday = MakeRowMaps(1, MODE_EQUAL, true);
    EXPECT_EQ(monday.rows, 7);
    EXPECT_EQ(monday.dayToRow[1], 0);
    EXPECT_EQ(monday.dayToRow[0], 6);  // Sunday ends the week
    EXPECT_EQ(monday.overflowRow, 7);
    EXPECT_EQ(monday.rowToDay[7], OVERFLOW_DAY);
    for (int day = 0; day < 7; ++day) EXPECT_EQ(monday.rowToDay[static_cast<size_t>(monday.dayToRow[static_cast<size_t>(day)])], day);

    // Weekday mode hides the weekend; a Sunday start still fills rows 0..4.
    for (int start : {0, 1, 3, 6}) {
        RowMaps weekdays = MakeRowMaps(start, MODE_WEEKDAYS, false);
        EXPECT_EQ(weekdays.rows, 5);
        EXPECT_EQ(weekdays.dayToRow[0], HIDDEN_DAY);
        EXPECT_EQ(weekdays.dayToRow[6], HIDDEN_DAY);
        std::array<bool, 5> used{};
        for (int day = 1; day <= 5; ++day) {
            int row = weekdays.dayToRow[static_cast<size_t>(day)];
            ASSERT_GE(row, 0);
            ASSERT_LT(row, 5) << "start " << start;
            used[static_cast<size_t>(row)] = true;
        }
        EXPECT_EQ(used, (std::array<bool, 5>{true, true, true, true, true}));
        EXPECT_EQ(weekdays.overflowRow, -1);
    }
    EXPECT_EQ(MakeRowMaps(3, MODE_WEEKDAYS, false).dayToRow[1], 3);  // Wed 0 .. Fri 2, Mon 3
}

TEST(WeekRows, RowsOnTheFirstForm) {
    struct Case {
        int mode;
        bool two;
        int start;
        bool overflow;
        int rows;
    } cases[] = {
        {0, false, 0, true, 8}, {0, false, 0, false, 7}, {1, false, 1, true, 6}, {1, false, 1, false, 5},
        {0, true, 0, false, 4}, {1, true, 0, true, 3},   {2, true, 4, false, 5}, {2, true, 6, false, 5},
        {2, true, 3, false, 4}, {3, true, 1, false, 5},  {3, true, 5, false, 3}, {3, true, 6, false, 3},
        {3, true, 2, false, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstFormRows(c.mode, c.two, c.start, c.overflow), c.rows)
            << "mode " << c.mode << " two " << c.two << " start " << c.start;
}

TEST(WeekRows, HeightsAndTheirFailure) {
    // Grid 700, margin 2, 7 rows: (700 - 14) / 7.
    auto even = ComputeRowHeights(700, 2, 7, MODE_EQUAL, false, 0, false);
    ASSERT_TRUE(even);
    EXPECT_EQ(even->weekday, 98);
    EXPECT_EQ(even->weekend, 98);

    // Grid 90: a = 76 gives rows of 10, but the tall-weekday mode's weekend
    // (76 / 12 - 2 = 4) is too low, and that fails every mode.
    for (int mode : {0, 1, 2, 3}) EXPECT_FALSE(ComputeRowHeights(90, 2, 7, mode, false, 0, false)) << mode;
    EXPECT_FALSE(ComputeRowHeights(20, 2, 7, MODE_EQUAL, false, 0, false));  // a = 6 < 7 rows

    struct Case {
        int c, r, mode;
        bool two;
        int start;
        bool overflow;
        RowHeights want;
    } cases[] = {
        // One form: a = 700 - 16 = 684 with the overflow row.
        {700, 8, 2, false, 0, true, {684 / 7 - 2, 684 / 14 - 2, 684 / 8}},
        {700, 8, 3, false, 0, true, {684 / 10 - 2, 684 / 5 - 2, 684 / 8}},
        {700, 7, 3, false, 0, false, {686 / 8 - 2, (686 / 16) * 3 - 2, 98}},
        // Two forms: b = 700 - 2 * (7 / 2 + 1) = 692.
        {700, 7, 0, true, 1, false, {2 * 692 / 7, 2 * 692 / 7, 2 * 692 / 7}},
        {700, 7, 2, true, 3, false, {(692 / 24) * 7, 692 / 8, (692 / 24) * 7}},
        {700, 7, 2, true, 1, false, {692 / 4, 692 / 8, 2 * (692 / 4)}},
        {700, 7, 3, true, 2, false, {692 / 4, 5 * (692 / 16), 692 / 4 / 2}},
        {700, 7, 3, true, 4, false, {3 * (692 / 16), 5 * (692 / 16), 7 * (692 / 16)}},
        {700, 7, 3, true, 0, false, {692 / 5, 2 * (692 / 5), 692 / 5}},
    };
    for (const Case& c : cases) {
        auto h = ComputeRowHeights(c.c, 2, c.r, c.mode, c.two, c.start, c.overflow);
        ASSERT_TRUE(h) << "mode " << c.mode << " start " << c.start;
        EXPECT_EQ(h->weekday, c.want.weekday) << "mode " << c.mode << " start " << c.start;
        EXPECT_EQ(h->weekend, c.want.weekend) << "mode " << c.mode << " start " << c.start;
        EXPECT_EQ(h->overflow, c.want.overflow) << "mode " << c.mode << " start " << c.start;
    }
    // Two forms fail on the chosen mode only: b = 40 gives a weekend of 5.
    EXPECT_FALSE(ComputeRowHeights(40 + 2 * 4, 2, 7, 2, true, 1, false));
    EXPECT_TRUE(ComputeRowHeights(40 + 2 * 4, 2, 7, 0, true, 1, false));
}

TEST(WeekRows, SmallCalendarsShrinkThenDropOnANarrowView) {
    // One form: one calendar of a tenth of the view's height at its left.
    SmallCalendarPlacement one = PlaceSmallCalendars(CRect(25, 25, 1075, 825), false);
    ASSERT_EQ(one.count, 1);
    EXPECT_EQ(one.rects[0], CRect(25, 25 + 8, 25 + 120, 25 + 8 + 80));

    // Two forms, 900 high: sizes 100, 90, 81 tall give widths 150, 135, 120.
    struct Case {
        int width, count, calWidth;
    } cases[] = {
        {1000, 3, 150},  // 450 < 1000 at the first size
        {420, 3, 135},   // 450 too wide, 405 fits
        {361, 3, 120},
        {360, 2, 150},   // no size takes three: two at the first size
        {300, 2, 135},
        {200, 1, 150},
        {120, 0, 0},
    };
    for (const Case& c : cases) {
        SmallCalendarPlacement p = PlaceSmallCalendars(CRect(0, 0, c.width, 900), true);
        ASSERT_EQ(p.count, c.count) << c.width;
        if (c.count == 0) continue;
        int gap = (c.width - c.count * c.calWidth) / (c.count + 1);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(p.rects[i].Width(), c.calWidth) << c.width;
            EXPECT_EQ(p.rects[i].left, gap + i * (c.calWidth + gap)) << c.width;
        }
    }
}
