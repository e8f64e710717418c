// textlay.dll: the text page, the events of the layout's range as day
// entries in columns over as many forms as they need; and the overflow page
// of another calendar, the events that did not fit into its cells.
#include <layouts/contract.h>
#include <layouts/frame.h>

#include "overflow_page.h"

TW_LAYOUT_ORDINALS();

namespace {

void BuildCells(CCalendar& calendar) {
    if (calendar.IsAnOverflowCalendar()) {
        textlay::BuildOverflowCells(calendar);
        return;
    }
    // The occurrences of the cells about to go are dropped with them.
    calendar.RemoveAllOccurrences();
    layouts::BuildDayCells(calendar);
}

void FetchOccurrences(CCalendar& calendar) {
    calendar.RemoveAllBanners();
    if (calendar.IsAnOverflowCalendar()) {
        textlay::CollectOverflow(calendar);
    } else {
        POSITION pos = calendar.Cells().GetHeadPosition();
        while (pos) FetchCellOccurrences(calendar.Cells().GetNext(pos), calendar, 0);
    }
    TWBanner::SortBannerOccurrences(calendar);
}

}  // namespace

// The cells are built inside DrawCalendar.
void BuildCalendarCellTable(CCalendar& calendar) { calendar.SetRedoRects(TRUE); }

void BuildCalendarOccurrenceTable(CCalendar& calendar) { calendar.SetRedoRects(TRUE); }

BOOL OffCalendar(CCalendar& calendar, const TWDate& date) { return layouts::IsOffCalendar(calendar, date); }

void DrawCalendar(CCalendar& calendar, CDC* dc) {
    if (!calendar.GetLayout() || !dc) return;
    if (calendar.GetRedoRects()) {
        BuildCells(calendar);
        FetchOccurrences(calendar);
        layouts::LayOutPageTopAndBottom(calendar, dc, 0);
        layouts::StartTextPaging(calendar, dc, calendar.ViewRect().Width());
        calendar.SetRedoRects(FALSE);
    } else {
        layouts::LayOutRequestedForm(calendar, dc);
    }
    if (calendar.IsNoDisplay()) return;
    layouts::DrawPageHeader(calendar, dc);
    layouts::DrawTextForm(calendar, dc);
    DrawStockTextItem(calendar, dc, TEXTITEM_FOOTER);
}
