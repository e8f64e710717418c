// Drawing of cells, their occurrences, header objects and banners.
#include <twengine/drawing.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const char* const kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

int LineHeight(CCalendar& calendar) {
    int h = std::abs(calendar.ScaleFontHeight(calendar.DateTimeTextStyle().Font.lfHeight));
    return h + h / 5;
}

CString OccurrenceText(const TWEvent& e) {
    if (!e.IsTimed()) return e.Text;
    return TWTime::TimeToString(e.StartMinute) + " " + e.Text;
}

// The cells of a run, first to last in list order.
std::vector<CCalendarCell*> Run(CCalendar& calendar, POSITION first, POSITION last) {
    std::vector<CCalendarCell*> cells;
    POSITION pos = first;
    while (pos) {
        POSITION here = pos;
        cells.push_back(calendar.Cells().GetNext(pos));
        if (here == last) break;
    }
    return cells;
}

}  // namespace

void CCalendarObj::DisplayItem(CCalendar& calendar, CDC* dc, const CTextStyle& style) {
    if (Text.IsEmpty() || Rect.IsRectEmpty()) return;
    if (FitHeight != 0) {
        CTextStyle fitted = style;
        // FitHeight is in device units already; undo the view's scaling.
        fitted.Font.lfHeight = -MulDiv(static_cast<int>(FitHeight), calendar.GetLayout()->PaperStock.ViewHeight(),
                                       std::max(1, calendar.ViewRect().Height()));
        FitTextInRect(calendar, dc, Text, Rect, fitted, style.Alignment);
    } else {
        FitTextInRect(calendar, dc, Text, Rect, style, style.Alignment);
    }
    DisplaySelectionRect(dc, Rect, Selected);
}

void CCalendarObj::SizeToRectangle(CCalendar& calendar, CDC* dc, const CTextStyle& style) {
    FitHeight = 0;
    if (Text.IsEmpty() || Rect.IsRectEmpty()) return;
    LOGFONT lf = style.Font;
    for (int h = Rect.Height(); h > 1; --h) {
        lf.lfHeight = -h;
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* old = dc->SelectObject(&font);
        CSize size = dc->GetTextExtent(Text);
        dc->SelectObject(old);
        if (size.cx <= Rect.Width() && size.cy <= Rect.Height()) {
            FitHeight = h;
            return;
        }
    }
    FitHeight = 1;
}

void CCalendarCell::DrawCell(CCalendar&, CDC* dc, const CBorder& border) { border.DrawBorder(dc, Rect); }

namespace {

// Lines of occurrences down the columns of a cell's occurrence area.
class LineFlow {
public:
    LineFlow(CCalendar& calendar, const CCalendarCell& cell)
        : m_area(cell.OccurrenceArea.IsRectEmpty() ? cell.Rect : cell.OccurrenceArea),
          m_columns(std::max(1, cell.OccurrenceColumns)),
          m_colW(m_area.Width() / m_columns),
          m_lineH(LineHeight(calendar)),
          m_y(m_area.top) {}
    // The next line's rectangle; false when the area is full.
    bool Next(CRect& line) {
        if (m_y + m_lineH > m_area.bottom && m_col + 1 < m_columns) {
            ++m_col;
            m_y = m_area.top;
        }
        if (m_y + m_lineH > m_area.bottom || m_colW <= 0) return false;
        line.SetRect(m_area.left + m_col * m_colW, m_y, m_area.left + (m_col + 1) * m_colW, m_y + m_lineH);
        m_y += m_lineH;
        return true;
    }

private:
    CRect m_area;
    int m_columns, m_colW, m_lineH;
    int m_col = 0;
    int m_y;
};

void DrawOccurrenceLine(CCalendar& calendar, CDC* dc, const CCalendarCell& cell, const CCellOccurrence& o,
                        const CString& text, const CRect& line) {
    CTextStyle style = calendar.DateTimeTextStyle();
    // On a cell filled in a solid colour the text stands on that colour, else
    // on the white page.
    COLORREF ground = cell.FillMode == 2 && cell.ShadePattern == 1 ? cell.ShadeColor : RGB(255, 255, 255);
    style.TextColor = ReadableTextColor(CEventStyle::EventStyle(calendar, o.Event).Color, ground, style.TextColor);
    // On a cell filled in the event's own colour the text keeps the style's.
    if (cell.FillMode == 2 && style.TextColor == cell.ShadeColor) style.TextColor = calendar.DateTimeTextStyle().TextColor;
    // Clear of the line at the cell's left.
    CRect room = line;
    room.left = std::min(room.left + 2, static_cast<int>(room.right));
    FitTextInRect(calendar, dc, text, room, style, TWALIGN_LEFT);
}

}  // namespace

void CCalendarCell::DisplayCellOccurrences(CCalendar& calendar, CDC* dc, CCalendarCell* overflowCell) {
    LineFlow flow(calendar, *this);
    ForEachOccurrence(calendar.CellOccurrences(), [&](CCellOccurrence* o) {
        if (o->IsEventDeleted()) return;
        CRect line;
        if (!flow.Next(line)) {
            o->Overflowed = TRUE;
            o->InOverflowCell = overflowCell != NULL;
            o->Rect.SetRectEmpty();
            Overflowed = TRUE;
            return;
        }
        o->Overflowed = FALSE;
        o->Rect = line;
        if (calendar.IsNoDisplay()) return;
        DrawOccurrenceLine(calendar, dc, *this, *o, OccurrenceText(*o->Event), o->Rect);
        DisplaySelectionRect(dc, o->Rect, o->Selected);
    });
}

void CCalendarCell::DisplayOverflowCellOccurrences(CCalendar& calendar, CDC* dc) {
    if (IsUntimedCell()) {
        // A schedule's untimed cell lists the timed occurrences of its day that
        // did not fit their slots, once per event.
        DisplayScheduleOverflow(calendar, dc);
        return;
    }
    // The overflow cell of a week: the occurrences other cells gave it, each
    // with its day.
    LineFlow flow(calendar, *this);
    POSITION pos = calendar.CellOccurrences().GetHeadPosition();
    while (pos) {
        CCellOccurrence* o = calendar.CellOccurrences().GetNext(pos);
        if (!o->Overflowed || !o->InOverflowCell || o->IsEventDeleted()) continue;
        CRect line;
        if (!flow.Next(line)) {
            o->InOverflowCell = FALSE;
            Overflowed = TRUE;
            continue;
        }
        if (calendar.IsNoDisplay()) continue;
        CString day;
        day.Format("%.3s %d  ", kDayNames[o->Date.Weekday()], o->Date.Day);
        DrawOccurrenceLine(calendar, dc, *this, *o, day + OccurrenceText(*o->Event), line);
    }
}

void CCalendarCell::DisplayScheduleOverflow(CCalendar& calendar, CDC* dc) {
    CRect area = OccurrenceArea.IsRectEmpty() ? Rect : OccurrenceArea;
    int lineH = LineHeight(calendar);
    std::vector<const TWEvent*> shown, unshown;
    int y = area.top;
    POSITION pos = calendar.CellOccurrences().GetHeadPosition();
    while (pos) {
        CCellOccurrence* o = calendar.CellOccurrences().GetNext(pos);
        if (!o->InOverflowCell || !o->Overflowed || o->IsEventDeleted() || !o->Event->IsTimed() ||
            o->Date.JulianDate() != Date.JulianDate())
            continue;
        if (std::find(shown.begin(), shown.end(), o->Event) != shown.end()) continue;
        if (std::find(unshown.begin(), unshown.end(), o->Event) != unshown.end()) continue;
        if (y + lineH > area.bottom) {
            Overflowed = TRUE;
            unshown.push_back(o->Event);
            continue;
        }
        shown.push_back(o->Event);
        o->Rect2.SetRect(area.left, y, area.right, y + lineH);
        y += lineH;
        if (calendar.IsNoDisplay()) continue;
        DrawOccurrenceLine(calendar, dc, *this, *o, OccurrenceText(*o->Event), o->Rect2);
    }
    // What has no room here either is no longer this cell's: the overflow
    // page shows it.
    pos = calendar.CellOccurrences().GetHeadPosition();
    while (pos) {
        CCellOccurrence* o = calendar.CellOccurrences().GetNext(pos);
        if (o->InOverflowCell && o->Date.JulianDate() == Date.JulianDate() &&
            std::find(unshown.begin(), unshown.end(), o->Event) != unshown.end())
            o->InOverflowCell = FALSE;
    }
    if (!OccurrenceArea.IsRectEmpty()) OccurrenceArea.top = std::min(y, static_cast<int>(OccurrenceArea.bottom));
}

void CCalendarCell::DisplayOverflowSymbol(CCalendar& calendar, CDC* dc) {
    // Small enough to stay clear of the text lines above it in a large cell.
    int s = std::clamp(std::min(Rect.Width(), Rect.Height()) / 6, 4, std::max(4, LineHeight(calendar) * 2 / 3));
    POINT triangle[3] = {{Rect.right - 2, Rect.bottom - 2 - s}, {Rect.right - 2, Rect.bottom - 2},
                         {Rect.right - 2 - s, Rect.bottom - 2}};
    COLORREF color = calendar.ColorOrBW(calendar.CellBorder().FirstColor, dc->IsPrinting());
    CBrush brush(color);
    CPen pen(PS_SOLID, 1, color);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->Polygon(triangle, 3);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void CCalendarCell::HighlightKeyDateCell(CCalendar& calendar, CDC* dc) {
    if (!calendar.IsKeyDateHighlighted() || Date.IsNull()) return;
    if (Date.JulianDate() != calendar.GetKeyDate().JulianDate()) return;
    CBrush brush(calendar.ColorOrBW(calendar.CellBorder().SecondColor, dc->IsPrinting()));
    CRect r = Rect;
    dc->FrameRect(&r, &brush);
    r.DeflateRect(1, 1);
    dc->FrameRect(&r, &brush);
}

int CCalendar::GetNumberOfColumns(int backgroundWidth, int cellWidth) const {
    if (backgroundWidth <= 0) return 1;
    return std::clamp(cellWidth * 3 / backgroundWidth, 1, 3);
}

CSize GetLogFontExtents(CCalendar& calendar, CDC* dc, const LOGFONT& font, const CString& text) {
    CFont* old = dc->SelectObject(calendar.StockFont(font));
    CSize size = dc->GetTextExtent(text);
    dc->SelectObject(old);
    return size;
}

CString FetchDayOfWeekString(int day, int length, BOOL flag) {
    CString name = kDayNames[((day % 7) + 7) % 7];
    if (length < 99) name = name.Left(std::max(0, length));
    if (flag) name.MakeUpper();
    return name;
}

void DisplaySelectionRect(CDC* dc, const CRect& rect, BOOL selected) {
    if (selected && !rect.IsRectEmpty()) dc->DrawFocusRect(&rect);
}

void GridToDoArea(CCalendar& calendar, CDC* dc, const CRect& rect, COLORREF color) {
    int step = std::max(4, LineHeight(calendar) * 3 / 2);
    CPen pen(PS_DOT, 1, calendar.ColorOrBW(color, dc->IsPrinting()));
    CPen* old = dc->SelectObject(&pen);
    for (int y = rect.top + step; y < rect.bottom; y += step) {
        dc->MoveTo(rect.left + 2, y);
        dc->LineTo(rect.right - 2, y);
    }
    dc->SelectObject(old);
}

namespace {
// Relative luminance of a colour, as the usual contrast ratio defines it.
double Luminance(COLORREF color) {
    auto channel = [](int value) {
        double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(color)) + 0.7152 * channel(GetGValue(color)) + 0.0722 * channel(GetBValue(color));
}
}  // namespace

COLORREF ReadableTextColor(COLORREF color, COLORREF ground, COLORREF fallback) {
    double a = Luminance(color), b = Luminance(ground);
    double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    return ratio < 3.0 ? fallback : color;
}

CEventStyle CEventStyle::EventStyle(CCalendar&, const TWEvent* event) {
    CEventStyle style;
    if (event && (event->DisplayFlags & TWEvent::FLAG_SHADE)) style.Color = event->ShadeColor;
    return style;
}

void TWBanner::CalculateHorzBanners(CCalendar& calendar, CDC*, POSITION firstCell, POSITION lastCell) {
    std::vector<CCalendarCell*> cells = Run(calendar, firstCell, lastCell);
    int lineH = LineHeight(calendar);
    std::vector<int> used(cells.size(), 0);  // banner lines taken over each cell
    POSITION pos = calendar.Banners().GetHeadPosition();
    while (pos) {
        TWBanner* b = calendar.Banners().GetNext(pos);
        long first = b->Date.JulianDate(), last = first + b->DaySpan - 1;
        int from = -1, to = -1;
        for (size_t i = 0; i < cells.size(); ++i) {
            long d = cells[i]->Date.JulianDate();
            if (!cells[i]->Date.IsNull() && d >= first && d <= last) {
                if (from < 0) from = static_cast<int>(i);
                to = static_cast<int>(i);
            }
        }
        if (from < 0) {
            // Not over this run (another form's days): nothing of it is
            // drawn with this run.
            b->Rect.SetRectEmpty();
            continue;
        }
        int level = *std::max_element(used.begin() + from, used.begin() + to + 1);
        for (int i = from; i <= to; ++i) used[static_cast<size_t>(i)] = level + 1;
        const CRect& a = cells[static_cast<size_t>(from)]->OccurrenceArea.IsRectEmpty() ? cells[static_cast<size_t>(from)]->Rect
                                                                                          : cells[static_cast<size_t>(from)]->OccurrenceArea;
        const CRect& z = cells[static_cast<size_t>(to)]->OccurrenceArea.IsRectEmpty() ? cells[static_cast<size_t>(to)]->Rect
                                                                                        : cells[static_cast<size_t>(to)]->OccurrenceArea;
        b->Rect.SetRect(a.left + 1, a.top + level * lineH, z.right - 1, a.top + (level + 1) * lineH);
        b->FirstCol = cells[static_cast<size_t>(from)]->Column;
        b->LastCol = cells[static_cast<size_t>(to)]->Column;
    }
}

void TWBanner::OutputHorzBanners(CCalendar& calendar, CDC* dc, POSITION firstCell, POSITION lastCell) {
    if (calendar.IsNoDisplay()) return;
    std::vector<CCalendarCell*> cells = Run(calendar, firstCell, lastCell);
    POSITION pos = calendar.Banners().GetHeadPosition();
    while (pos) {
        TWBanner* b = calendar.Banners().GetNext(pos);
        if (b->Rect.IsRectEmpty() || b->IsEventDeleted()) continue;
        bool inRun = std::any_of(cells.begin(), cells.end(), [&](const CCalendarCell* c) {
            return b->Rect.left < c->Rect.right && b->Rect.right > c->Rect.left && b->Rect.top >= c->Rect.top &&
                   b->Rect.bottom <= c->Rect.bottom;
        });
        if (!inRun) continue;
        COLORREF color = calendar.ColorOrBW(CEventStyle::EventStyle(calendar, b->Event).Color, dc->IsPrinting());
        // The bar hides the lines of the cells it crosses, so that its text
        // is not struck through.
        COLORREF white = RGB(255, 255, 255);
        CBrush ground(white);
        dc->FillRect(&b->Rect, &ground);
        CBrush frame(color);
        dc->FrameRect(&b->Rect, &frame);
        CRect text = b->Rect;
        text.DeflateRect(2, 0);
        CTextStyle style = calendar.DateTimeTextStyle();
        style.TextColor = ReadableTextColor(color, white, style.TextColor);
        FitTextInRect(calendar, dc, b->Event->Text, text, style, TWALIGN_CENTER);
    }
}

int TWBanner::GetBannerUpperLimit(CCalendar& calendar, const CCalendarCell* cell) {
    const CRect& area = cell->OccurrenceArea.IsRectEmpty() ? cell->Rect : cell->OccurrenceArea;
    int limit = area.top;
    POSITION pos = calendar.Banners().GetHeadPosition();
    while (pos) {
        const TWBanner* b = calendar.Banners().GetNext(pos);
        if (!b->Rect.IsRectEmpty() && b->Rect.left < area.right && b->Rect.right > area.left &&
            b->Rect.top >= area.top && b->Rect.top < area.bottom)
            limit = std::max(limit, static_cast<int>(b->Rect.bottom));
    }
    return limit;
}
