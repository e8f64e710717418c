// weeklay.dll: the week page. One row per day with its name and date number
// in a header at the row's side, an optional overflow row for what the days
// cannot show, and small month calendars at the page top; on two-form
// layouts the days are split over two forms.
#include <layouts/contract.h>
#include <layouts/frame.h>

#include "week_rows.h"

#include <algorithm>

TW_LAYOUT_ORDINALS();

namespace {

// The day maps of the cells last built.
weeklay::RowMaps g_maps = weeklay::MakeRowMaps(0, 0, false);

bool HasOverflowRow(const TWLayout& layout) { return layout.UntimedRowMode != 0; }
bool HasTwoForms(const TWLayout& layout) { return layout.TwoForms != 0; }

int RowForm(CCalendar& calendar, const TWLayout& layout, int row) {
    return HasTwoForms(layout) && row >= calendar.GetFirstFormRows() ? CCalendar::SecondCalendarForm()
                                                                      : CCalendar::FirstCalendarForm();
}

int TextHeight(CCalendar& calendar, CDC* dc, const CTextStyle& style) {
    return GetLogFontExtents(calendar, dc, style.Font, "X").cy;
}

// The longest day-name length (whole, 3, 2, 1 letters) that fits width.
int DayNameLength(CCalendar& calendar, CDC* dc, int width, BOOL upper) {
    for (int length : {99, 3, 2, 1}) {
        int widest = 0;
        for (int day = 0; day < 7; ++day) {
            CString name = FetchDayOfWeekString(day, length, upper);
            widest = std::max(widest, static_cast<int>(
                                          GetLogFontExtents(calendar, dc, calendar.ColumnHeaderTextStyle().Font, name).cx));
        }
        if (widest <= width) return length;
    }
    return 1;
}

CCalendarCell* OverflowCell(CCalendar& calendar) {
    return calendar.FirstOverflowCell ? calendar.Cells().GetAt(calendar.FirstOverflowCell) : NULL;
}

void ClearRows(CCalendar& calendar) {
    for (int row = 0; row < CCalendar::MAX_ROWS; ++row) {
        calendar.SetCellY(row, 0);
        calendar.ColHead(row).Rect.SetRectEmpty();
        calendar.HourHead(row).Rect.SetRectEmpty();
        calendar.HourHead(row).Text.Empty();
    }
}

// The small calendars' count and rectangles; a rectangle pass drops their
// cached pictures as well.
void PlaceSmallCalendars(CCalendar& calendar, const TWLayout& layout, bool dropPictures) {
    bool two = HasTwoForms(layout);
    calendar.SetSmallCalLeft(two ? 3 : 1);
    if (dropPictures) calendar.FreeSmallCalendarBitmapBits();
    if (!layout.ShowSmallCalendars) return;
    weeklay::SmallCalendarPlacement p = weeklay::PlaceSmallCalendars(calendar.ViewRect(), two);
    calendar.SetSmallCalLeft(p.count);
    int form = two ? CCalendar::SecondCalendarForm() : CCalendar::FirstCalendarForm();
    for (int i = 0; i < p.count; ++i) {
        calendar.SmallCalendarRect(i) = p.rects[i];
        calendar.SetSmCalForm(i, form);
    }
}

void ComputeRects(CCalendar& calendar, CDC* dc, TWLayout& layout) {
    for (int i = 0; i < CCalendar::SMALL_CALENDARS; ++i) calendar.SmallCalendarRect(i).SetRectEmpty();
    PlaceSmallCalendars(calendar, layout, true);

    // Without small calendars the page keeps no band for them.
    int smallCalendars = layout.ShowSmallCalendars ? calendar.GetSmallCalLeft() : 0;
    calendar.SetUpperBound(ComputePageTopRects(calendar, dc, smallCalendars));
    if (calendar.ViewRect().top != calendar.GetUpperBound()) calendar.SetUpperBound(calendar.GetUpperBound() + 1);
    ComputePageBottomRects(calendar, dc);

    CRect& bg = calendar.BackgroundRect();
    bg.SetRect(calendar.ViewRect().left, calendar.GetUpperBound(), calendar.ViewRect().right, calendar.GetLowerBound());
    calendar.CalendarBorder().ShrinkRectByBorderWidth(bg, dc);
    calendar.SetUpperBound(bg.top);
    calendar.SetLowerBound(bg.bottom);
    calendar.SetCalendarViewY(calendar.GetLowerBound() - calendar.GetUpperBound());

    // Which banners overflow is found again as the cells are drawn.
    POSITION banner = calendar.Banners().GetHeadPosition();
    while (banner) calendar.Banners().GetNext(banner)->Overflowed = FALSE;

    const int rows = calendar.GetRowCnt();
    const int mx = calendar.GetDateMarginX(), my = calendar.GetDateMarginY();
    const bool two = HasTwoForms(layout);
    ClearRows(calendar);
    std::optional<weeklay::RowHeights> heights =
        weeklay::ComputeRowHeights(calendar.GetCalendarViewY(), my, rows, layout.DayWidthMode, two,
                                   calendar.GetWeekStartDay(), HasOverflowRow(layout));
    if (!heights) {
        // A grid too low for the rows: nothing of an earlier pass stays to
        // be drawn.
        POSITION pos = calendar.Cells().GetHeadPosition();
        while (pos) {
            CCalendarCell* cell = calendar.Cells().GetNext(pos);
            if (cell->Form == calendar.GetFormIndex()) cell->InitializeCellOccurrences(calendar);
            cell->Rect.SetRectEmpty();
            cell->OccurrenceArea.SetRectEmpty();
        }
        return;
    }

    // Row headers and row tops.
    int w = bg.Width() / 7 - 2 * mx;
    calendar.SetCellX(0, bg.Width() - w);
    int colHeadH = TextHeight(calendar, dc, calendar.ColumnHeaderTextStyle());
    int rowHeadH = TextHeight(calendar, dc, calendar.RowHeaderTextStyle());
    int headBorder = calendar.RowHeaderBorder().BorderVerticalSize(dc);
    int block = colHeadH + 2 + rowHeadH + headBorder;
    int rowTop[CCalendar::MAX_ROWS] = {};
    int y = calendar.GetUpperBound();
    for (int row = 0; row < rows && row < CCalendar::MAX_ROWS; ++row) {
        int form = RowForm(calendar, layout, row);
        if (two && row == calendar.GetFirstFormRows()) y = calendar.GetUpperBound();
        int day = g_maps.rowToDay[static_cast<size_t>(std::min(row, 7))];
        int h = heights->For(day);
        calendar.SetCellY(row, h);
        y += my;
        rowTop[row] = y;
        if (day != weeklay::OVERFLOW_DAY) {
            CRect& head = calendar.ColHead(row).Rect;
            int left = form == CCalendar::FirstCalendarForm() ? bg.left : bg.right - w;
            int top = block < h ? y + (h - block) / 2 : y;
            head.SetRect(left, top, left + w, top + colHeadH + 2 + headBorder);
            calendar.ColumnHeaderBorder().ShrinkRectByBorderWidth(head, dc);
            calendar.SetColHeadLen(DayNameLength(calendar, dc, head.Width(), calendar.ColumnHeaderTextStyle().Flag));
        }
        y += h;
    }

    // Cell rectangles.
    int colW = calendar.GetCellX(0);
    int lastFirstFormRow = (two ? calendar.GetFirstFormRows() : rows) - 1;
    POSITION pos = calendar.Cells().GetHeadPosition();
    while (pos) {
        CCalendarCell* cell = calendar.Cells().GetNext(pos);
        int row = cell->Row;
        if (row < 0 || row >= rows || row >= CCalendar::MAX_ROWS) continue;
        if (cell->Form == calendar.GetFormIndex()) cell->InitializeCellOccurrences(calendar);
        bool first = cell->Form == CCalendar::FirstCalendarForm();
        int left = bg.left + mx + (first ? w : 0);
        int bottom = row == rows - 1 || row == lastFirstFormRow ? calendar.GetLowerBound() - my
                                                                : rowTop[row] + calendar.GetCellY(row);
        cell->Rect.SetRect(left, rowTop[row], left + colW - 2 * mx, bottom);
        calendar.CellBorder().ShrinkRectByBorderWidth(cell->Rect, dc);
        int day = cell->IsOverflowCell ? weeklay::OVERFLOW_DAY : cell->Date.Weekday();
        bool weekend = day == 0 || day == 6;
        cell->WeekendMark = layout.DayWidthMode == weeklay::MODE_WEEKDAYS_TALL   ? weekend
                            : layout.DayWidthMode == weeklay::MODE_WEEKEND_TALL ? !weekend
                                                                                : FALSE;
        cell->OccurrenceColumns = calendar.GetNumberOfColumns(bg.Width(), cell->Rect.Width());
        cell->OccurrenceArea = cell->Rect;
        if (cell->IsOverflowCell) continue;

        // The date number below the day name in the row's header.
        CCalendarObj& date = calendar.HourHead(row);
        const CRect& head = calendar.ColHead(row).Rect;
        date.Rect.SetRect(head.left, head.bottom, head.right, rowTop[row] + calendar.GetCellY(row));
        date.Text.Format("%u", static_cast<unsigned>(cell->Date.Day));
        date.SizeToRectangle(calendar, dc, calendar.RowHeaderTextStyle());
    }
}

void DrawRowHeaders(CCalendar& calendar, CDC* dc, const TWLayout& layout) {
    calendar.CalendarBorder().Value11 = 1;
    calendar.CalendarBorder().DrawBorder(dc, calendar.BackgroundRect());
    const CTextStyle& style = calendar.ColumnHeaderTextStyle();
    for (int row = 0; row < calendar.GetRowCnt() && row < CCalendar::MAX_ROWS; ++row) {
        if (RowForm(calendar, layout, row) != calendar.GetFormIndex()) continue;
        CCalendarObj& head = calendar.ColHead(row);
        if (head.Rect.IsRectEmpty()) continue;
        CRect grown = head.Rect;
        calendar.RowHeaderBorder().ExpandToBorderLimits(grown, dc);
        if (!calendar.IsVisible(grown, dc)) continue;
        calendar.RowHeaderBorder().DrawBorder(dc, grown);
        int day = g_maps.rowToDay[static_cast<size_t>(std::min(row, 7))];
        head.Text = FetchDayOfWeekString(day, calendar.GetColHeadLen(), style.Flag);
        if (!head.Text.IsEmpty()) head.DisplayItem(calendar, dc, style);
    }
}

// The banners over a day stand at the top of its cell, one line each, and
// its occurrences below them; a banner the cell has no room for is marked
// overflowed, and so is the cell.
void DrawDayBanners(CCalendar& calendar, CDC* dc, POSITION pos, CCalendarCell& cell) {
    cell.OccurrenceArea = cell.Rect;
    if (calendar.Banners().IsEmpty()) return;
    TWBanner::CalculateHorzBanners(calendar, dc, pos, pos);
    long day = cell.Date.JulianDate();
    POSITION b = calendar.Banners().GetHeadPosition();
    while (b) {
        TWBanner* banner = calendar.Banners().GetNext(b);
        long first = banner->Date.JulianDate();
        if (day < first || day > first + banner->DaySpan - 1 || banner->Rect.bottom <= cell.Rect.bottom) continue;
        banner->Overflowed = TRUE;
        banner->Rect.SetRectEmpty();
        cell.Overflowed = TRUE;
    }
    TWBanner::OutputHorzBanners(calendar, dc, pos, pos);
    cell.OccurrenceArea.top = std::min(static_cast<int>(cell.Rect.bottom), TWBanner::GetBannerUpperLimit(calendar, &cell));
}

void DrawCells(CCalendar& calendar, CDC* dc, const TWLayout& layout) {
    CCalendarCell* overflow = OverflowCell(calendar);
    const CTextStyle& rowStyle = calendar.RowHeaderTextStyle();
    COLORREF oldColor = dc->SetTextColor(calendar.ColorOrBW(rowStyle.TextColor, dc->IsPrinting()));
    POSITION pos = calendar.Cells().GetHeadPosition();
    while (pos) {
        CCalendarCell* cell = calendar.Cells().GetNext(pos);
        if (cell->Form != calendar.GetFormIndex()) continue;
        cell->Drawn = calendar.GetRedoRects();
        if (cell->IsOverflowCell && !HasOverflowRow(layout)) continue;
        CRect grown = cell->Rect;
        calendar.CellBorder().ExpandToBorderLimits(grown, dc);
        if (cell->Rect.IsRectEmpty() || !calendar.IsVisible(grown, dc)) continue;
        cell->Drawn = TRUE;
        cell->DrawCell(calendar, dc, calendar.CellBorder());
        if (!cell->IsOverflowCell && cell->Row >= 0 && cell->Row < CCalendar::MAX_ROWS)
            calendar.HourHead(cell->Row).DisplayItem(calendar, dc, rowStyle);
    }
    // The day cells first: what they cannot show goes to the overflow cell.
    pos = calendar.Cells().GetHeadPosition();
    while (pos) {
        POSITION here = pos;
        CCalendarCell* cell = calendar.Cells().GetNext(pos);
        if (cell->Form != calendar.GetFormIndex() || !cell->Drawn || cell->IsOverflowCell || cell->Rect.IsRectEmpty())
            continue;
        DrawDayBanners(calendar, dc, here, *cell);
        cell->DisplayCellOccurrences(calendar, dc, HasOverflowRow(layout) ? overflow : NULL);
    }
    pos = calendar.Cells().GetHeadPosition();
    while (pos) {
        CCalendarCell* cell = calendar.Cells().GetNext(pos);
        if (cell->Form != calendar.GetFormIndex() || !cell->Drawn || cell->Rect.IsRectEmpty()) continue;
        if (cell->IsOverflowCell) cell->DisplayOverflowCellOccurrences(calendar, dc);
    }
    pos = calendar.Cells().GetHeadPosition();
    while (pos) {
        CCalendarCell* cell = calendar.Cells().GetNext(pos);
        if (cell->Form == calendar.GetFormIndex() && cell->Drawn && cell->Overflowed && !cell->Rect.IsRectEmpty())
            cell->DisplayOverflowSymbol(calendar, dc);
    }
    dc->SetTextColor(oldColor);
}

void DrawSmallCalendars(CCalendar& calendar, CDC* dc, const TWLayout& layout) {
    if (!layout.ShowSmallCalendars) return;
    if (HasTwoForms(layout) && calendar.GetFormIndex() != CCalendar::SecondCalendarForm()) return;
    if (!HasTwoForms(layout) && calendar.GetFormIndex() != CCalendar::FirstCalendarForm()) return;
    int count = calendar.GetSmallCalLeft();
    for (int i = 0; i < count; ++i) {
        if (!dc->IsPrinting() && !calendar.GetSmallCalendarBitmapBits(i)) {
            // Its cached picture is gone: place the calendars again.
            PlaceSmallCalendars(calendar, layout, false);
            count = calendar.GetSmallCalLeft();
            if (i >= count) break;
        }
        if (calendar.IsVisible(calendar.SmallCalendarRect(i), dc))
            DisplaySmallCalendar(calendar, dc, i, SmallCalendarMonth(calendar, i, count));
    }
}

}  // namespace

void BuildCalendarCellTable(CCalendar& calendar) {
    TWLayout* layout = calendar.GetLayout();
    if (!layout) return;
    bool overflowRow = HasOverflowRow(*layout);
    g_maps = weeklay::MakeRowMaps(calendar.GetWeekStartDay(), layout->DayWidthMode, overflowRow);
    calendar.SetRowCnt(g_maps.rows);
    calendar.SetColCnt(0);
    calendar.SetFirstFormRows(
        weeklay::FirstFormRows(layout->DayWidthMode, HasTwoForms(*layout), calendar.GetWeekStartDay(), overflowRow));

    calendar.RemoveAllOccurrences();
    calendar.RemoveAllBanners();
    calendar.Cells().DeleteAll();
    calendar.FirstOverflowCell = calendar.LastOverflowCell = NULL;

    long start = GetLayoutJulianStartDate(calendar);
    long end = GetLayoutJulianEndDate(calendar, layout, calendar.GetLayoutType());
    bool taken[8] = {};
    for (long day = start; day <= end; ++day) {
        TWDate date(day);
        int row = g_maps.dayToRow[static_cast<size_t>(date.Weekday())];
        // One week: a day whose row is already taken lies in the next week.
        if (row == weeklay::HIDDEN_DAY || taken[row]) continue;
        taken[row] = true;
        auto* cell = new CCalendarCell;
        cell->Date = date;
        cell->Row = static_cast<short>(row);
        cell->IsOverflowCell = FALSE;
        cell->Form = static_cast<short>(RowForm(calendar, *layout, row));
        calendar.Cells().AddTail(cell);
    }
    calendar.SetColCnt(1);
    if (overflowRow) {
        calendar.IncRowCnt();
        auto* cell = new CCalendarCell;
        cell->Row = static_cast<short>(g_maps.overflowRow);
        cell->IsOverflowCell = TRUE;
        // Drawn where it stands: alone on a one-form page, after the last
        // days on a two-form page.
        cell->Form = static_cast<short>(HasTwoForms(*layout) ? CCalendar::SecondCalendarForm()
                                                             : CCalendar::FirstCalendarForm());
        POSITION pos = calendar.Cells().AddTail(cell);
        calendar.FirstOverflowCell = calendar.LastOverflowCell = pos;
    }
    // The two forms of a split week are its pages.
    int forms = HasTwoForms(*layout) ? 2 : 1;
    calendar.SetTotalFormsCal(forms);
    calendar.SetTotalFormsReq(forms);
    calendar.SetRedoRects(TRUE);
}

void BuildCalendarOccurrenceTable(CCalendar& calendar) {
    calendar.RemoveAllOccurrences();
    calendar.RemoveAllBanners();
    POSITION pos = calendar.Cells().GetHeadPosition();
    while (pos) {
        CCalendarCell* cell = calendar.Cells().GetNext(pos);
        if (!cell->IsOverflowCell) FetchCellOccurrences(cell, calendar, 0);
    }
    TWBanner::SortBannerOccurrences(calendar);
}

BOOL OffCalendar(CCalendar& calendar, const TWDate& date) { return layouts::IsOffCalendar(calendar, date); }

void DrawCalendar(CCalendar& calendar, CDC* dc) {
    TWLayout* layout = calendar.GetLayout();
    if (!layout || !dc) return;
    if (dc->IsPrinting()) calendar.SetRedoRects(TRUE);
    if (calendar.GetRedoRects()) ComputeRects(calendar, dc, *layout);
    if (!calendar.IsNoDisplay()) {
        bool first = calendar.GetFormIndex() == CCalendar::FirstCalendarForm();
        if (first) layouts::DrawPageHeader(calendar, dc);
        DrawRowHeaders(calendar, dc, *layout);
        DrawCells(calendar, dc, *layout);
        DrawSmallCalendars(calendar, dc, *layout);
        if (first) DrawStockTextItem(calendar, dc, TEXTITEM_FOOTER);
    }
    calendar.SetRedoRects(FALSE);
}
