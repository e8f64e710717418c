// yearlay.dll: the year page. Twelve month calendars, beside the list of the
// year's events or over the full width without it.
#include <layouts/contract.h>
#include <layouts/frame.h>

#include "month_grid.h"

TW_LAYOUT_ORDINALS()

void BuildCalendarOccurrenceTable(CCalendar& calendar) { calendar.SetRedoRects(TRUE); }

// The cells are built inside DrawCalendar.
void BuildCalendarCellTable(CCalendar& calendar) { calendar.SetRedoRects(TRUE); }

BOOL OffCalendar(CCalendar& calendar, const TWDate& date) { return layouts::IsOffCalendar(calendar, date); }

void DrawCalendar(CCalendar& calendar, CDC* dc) {
    TWLayout* layout = calendar.GetLayout();
    if (!layout || !dc) return;
    bool full = layout->FullWidthMonths != 0;
    if (calendar.GetRedoRects()) {
        layouts::LayOutPageTopAndBottom(calendar, dc, 0);
        yearlay::ComputeMonthRects(calendar, true);
        layouts::BuildDayCells(calendar);
        if (calendar.Cells().IsEmpty() || full) {
            calendar.SetTotalFormsCal(1);
            calendar.SetTotalFormsReq(1);
        } else {
            calendar.RemoveAllBanners();
            FetchYearlyCellOccurrences(calendar, calendar.GetRowCnt());
            TWBanner::SortBannerOccurrences(calendar);
            layouts::StartTextPaging(calendar, dc, calendar.GetSmallCalRight() - calendar.GetSmallCalLeft());
        }
        calendar.SetRedoRects(FALSE);
    } else if (!full) {
        layouts::LayOutRequestedForm(calendar, dc);
    }

    if (calendar.IsNoDisplay()) return;
    layouts::DrawPageHeader(calendar, dc);
    if (!calendar.GetSmallCalendarBitmapBits(0)) yearlay::ComputeMonthRects(calendar, false);
    for (int i = 0; i < CCalendar::SMALL_CALENDARS; ++i) {
        if (calendar.IsVisible(calendar.SmallCalendarRect(i), dc))
            DisplaySmallCalendar(calendar, dc, i, SmallCalendarMonth(calendar, i, CCalendar::SMALL_CALENDARS));
    }
    if (!calendar.Cells().IsEmpty()) layouts::DrawTextForm(calendar, dc);
    DrawStockTextItem(calendar, dc, TEXTITEM_FOOTER);
}
