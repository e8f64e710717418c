// The painter over GDI: Windows 95's 3-D edges, check marks and text.
#include "draw.h"
#include "internal.h"

#include <gdi/gdi.h>
#include <wingdi.h>

#include <cstring>

namespace platform::user {

namespace {

COLORREF ColorOf(int color)
{
    if (color & kRgbFlag)
        return static_cast<COLORREF>(color & 0xFFFFFF);
    return GetSysColor(color);
}

cairo_surface_t* MeasureSurface()
{
    static cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    return s;
}

void Solid(HDC dc, const RECT& r, COLORREF c)
{
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

// One-pixel lines along the top and left (light) and bottom and right (dark).
void Bevel(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    Solid(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    Solid(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    Solid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    Solid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

RECT Inset(const RECT& r, int d) { return RECT{r.left + d, r.top + d, r.right - d, r.bottom - d}; }

}  // namespace

Painter::Painter(HDC dc) : dc_(dc)
{
    if (!dc_) {
        dc_ = gdi::CreateSurfaceDC(MeasureSurface());
        ownsDc_ = true;
    }
}

Painter::~Painter()
{
    if (fontSelected_)
        SelectObject(dc_, oldFont_);
    if (ownsDc_)
        DeleteDC(dc_);
}

void Painter::SetFont(HFONT font)
{
    HGDIOBJ old = SelectObject(dc_, font ? font : DefaultGuiFont());
    if (!fontSelected_) {
        oldFont_ = static_cast<HFONT>(old);
        fontSelected_ = true;
    }
}

void Painter::Fill(const RECT& r, int color)
{
    if (color & kRgbFlag)
        Solid(dc_, r, ColorOf(color));
    else
        FillRect(dc_, &r, GetSysColorBrush(color));
}

void Painter::FillBrush(const RECT& r, HBRUSH brush)
{
    if (brush)
        FillRect(dc_, &r, brush);
}

void Painter::Frame(const RECT& r, int color)
{
    Bevel(dc_, r, ColorOf(color), ColorOf(color));
}

void Painter::DrawEdge(RECT r, Edge kind)
{
    COLORREF light = GetSysColor(COLOR_3DLIGHT), highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
    switch (kind) {
    case Edge::Raised:
        Bevel(dc_, r, light, dark);
        Bevel(dc_, Inset(r, 1), highlight, shadow);
        break;
    case Edge::Sunken:
    case Edge::Field:
        Bevel(dc_, r, shadow, highlight);
        Bevel(dc_, Inset(r, 1), dark, light);
        break;
    case Edge::Pressed:
        Bevel(dc_, r, dark, highlight);
        Bevel(dc_, Inset(r, 1), shadow, light);
        break;
    case Edge::Etched:
        if (r.bottom - r.top <= 2) {
            Solid(dc_, RECT{r.left, r.top, r.right, r.top + 1}, shadow);
            Solid(dc_, RECT{r.left, r.top + 1, r.right, r.top + 2}, highlight);
        } else if (r.right - r.left <= 2) {
            Solid(dc_, RECT{r.left, r.top, r.left + 1, r.bottom}, shadow);
            Solid(dc_, RECT{r.left + 1, r.top, r.left + 2, r.bottom}, highlight);
        } else {
            Bevel(dc_, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, shadow, shadow);
            Bevel(dc_, RECT{r.left + 1, r.top + 1, r.right, r.bottom}, highlight, highlight);
            Bevel(dc_, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, shadow, shadow);
        }
        break;
    case Edge::ThinRaised: Bevel(dc_, r, highlight, shadow); break;
    case Edge::ThinSunken: Bevel(dc_, r, shadow, highlight); break;
    }
}

void Painter::Line(int x1, int y1, int x2, int y2, int color)
{
    HPEN pen = CreatePen(PS_SOLID, 1, ColorOf(color));
    HGDIOBJ old = SelectObject(dc_, pen);
    MoveToEx(dc_, x1, y1, nullptr);
    LineTo(dc_, x2, y2);
    SelectObject(dc_, old);
    DeleteObject(pen);
}

void Painter::FocusRect(const RECT& r) { DrawFocusRect(dc_, &r); }
void Painter::Invert(const RECT& r) { InvertRect(dc_, &r); }

int Painter::Text(RECT r, std::string_view text, UINT flags, int color, bool opaque, int background)
{
    COLORREF oldColor = 0, oldBack = 0;
    if (color >= 0)
        oldColor = ::SetTextColor(dc_, ColorOf(color));
    if (opaque && background >= 0) {
        Fill(r, background);
        oldBack = ::SetBkColor(dc_, ColorOf(background));
    }
    int oldMode = SetBkMode(dc_, TRANSPARENT);
    int h = DrawText(dc_, text.data(), static_cast<int>(text.size()), &r, flags);
    SetBkMode(dc_, oldMode);
    if (opaque && background >= 0)
        ::SetBkColor(dc_, oldBack);
    if (color >= 0)
        ::SetTextColor(dc_, oldColor);
    return h;
}

void Painter::GrayText(RECT r, std::string_view text, UINT flags)
{
    RECT shadow{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    Text(shadow, text, flags, kButtonHighlight);
    Text(r, text, flags, kButtonShadow);
}

SIZE Painter::Measure(std::string_view text)
{
    SIZE size{0, 0};
    GetTextExtentPoint32(dc_, text.data(), static_cast<int>(text.size()), &size);
    if (text.empty())
        size.cy = LineHeight();
    return size;
}

int Painter::LineHeight()
{
    TEXTMETRIC tm{};
    GetTextMetrics(dc_, &tm);
    return tm.tmHeight;
}

void Painter::CheckBox(const RECT& r, UINT state, bool disabled)
{
    bool pushed = state & BST_PUSHED;
    RECT inner = Inset(r, 2);
    Fill(inner, (disabled || pushed) ? kButtonFace : kWindow);
    DrawEdge(r, Edge::Sunken);
    if (state & (BST_CHECKED | BST_INDETERMINATE)) {
        int color = (disabled || (state & BST_INDETERMINATE)) ? kGrayText : kWindowText;
        // The Windows 95 tick: seven columns, three pixels high.
        int x = inner.left + 1, y = inner.top + 3;
        static const int rise[7] = {2, 3, 4, 3, 2, 1, 0};
        for (int i = 0; i < 7; ++i)
            Line(x + i, y + rise[i], x + i, y + rise[i] + 3, color);
    }
}

void Painter::RadioButton(const RECT& r, UINT state, bool disabled)
{
    HDC dc = dc_;
    auto disc = [&](const RECT& box, COLORREF c) {
        HBRUSH b = CreateSolidBrush(c);
        HPEN p = CreatePen(PS_SOLID, 1, c);
        HGDIOBJ ob = SelectObject(dc, b), op = SelectObject(dc, p);
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
        SelectObject(dc, ob);
        SelectObject(dc, op);
        DeleteObject(b);
        DeleteObject(p);
    };
    RECT box{r.left, r.top, r.left + 12, r.top + 12};
    disc(box, GetSysColor(COLOR_BTNSHADOW));
    disc(RECT{box.left + 1, box.top + 1, box.right, box.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
    disc(RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, GetSysColor(COLOR_3DDKSHADOW));
    disc(RECT{box.left + 2, box.top + 2, box.right - 1, box.bottom - 1}, GetSysColor(COLOR_3DLIGHT));
    disc(RECT{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2},
         GetSysColor((disabled || (state & BST_PUSHED)) ? COLOR_BTNFACE : COLOR_WINDOW));
    if (state & BST_CHECKED)
        disc(RECT{box.left + 4, box.top + 4, box.right - 4, box.bottom - 4},
             GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
}

void Painter::Arrow(const RECT& r, int direction, bool disabled)
{
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    int color = disabled ? kGrayText : kButtonText;
    for (int i = 0; i < 4; ++i) {
        switch (direction) {
        case 0: Line(cx - i, cy - 2 + i, cx + i + 1, cy - 2 + i, color); break;
        case 1: Line(cx - 3 + i, cy - 1 + i, cx + 4 - i, cy - 1 + i, color); break;
        case 2: Line(cx - 2 + i, cy - i, cx - 2 + i, cy + i + 1, color); break;
        default: Line(cx - 1 + i, cy - 3 + i, cx - 1 + i, cy + 4 - i, color); break;
        }
    }
}

void Painter::CaptionButton(const RECT& r, CaptionGlyph glyph, bool pressed, bool disabled)
{
    Fill(r, kButtonFace);
    DrawEdge(r, pressed ? Edge::Pressed : Edge::Raised);
    // The glyph moves a pixel down and right while the button is held; a
    // disabled one is embossed as gray text is.
    const int off = pressed ? 1 : 0;
    auto draw = [&](int dx, int dy, int color) {
        const int cx = (r.left + r.right) / 2 - 1 + off + dx, cy = (r.top + r.bottom) / 2 - 1 + off + dy;
        switch (glyph) {
        case CaptionGlyph::Close:
            for (int d = -3; d <= 3; ++d) {
                Line(cx + d, cy + d, cx + d + 2, cy + d, color);
                Line(cx + d, cy - d, cx + d + 2, cy - d, color);
            }
            break;
        case CaptionGlyph::Minimize:
            Fill(RECT{cx - 3, cy + 3, cx + 3, cy + 5}, color);
            break;
        case CaptionGlyph::Maximize:
            Frame(RECT{cx - 4, cy - 4, cx + 5, cy + 5}, color);
            Fill(RECT{cx - 4, cy - 3, cx + 5, cy - 2}, color);
            break;
        case CaptionGlyph::Restore:
            // Two windows, the front one lower left.
            Frame(RECT{cx - 2, cy - 5, cx + 5, cy + 1}, color);
            Fill(RECT{cx - 2, cy - 4, cx + 5, cy - 3}, color);
            Fill(RECT{cx - 4, cy - 1, cx + 3, cy + 5}, kButtonFace);
            Frame(RECT{cx - 4, cy - 1, cx + 3, cy + 5}, color);
            Fill(RECT{cx - 4, cy, cx + 3, cy + 1}, color);
            break;
        }
    };
    if (disabled) {
        draw(1, 1, kButtonHighlight);
        draw(0, 0, kGrayText);
    } else {
        draw(0, 0, kButtonText);
    }
}

SIZE Painter::BitmapSize(HBITMAP bitmap)
{
    BITMAP bm{};
    if (!bitmap || !GetObject(bitmap, sizeof bm, &bm))
        return {0, 0};
    return {bm.bmWidth, bm.bmHeight};
}

void Painter::Bitmap(HBITMAP bitmap, int x, int y)
{
    SIZE size = BitmapSize(bitmap);
    if (!size.cx)
        return;
    HDC memory = CreateCompatibleDC(dc_);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc_, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

void Painter::Icon(HICON icon, int x, int y) { DrawIconAt(*this, icon, x, y); }

COLORREF Painter::SetTextColor(int color) { return ::SetTextColor(dc_, ColorOf(color)); }
COLORREF Painter::SetBackColor(int color) { return ::SetBkColor(dc_, ColorOf(color)); }

HFONT DefaultGuiFont(bool bold)
{
    static HFONT normal = nullptr, heavy = nullptr;
    HFONT& f = bold ? heavy : normal;
    if (!f) {
        LOGFONT lf{};
        lf.lfHeight = -11;  // 8 points at 96 dpi
        lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
        std::strcpy(lf.lfFaceName, "MS Sans Serif");
        f = CreateFontIndirect(&lf);
    }
    return f;
}

}  // namespace platform::user
