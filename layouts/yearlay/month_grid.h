// The twelve month calendars of the year page: their grid and rectangles.
#pragma once

#include <twengine.h>

namespace yearlay {

struct MonthSize {
    int width = 0;
    int height = 0;
};

struct MonthGrid {
    int columns = 2;
    int rows = 6;
};

// The largest month (two thirds as high as wide) that fits width W and
// height H in a grid of columns x rows, with a fifth of a column and a tenth
// of a row to spare; 0 x 0 when W or H is not positive.
MonthSize FitMonth(int width, int height, int columns, int rows);

// 2 x 6 beside the event list; with the full width the candidate grid
// (2 x 6, 3 x 4, 4 x 3, 6 x 2) whose months are largest, the earlier one on
// equal areas.
MonthGrid ChooseMonthGrid(bool fullWidth, int viewWidth, int gridHeight);

// The grid last chosen, kept between calls.
const MonthGrid& CurrentGrid();

// The month rectangles in SmallCalendarRect(0..11), on a fresh pass or when
// the first is empty; the event list's span then lies between the first
// month's right edge (small-calendar left) and the twelfth's left edge
// (small-calendar right).
void ComputeMonthRects(CCalendar& calendar, bool fresh);

}  // namespace yearlay
