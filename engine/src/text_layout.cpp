// The text layout of day entries: a date line, then one line per event,
// flowing down GetColCnt() columns between the bounds, one form per call.
#include <twengine/drawing.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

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
    auto nextColumn = [&] {
        y = m.area.top;
        full = ++col >= cols;
    };
    TWCells& cells = calendar.Cells();
    POSITION pos = cells.GetHeadPosition();
    if (form == 1) {
        // The first form starts the layout afresh.
        while (pos) {
            CCalendarCell* cell = cells.GetNext(pos);
            cell->Form = 0;
            cell->TextParts.clear();
        }
        pos = cells.GetHeadPosition();
    }
    while (pos && !full) {
        POSITION here = pos;
        CCalendarCell* cell = cells.GetNext(pos);
        if (cell->Form == FORM_NO_ENTRY) continue;
        int lines = EntryLines(calendar, here, *cell);
        if (lines == 0) {
            cell->Form = FORM_NO_ENTRY;
            continue;
        }
        int placed = 0;
        for (const CCalendarCell::TextPart& part : cell->TextParts) placed += part.Lines;
        while (placed < lines && !full) {
            int rest = lines - placed;
            int room = (m.area.bottom - y - m.dateLine) / std::max(1, m.eventLine);
            int column = (m.area.Height() - m.dateLine) / std::max(1, m.eventLine);
            // What would fit a fresh column moves there whole; what is longer
            // than a column fills the rest of this one and goes on in the next.
            bool moveOn = y > m.area.top && (room < 1 || (rest > room && rest <= column));
            if (moveOn) {
                nextColumn();
                continue;
            }
            int n = std::min(rest, std::max(1, room));
            int left = m.area.left + col * (colW + m.colGap);
            int bottom = std::min(y + m.dateLine + n * m.eventLine, static_cast<int>(m.area.bottom));
            CCalendarCell::TextPart part;
            part.Form = static_cast<short>(form);
            part.Rect.SetRect(left, y, left + colW, bottom);
            part.FirstLine = placed;
            part.Lines = n;
            if (cell->TextParts.empty()) {
                cell->Form = part.Form;
                cell->Rect = part.Rect;
                cell->OccurrenceArea.SetRect(left, y + m.dateLine, left + colW, bottom);
            }
            cell->TextParts.push_back(part);
            cell->Overflowed = FALSE;
            placed += n;
            y = bottom + m.entryGap;
            if (placed < lines) nextColumn();
        }
    }
    // A full form leaves an entry with lines still to place.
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
        if (cell->Form == FORM_NO_ENTRY) continue;
        // The entry's event lines: the banners that start on the day, then
        // its occurrences.
        std::vector<std::pair<const CCellOccurrence*, const TWBanner*>> entry;
        bool onForm = false;
        for (const CCalendarCell::TextPart& part : cell->TextParts) onForm = onForm || part.Form == calendar.GetFormIndex();
        if (!onForm) continue;
        ForEachBannerOf(calendar, here, [&](TWBanner* b) { entry.emplace_back(b, b); });
        cell->ForEachOccurrence(calendar.CellOccurrences(), [&](CCellOccurrence* o) { entry.emplace_back(o, nullptr); });
        cell->Drawn = TRUE;
        for (const CCalendarCell::TextPart& part : cell->TextParts) {
            if (part.Form != calendar.GetFormIndex() || part.Rect.IsRectEmpty()) continue;
            CRect line(part.Rect.left, part.Rect.top, part.Rect.right, part.Rect.top + m.dateLine);
            CString date = DateLine(cell->Date);
            if (part.FirstLine > 0) date += " (continued)";
            FitTextInRect(calendar, dc, date, line, dateStyle, TWALIGN_LEFT);
            int y = line.bottom;
            for (int i = part.FirstLine; i < part.FirstLine + part.Lines && i < static_cast<int>(entry.size()); ++i) {
                const CCellOccurrence& o = *entry[static_cast<size_t>(i)].first;
                const TWBanner* banner = entry[static_cast<size_t>(i)].second;
                CRect r(part.Rect.left + indent, y, part.Rect.right, y + m.eventLine);
                y += m.eventLine;
                const TWEvent& e = *o.Event;
                CTextStyle style = textStyle;
                if (!e.Hidden && (e.DisplayFlags & TWEvent::FLAG_SHADE)) {
                    COLORREF shade = calendar.ColorOrBW(e.ShadeColor, dc->IsPrinting());
                    COLORREF oldText = dc->SetTextColor(shade);  // the patterns draw in it
                    dc->FillRect(&r, GetShadeBrush(e.ShadePattern, shade));
                    dc->SetTextColor(oldText);
                    // Text on a solid shade keeps a colour that can be read on it.
                    if (e.ShadePattern == 1) {
                        COLORREF other = ReadableTextColor(RGB(0, 0, 0), shade, RGB(255, 255, 255));
                        style.TextColor = ReadableTextColor(style.TextColor, shade, other);
                    }
                }
                if (!e.Hidden && (e.DisplayFlags & TWEvent::FLAG_FRAME)) {
                    CBrush frame(calendar.ColorOrBW(layout->CellBorder.FirstColor, dc->IsPrinting()));
                    dc->FrameRect(&r, &frame);
                }
                CRect text = r;
                text.left += indent / 2;
                FitTextInRect(calendar, dc, EventLine(o, banner), text, style, TWALIGN_LEFT);
            }
        }
    }
}
