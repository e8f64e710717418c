// The text layout of day entries: a date line, then one line per event,
// flowing down GetColCnt() columns between the bounds, one form per call.
#include <twengine/drawing.h>

#include <algorithm>
#include <cstdlib>

namespace {

const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
const char* const kWeekdays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

enum { FORM_NO_ENTRY = -1 };

struct Metrics {
    int dateLine, eventLine, entryGap, colGap;
    CRect area;
};

Metrics Measure(CCalendar& calendar) {
    TWLayout& layout = *calendar.GetLayout();
    Metrics m;
    int dateH = std::abs(calendar.ScaleFontHeight(layout.TextStyles[TEXTSTYLE_DAYHEAD].Font.lfHeight));
    int textH = std::abs(calendar.ScaleFontHeight(layout.TextStyles[TEXTSTYLE_DATETIME].Font.lfHeight));
    m.dateLine = dateH + dateH / 3;
    m.eventLine = textH + textH / 4;
    m.entryGap = m.eventLine / 2;
    m.colGap = 2 * textH;
    CRect view = calendar.ViewRect();
    int left = view.left, right = view.right;
    if (calendar.GetLayoutType() == LAYOUT_YEAR) {
        // Between the months, with a gutter on either side.
        int gutter = view.Width() / 50;
        left = calendar.GetSmallCalLeft() + gutter;
        right = calendar.GetSmallCalRight() - gutter;
    }
    m.area.SetRect(left, calendar.GetUpperBound(), std::max(left, right), calendar.GetLowerBound());
    return m;
}

// The banners that start in the cell at pos.
template <class F>
void ForEachBannerOf(CCalendar& calendar, POSITION cellPos, F f) {
    POSITION pos = calendar.Banners().GetHeadPosition();
    while (pos) {
        TWBanner* b = calendar.Banners().GetNext(pos);
        if (b->StartCell == cellPos) f(b);
    }
}

int EntryLines(CCalendar& calendar, POSITION cellPos, const CCalendarCell& cell) {
    int n = cell.OccurrenceCount;
    ForEachBannerOf(calendar, cellPos, [&](TWBanner*) { ++n; });
    return n;
}

CString DateLine(const TWDate& date) {
    CString s;
    s.Format("%s, %s %d", kWeekdays[date.Weekday()], kMonths[(date.Month + 11) % 12], date.Day);
    return s;
}

CString EventLine(const CCellOccurrence& o, const TWBanner* banner) {
    const TWEvent& e = *o.Event;
    CString s;
    if (banner) {
        TWDate first(o.Date.JulianDate()), last(o.Date.JulianDate() + banner->DaySpan - 1);
        s.Format("%.3s %d - %.3s %d  ", kMonths[first.Month - 1], first.Day, kMonths[last.Month - 1], last.Day);
    } else if (e.IsTimed()) {
        s = TWTime::TimeToString(e.StartMinute);
        if (e.EndMinute != TWEvent::UNTIMED && e.EndMinute != e.StartMinute) s += " - " + TWTime::TimeToString(e.EndMinute);
        s += "  ";
    }
    return s + e.Text;
}

}  // namespace

int Text_GetNumberOfColumns(CCalendar& calendar, CDC*, int width) {
    if (!calendar.GetLayout()) return 1;
    int textH = std::abs(calendar.ScaleFontHeight(calendar.GetLayout()->TextStyles[TEXTSTYLE_DATETIME].Font.lfHeight));
    int minWidth = std::max(1, textH * 26);
    return std::clamp(width / minWidth, 1, 4);
}

void Text_ComputeCellRects(CCalendar& calendar, CDC*) {
    int form = calendar.GetTotalFormsCal() + 1;
    calendar.SetTotalFormsCal(form);
    if (!calendar.GetLayout()) {
        calendar.SetTotalFormsReq(form);
        return;
    }
    Metrics m = Measure(calendar);
    int cols = std::max(1, calendar.GetColCnt());
    int colW = (m.area.Width() - (cols - 1) * m.colGap) / cols;
    int col = 0;
    int y = m.area.top;
    bool full = false;
    TWCells& cells = calendar.Cells();
    POSITION pos = cells.GetHeadPosition();
    while (pos) {
        POSITION here = pos;
        CCalendarCell* cell = cells.GetNext(pos);
        if (cell->Form != 0) continue;
        int lines = EntryLines(calendar, here, *cell);
        if (lines == 0) {
            cell->Form = FORM_NO_ENTRY;
            continue;
        }
        if (full) break;
        int h = m.dateLine + lines * m.eventLine;
        while (y + h > m.area.bottom && y > m.area.top) {
            // The next column, or the next form.
            if (++col >= cols) break;
            y = m.area.top;
        }
        if (col >= cols) {
            full = true;
            break;
        }
        int left = m.area.left + col * (colW + m.colGap);
        int bottom = std::min(y + h, m.area.bottom);
        cell->Overflowed = y + h > m.area.bottom;
        cell->Rect.SetRect(left, y, left + colW, bottom);
        cell->OccurrenceArea.SetRect(left, y + m.dateLine, left + colW, bottom);
        cell->Form = static_cast<short>(form);
        y += h + m.entryGap;
    }
    if (!full) calendar.SetTotalFormsReq(form);
}

void Text_DrawCells(CCalendar& calendar, CDC* dc) {
    TWLayout* layout = calendar.GetLayout();
    if (!layout || calendar.IsNoDisplay()) return;
    Metrics m = Measure(calendar);
    const CTextStyle& dateStyle = layout->TextStyles[TEXTSTYLE_DAYHEAD];
    const CTextStyle& textStyle = layout->TextStyles[TEXTSTYLE_DATETIME];
    int indent = m.eventLine / 2;
    TWCells& cells = calendar.Cells();
    POSITION pos = cells.GetHeadPosition();
    while (pos) {
        POSITION here = pos;
        CCalendarCell* cell = cells.GetNext(pos);
        if (cell->Form != calendar.GetFormIndex() || cell->Rect.IsRectEmpty()) continue;
        cell->Drawn = TRUE;
        CRect line(cell->Rect.left, cell->Rect.top, cell->Rect.right, cell->Rect.top + m.dateLine);
        FitTextInRect(calendar, dc, DateLine(cell->Date), line, dateStyle, TWALIGN_LEFT);
        int y = line.bottom;
        auto drawLine = [&](const CCellOccurrence& o, const TWBanner* banner) {
            CRect r(cell->Rect.left + indent, y, cell->Rect.right, y + m.eventLine);
            y += m.eventLine;
            if (r.bottom > cell->Rect.bottom) return;
            const TWEvent& e = *o.Event;
            if (!e.Hidden && (e.DisplayFlags & TWEvent::FLAG_SHADE)) {
                COLORREF shade = calendar.ColorOrBW(e.ShadeColor, dc->IsPrinting());
                COLORREF oldText = dc->SetTextColor(shade);  // the patterns draw in it
                dc->FillRect(&r, GetShadeBrush(e.ShadePattern, shade));
                dc->SetTextColor(oldText);
            }
            if (!e.Hidden && (e.DisplayFlags & TWEvent::FLAG_FRAME)) {
                CBrush frame(calendar.ColorOrBW(layout->CellBorder.FirstColor, dc->IsPrinting()));
                dc->FrameRect(&r, &frame);
            }
            CRect text = r;
            text.left += indent / 2;
            FitTextInRect(calendar, dc, EventLine(o, banner), text, textStyle, TWALIGN_LEFT);
        };
        ForEachBannerOf(calendar, here, [&](TWBanner* b) { drawLine(*b, b); });
        cell->ForEachOccurrence(calendar.CellOccurrences(), [&](CCellOccurrence* o) { drawLine(*o, NULL); });
    }
}
