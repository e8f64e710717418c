#include <twengine/styles.h>
#include <twengine/layout.h>

#include <cstring>

namespace {
// A line width in hundredths of an inch on the device, at least one unit.
int LineWidth(CDC* dc, int hundredths) {
    if (hundredths <= 0) hundredths = 1;
    int w = dc ? MulDiv(hundredths, dc->GetDeviceCaps(LOGPIXELSX), 100) : hundredths;
    return w > 0 ? w : 1;
}
}  // namespace

int CBorder::Size(CDC* dc) const {
    switch (Type) {
    case SINGLE: return LineWidth(dc, Value1);
    case DOUBLE: return 3 * LineWidth(dc, Value1);
    default: return 0;
    }
}

void CBorder::ShrinkRectByBorderWidth(CRect& rect, CDC* dc) const {
    int s = Size(dc);
    rect.DeflateRect(s, s);
}

void CBorder::ExpandToBorderLimits(CRect& rect, CDC* dc) const {
    int s = Size(dc);
    rect.InflateRect(s, s);
}

void CBorder::DrawBorder(CDC* dc, const CRect& rect) const {
    if (Type == NONE || rect.IsRectEmpty()) return;
    int w = LineWidth(dc, Value1);
    CPen pen(PS_INSIDEFRAME, w, FirstColor);
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(&rect);
    if (Type == DOUBLE) {
        CRect inner = rect;
        inner.DeflateRect(2 * w, 2 * w);
        if (!inner.IsRectEmpty()) dc->Rectangle(&inner);
    }
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

CTextStyle::CTextStyle() {
    std::memset(&Font, 0, sizeof Font);
    SetFont("Arial", 12);
}

void CTextStyle::SetFont(LPCSTR face, LONG height, LONG weight) {
    Font.lfHeight = -height;
    Font.lfWeight = weight;
    Font.lfCharSet = ANSI_CHARSET;
    Font.lfOutPrecision = OUT_TT_PRECIS;
    Font.lfQuality = PROOF_QUALITY;
    Font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strncpy(Font.lfFaceName, face, LF_FACESIZE - 1);
    Font.lfFaceName[LF_FACESIZE - 1] = '\0';
}

void AdjustLayoutFontsToForm(TWLayout* layout, const CPaperStock& form) {
    if (!layout) return;
    LONG from = layout->PaperStock.ViewHeight();
    LONG to = form.ViewHeight();
    if (from <= 0 || to <= 0 || from == to) return;
    auto scale = [&](CTextStyle& s) { s.Font.lfHeight = MulDiv(s.Font.lfHeight, to, from); };
    for (auto& item : layout->TextItems) scale(item.Style);
    for (auto& style : layout->TextStyles) scale(style);
}
