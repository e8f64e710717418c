// The layout's range, the page top and bottom, stock text items, fonts and
// the small drawing helpers.
#include <twengine/drawing.h>

#include <memory>

TWDate GetLayoutStartDate(CCalendar& calendar) {
    TWLayout* layout = calendar.GetLayout();
    if (layout && !layout->StartDate.IsNull()) {
        TWDate d(layout->StartDate.JulianDate());
        return d;
    }
    TWDate key(calendar.GetKeyDate().JulianDate());
    if (key.IsNull()) key.SetDate(2000, 1, 1);
    if (calendar.GetLayoutType() == LAYOUT_YEAR) key.SetDate(key.Year, 1, 1);
    return key;
}

long GetLayoutJulianStartDate(CCalendar& calendar) { return GetLayoutStartDate(calendar).JulianDate(); }

long GetLayoutJulianEndDate(CCalendar& calendar, TWLayout* layout, int layoutType) {
    if (layout && !layout->EndDate.IsNull()) return layout->EndDate.JulianDate();
    TWDate start = GetLayoutStartDate(calendar);
    switch (layoutType) {
    case LAYOUT_YEAR: return TWDate(start.Year + 1, start.Month, start.Day).JulianDate() - 1;
    case LAYOUT_MULTIMONTH: return start.AddMonths(3).JulianDate() - 1;
    case LAYOUT_MULTIWEEK: return start.JulianDate() + 27;
    case LAYOUT_WEEK:
    case LAYOUT_WEEKSCHEDULE:
    case LAYOUT_WEEKVIEWER: return start.JulianDate() + 6;
    case LAYOUT_DAY:
    case LAYOUT_DAYVIEWER: return start.JulianDate();
    default: return start.AddMonths(1).JulianDate() - 1;
    }
}

namespace {

// A stock item's line height: its font's height and a quarter more.
int ItemLineHeight(CCalendar& calendar, const CTextStyle& style) {
    int h = calendar.ScaleFontHeight(style.Font.lfHeight);
    if (h < 0) h = -h;
    return h + h / 4;
}

int PageGap(CCalendar& calendar) { return calendar.ViewRect().Height() / 100; }

const CString& ItemText(CCalendar& calendar, int item) {
    static const CString none;
    TWLayout* layout = calendar.GetLayout();
    return layout ? layout->TextItems[item].Text : none;
}

}  // namespace

int ComputePageTopRects(CCalendar& calendar, CDC*, int smallCalendars) {
    CRect view = calendar.ViewRect();
    int y = view.top;
    for (int item : {TEXTITEM_TITLE, TEXTITEM_SUBTITLE}) {
        CRect& r = calendar.StockItemRect(item);
        if (ItemText(calendar, item).IsEmpty()) {
            r.SetRectEmpty();
            continue;
        }
        int h = ItemLineHeight(calendar, calendar.GetLayout()->TextItems[item].Style);
        r.SetRect(view.left, y, view.right, y + h);
        y += h;
    }
    if (smallCalendars > 0) {
        // The band the plug-ins place their small calendars in.
        int h = view.Height() / 10;
        int bandBottom = view.top + h / 10 + h;
        if (bandBottom > y) y = bandBottom;
    }
    return y == view.top ? y : y + PageGap(calendar);
}

void ComputePageBottomRects(CCalendar& calendar, CDC*) {
    CRect view = calendar.ViewRect();
    CRect& r = calendar.StockItemRect(TEXTITEM_FOOTER);
    if (ItemText(calendar, TEXTITEM_FOOTER).IsEmpty()) {
        r.SetRectEmpty();
        calendar.SetLowerBound(view.bottom);
        return;
    }
    int h = ItemLineHeight(calendar, calendar.GetLayout()->TextItems[TEXTITEM_FOOTER].Style);
    r.SetRect(view.left, view.bottom - h, view.right, view.bottom);
    calendar.SetLowerBound(r.top - PageGap(calendar));
}

void DisplayHeaderGraphics(CCalendar&, CDC*) {}

void DrawStockTextItem(CCalendar& calendar, CDC* dc, int item) {
    if (item < 0 || item >= TEXTITEM_COUNT || !calendar.GetLayout()) return;
    const CTextItem& ti = calendar.GetLayout()->TextItems[item];
    CRect r = calendar.StockItemRect(item);
    if (ti.Text.IsEmpty() || r.IsRectEmpty()) return;
    FitTextInRect(calendar, dc, ti.GetTextString(), r, ti.Style, ti.Style.Alignment);
    ti.Style.Border.DrawBorder(dc, r);
}

CFont* SelectStockFont(CCalendar& calendar, CDC* dc, const CTextStyle& style) {
    return dc->SelectObject(calendar.StockFont(style.Font));
}

void FitTextInRect(CCalendar& calendar, CDC* dc, const CString& text, const CRect& rect, const CTextStyle& style,
                   int alignment) {
    CFont* old = SelectStockFont(calendar, dc, style);
    COLORREF oldColor = dc->SetTextColor(calendar.ColorOrBW(style.TextColor, dc->IsPrinting()));
    int oldMode = dc->SetBkMode(TRANSPARENT);
    CString shown = text;
    if (style.Flag) shown.MakeUpper();
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    format |= alignment == TWALIGN_CENTER ? DT_CENTER : alignment == TWALIGN_RIGHT ? DT_RIGHT : DT_LEFT;
    CRect r = rect;
    dc->DrawText(shown, &r, format);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
    dc->SelectObject(old);
}

void DrawCalendarRect(CDC* dc, const CRect& rect, CPen* pen, CBrush* brush) {
    CPen* oldPen = pen ? dc->SelectObject(pen) : NULL;
    CBrush* oldBrush = brush ? dc->SelectObject(brush) : NULL;
    dc->Rectangle(&rect);
    if (oldBrush) dc->SelectObject(oldBrush);
    if (oldPen) dc->SelectObject(oldPen);
}

namespace {
// The shade patterns 2..7, 8 x 8, one byte a row, the high bit leftmost; a
// set bit is a line (horizontal, vertical, two diagonals, cross, diagonal
// cross).
const BYTE kShadePatterns[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}, {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0xFF}, {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
};
}  // namespace

CBrush* GetShadeBrush(int pattern, COLORREF color) {
    // Brushes kept to the end of the process, past the calendars that used
    // them: the solid one made again when the colour changes, the patterns
    // once (monochrome bitmaps: their lines take the DC's text colour, the
    // rest its background colour).
    static CBrush* brushes[8];
    static COLORREF solidColor;
    static CBitmap* bitmaps[8];
    if (pattern < 0 || pattern > 7) pattern = 1;
    CBrush*& b = brushes[pattern];
    if (pattern == 1 && b && solidColor != color) {
        delete b;
        b = nullptr;
    }
    if (!b) {
        b = new CBrush;
        if (pattern == 0) {
            b->CreateStockObject(NULL_BRUSH);
        } else if (pattern == 1) {
            b->CreateSolidBrush(color);
            solidColor = color;
        } else {
            // Word-aligned rows; 0 bits take the text colour.
            WORD rows[8];
            for (int y = 0; y < 8; ++y) rows[y] = static_cast<BYTE>(~kShadePatterns[pattern - 2][y]);
            bitmaps[pattern] = new CBitmap;
            bitmaps[pattern]->CreateBitmap(8, 8, 1, 1, rows);
            b->CreatePatternBrush(bitmaps[pattern]);
        }
    }
    return b;
}
