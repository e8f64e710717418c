#include "month_grid.h"

namespace yearlay {

namespace {
MonthGrid g_grid;
constexpr MonthGrid kCandidates[] = {{2, 6}, {3, 4}, {4, 3}, {6, 2}};
}  // namespace

MonthSize FitMonth(int width, int height, int columns, int rows) {
    if (width <= 0 || height <= 0 || columns <= 0 || rows <= 0) return {};
    int rowHeight = height / rows;
    int w = width / columns - (width / columns) / 5;
    int h = (w / 3) * 2;
    while (h > rowHeight - rowHeight / 10 && w > 0) {
        --w;
        h = (w / 3) * 2;
    }
    return {w, h};
}

MonthGrid ChooseMonthGrid(bool fullWidth, int viewWidth, int gridHeight) {
    if (!fullWidth) return {2, 6};
    MonthGrid best = kCandidates[0];
    long bestArea = -1;
    for (const MonthGrid& g : kCandidates) {
        MonthSize s = FitMonth(viewWidth, gridHeight, g.columns, g.rows);
        long area = static_cast<long>(s.width) * s.height;
        if (area > bestArea) {
            bestArea = area;
            best = g;
        }
    }
    return best;
}

const MonthGrid& CurrentGrid() { return g_grid; }

void ComputeMonthRects(CCalendar& calendar, bool fresh) {
    if (!fresh && !calendar.SmallCalendarRect(0).IsRectEmpty()) return;
    TWLayout* layout = calendar.GetLayout();
    bool full = layout && layout->FullWidthMonths != 0;
    CRect view = calendar.ViewRect();
    calendar.SetSmallCalLeft(view.left);
    calendar.SetSmallCalRight(view.right);
    calendar.FreeSmallCalendarBitmapBits();

    int gridHeight = calendar.GetLowerBound() - calendar.GetUpperBound();
    calendar.SetCalendarViewY(gridHeight);
    g_grid = ChooseMonthGrid(full, view.Width(), gridHeight);
    int columnWidth = view.Width() / g_grid.columns;
    MonthSize size = full ? FitMonth(view.Width(), gridHeight, g_grid.columns, g_grid.rows)
                          : FitMonth(view.Width() / 2, gridHeight, 2, g_grid.rows);
    int gap = g_grid.rows > 1 ? (gridHeight - g_grid.rows * size.height) / (g_grid.rows - 1) : 0;

    for (int i = 0; i < CCalendar::SMALL_CALENDARS; ++i) {
        int column = i / g_grid.rows;
        int row = i % g_grid.rows;
        int left;
        if (full) left = view.left + column * columnWidth + (columnWidth - size.width) / 2;
        else left = column == 0 ? view.left : view.right - size.width;
        int top = calendar.GetUpperBound() + row * (size.height + gap);
        calendar.SmallCalendarRect(i).SetRect(left, top, left + size.width, top + size.height);
    }
    calendar.SetSmallCalLeft(calendar.SmallCalendarRect(0).right);
    calendar.SetSmallCalRight(calendar.SmallCalendarRect(11).left);
}

}  // namespace yearlay
