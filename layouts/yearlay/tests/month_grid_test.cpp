#include "month_grid.h"

#include <gtest/gtest.h>

using yearlay::ChooseMonthGrid;
using yearlay::ComputeMonthRects;
using yearlay::FitMonth;

TEST(YearMonthGrid, FitsAMonthTwoThirdsAsHighAsWide) {
    struct Case {
        int w, h, cols, rows, width, height;
    } cases[] = {
        {300, 800, 2, 6, 120, 80},   // width-bound: 150 - 30
        {1000, 300, 2, 6, 68, 44},   // height-bound: lowered until 44 <= 50 - 5
        {1000, 300, 6, 2, 133, 88},
        {0, 300, 2, 6, 0, 0},
        {300, -1, 2, 6, 0, 0},
    };
    for (const Case& c : cases) {
        yearlay::MonthSize s = FitMonth(c.w, c.h, c.cols, c.rows);
        EXPECT_EQ(s.width, c.width) << c.w << "x" << c.h << " in " << c.cols << "x" << c.rows;
        EXPECT_EQ(s.height, c.height) << c.w << "x" << c.h << " in " << c.cols << "x" << c.rows;
    }
}

TEST(YearMonthGrid, FullWidthPicksTheLargestMonthsAndKeepsTheEarlierOnATie) {
    struct Case {
        int width, height, cols, rows;
    } cases[] = {
        {1000, 300, 4, 3},  // wide and low
        {1600, 300, 6, 2},
        {600, 800, 2, 6},   // tall
        {342, 200, 3, 4},   // 3 x 4 and 4 x 3 both give 68 x 44
        {0, 0, 2, 6},       // nothing fits: the first candidate stays
    };
    for (const Case& c : cases) {
        yearlay::MonthGrid g = ChooseMonthGrid(true, c.width, c.height);
        EXPECT_EQ(g.columns, c.cols) << c.width << "x" << c.height;
        EXPECT_EQ(g.rows, c.rows) << c.width << "x" << c.height;
    }
    yearlay::MonthGrid beside = ChooseMonthGrid(false, 1600, 300);
    EXPECT_EQ(beside.columns, 2);
    EXPECT_EQ(beside.rows, 6);
}

namespace {
struct Page {
    TWLayout layout;
    CCalendar calendar;
    Page(int width, int upper, int lower, bool full) {
        layout.FullWidthMonths = full;
        calendar.SetLayout(&layout);
        calendar.SetViewRect(CRect(0, 0, width, lower));
        calendar.SetUpperBound(upper);
        calendar.SetLowerBound(lower);
    }
};
}  // namespace

TEST(YearMonthRects, BesideTheListTheMonthsStandAtBothEdges) {
    Page p(600, 100, 900, false);  // grid 800 high
    ComputeMonthRects(p.calendar, true);
    struct Case {
        int month, left, top;
    } cases[] = {{0, 0, 100}, {1, 0, 244}, {5, 0, 820}, {6, 480, 100}, {11, 480, 820}};
    for (const Case& c : cases) {
        EXPECT_EQ(p.calendar.SmallCalendarRect(c.month), CRect(c.left, c.top, c.left + 120, c.top + 80))
            << "month " << c.month;
    }
    EXPECT_EQ(p.calendar.GetCalendarViewY(), 800);
    EXPECT_EQ(p.calendar.GetSmallCalLeft(), 120);   // the first month's right edge
    EXPECT_EQ(p.calendar.GetSmallCalRight(), 480);  // the twelfth month's left edge
}

TEST(YearMonthRects, FullWidthCentresEachMonthInItsColumnColumnAfterColumn) {
    // Page sizes with the grid, month size, column width and gap they give.
    struct Case {
        int width, height, cols, rows, monthW, monthH, colW, gap;
    } cases[] = {
        {1000, 300, 4, 3, 137, 90, 250, 15},   // landscape, low
        {1600, 300, 6, 2, 203, 134, 266, 32},  // very wide
        {800, 1000, 2, 6, 227, 150, 400, 20},  // portrait
        {1050, 700, 3, 4, 239, 158, 350, 22},  // about the screen page's grid
    };
    for (const Case& c : cases) {
        Page p(c.width, 50, 50 + c.height, true);
        ComputeMonthRects(p.calendar, true);
        EXPECT_EQ(yearlay::CurrentGrid().columns, c.cols) << c.width << "x" << c.height;
        EXPECT_EQ(yearlay::CurrentGrid().rows, c.rows) << c.width << "x" << c.height;
        for (int i = 0; i < 12; ++i) {
            int col = i / c.rows, row = i % c.rows;
            int left = col * c.colW + (c.colW - c.monthW) / 2;
            int top = 50 + row * (c.monthH + c.gap);
            EXPECT_EQ(p.calendar.SmallCalendarRect(i), CRect(left, top, left + c.monthW, top + c.monthH))
                << c.width << "x" << c.height << " month " << i;
        }
    }
}

TEST(YearMonthRects, ALaterPassKeepsRectanglesThatExist) {
    Page p(600, 100, 900, false);
    ComputeMonthRects(p.calendar, true);
    p.calendar.SetUpperBound(300);
    ComputeMonthRects(p.calendar, false);
    EXPECT_EQ(p.calendar.SmallCalendarRect(0).top, 100);
    p.calendar.SmallCalendarRect(0).SetRectEmpty();
    ComputeMonthRects(p.calendar, false);
    EXPECT_EQ(p.calendar.SmallCalendarRect(0).top, 300);
}
