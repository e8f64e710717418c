#include <layouts/frame.h>

#include <cstdlib>

namespace layouts {

BOOL IsOffCalendar(CCalendar& calendar, const TWDate& date) {
    long start = GetLayoutJulianStartDate(calendar);
    long end = GetLayoutJulianEndDate(calendar, calendar.GetLayout(), calendar.GetLayoutType());
    long day = date.JulianDate();
    return day < start || day > end;
}

void LayOutPageTopAndBottom(CCalendar& calendar, CDC* dc, int smallCalendars) {
    calendar.SetUpperBound(ComputePageTopRects(calendar, dc, smallCalendars));
    ComputePageBottomRects(calendar, dc);
}

void DrawPageHeader(CCalendar& calendar, CDC* dc) {
    if (!calendar.IsNoPictures()) DisplayHeaderGraphics(calendar, dc);
    DrawStockTextItem(calendar, dc, TEXTITEM_TITLE);
    DrawStockTextItem(calendar, dc, TEXTITEM_SUBTITLE);
}

void BuildDayCells(CCalendar& calendar) {
    TWDate start = GetLayoutStartDate(calendar);
    long end = GetLayoutJulianEndDate(calendar, calendar.GetLayout(), calendar.GetLayoutType());
    int rows = static_cast<int>(std::labs(end - start.JulianDate()) + 1);
    calendar.SetRowCnt(rows);
    calendar.Cells().DeleteAll();
    for (int i = 0; i < rows; ++i) {
        auto* cell = new CCalendarCell;
        calendar.Cells().AddTail(cell);
        cell->Column = static_cast<short>(i);
        cell->Date.SetDate(start.JulianDate() + i);
    }
    calendar.SetLastDate(TWDate(end));
}

void StartTextPaging(CCalendar& calendar, CDC* dc, int textWidth) {
    calendar.SetColCnt(Text_GetNumberOfColumns(calendar, dc, textWidth));
    calendar.SetTotalFormsCal(0);
    calendar.SetTotalFormsReq(9999);
    Text_ComputeCellRects(calendar, dc);
}

void LayOutRequestedForm(CCalendar& calendar, CDC* dc) {
    if (calendar.GetTotalFormsCal() < calendar.GetFormIndex() &&
        calendar.GetTotalFormsCal() < calendar.GetTotalFormsReq()) {
        Text_ComputeCellRects(calendar, dc);
        calendar.SetFormIndex(calendar.GetTotalFormsCal());
    }
}

void DrawTextForm(CCalendar& calendar, CDC* dc) {
    bool facing = calendar.IsFacingPagePicture() != FALSE;
    if (facing) calendar.SetFormIndex(calendar.GetFormIndex() - 1);
    Text_DrawCells(calendar, dc);
    if (facing) calendar.SetFormIndex(calendar.GetFormIndex() + 1);
}

}  // namespace layouts
