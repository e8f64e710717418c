// Small month calendars: the month's name and year, the weekday initials from
// the layout's week start, and the dates in a grid of 7 columns and 6 weeks.
#include <twengine/drawing.h>

#include <algorithm>

namespace {
const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char kInitials[7] = {'S', 'M', 'T', 'W', 'T', 'F', 'S'};
}  // namespace

TWDate SmallCalendarMonth(CCalendar& calendar, int index, int count) {
    TWDate start = GetLayoutStartDate(calendar);
    if (calendar.GetLayoutType() == LAYOUT_YEAR || count != 3) return start.AddMonths(index);
    return start.AddMonths(index - 1);
}

void DisplaySmallCalendar(CCalendar& calendar, CDC* dc, int index, const TWDate& month) {
    CRect rect = calendar.SmallCalendarRect(index);
    TWLayout* layout = calendar.GetLayout();
    if (rect.IsRectEmpty() || !layout) return;
    calendar.SetSmallCalendarPicture(index, TRUE);
    if (calendar.IsNoDisplay()) return;

    const CTextStyle& style = layout->TextStyles[TEXTSTYLE_SMALLCAL];
    style.Border.DrawBorder(dc, rect);
    CRect inner = rect;
    style.Border.ShrinkRectByBorderWidth(inner, dc);
    inner.DeflateRect(inner.Width() / 40, inner.Height() / 40);
    // Eight lines: the name, the initials and six weeks.
    int lineH = inner.Height() / 8;
    int colW = inner.Width() / 7;
    if (lineH <= 0 || colW <= 0) return;

    LOGFONT lf = style.Font;
    LOGFONT bold = lf;
    bold.lfWeight = FW_BOLD;
    // The font fits the line rather than the style's size: a month is as
    // large as the layout made its rectangle.
    int textH = lineH * 4 / 5;
    lf.lfHeight = bold.lfHeight = -textH;
    lf.lfWidth = bold.lfWidth = 0;
    CFont plainFont, boldFont;
    plainFont.CreateFontIndirect(&lf);
    boldFont.CreateFontIndirect(&bold);
    CFont* old = dc->SelectObject(&boldFont);
    COLORREF oldColor = dc->SetTextColor(calendar.ColorOrBW(style.TextColor, dc->IsPrinting()));
    int oldMode = dc->SetBkMode(TRANSPARENT);

    int gridLeft = inner.left + (inner.Width() - 7 * colW) / 2;
    CString title;
    int m = month.Month >= 1 && month.Month <= 12 ? month.Month : 1;
    title.Format("%s %d", kMonthNames[m - 1], month.Year);
    CRect line(inner.left, inner.top, inner.right, inner.top + lineH);
    dc->DrawText(title, &line, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

    int weekStart = calendar.GetWeekStartDay();
    for (int c = 0; c < 7; ++c) {
        CRect cellRect(gridLeft + c * colW, inner.top + lineH, gridLeft + (c + 1) * colW, inner.top + 2 * lineH);
        char initial[2] = {kInitials[(weekStart + c) % 7], 0};
        dc->DrawText(initial, 1, &cellRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // A hairline under the initials.
    CPen pen(PS_SOLID, std::max(1, dc->GetDeviceCaps(LOGPIXELSX) / 100), calendar.ColorOrBW(style.Border.FirstColor, dc->IsPrinting()));
    CPen* oldPen = dc->SelectObject(&pen);
    dc->MoveTo(gridLeft, inner.top + 2 * lineH);
    dc->LineTo(gridLeft + 7 * colW, inner.top + 2 * lineH);
    dc->SelectObject(oldPen);

    dc->SelectObject(&plainFont);
    TWDate first(month.Year, m, 1);
    int offset = (first.Weekday() - weekStart + 7) % 7;
    int days = TWDate::DaysInMonth(month.Year, m);
    for (int d = 1; d <= days; ++d) {
        int slot = offset + d - 1;
        int row = slot / 7, col = slot % 7;
        CRect cellRect(gridLeft + col * colW, inner.top + (2 + row) * lineH, gridLeft + (col + 1) * colW,
                       inner.top + (3 + row) * lineH);
        CString text;
        text.Format("%d", d);
        dc->DrawText(text, &cellRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
    dc->SelectObject(old);
}
