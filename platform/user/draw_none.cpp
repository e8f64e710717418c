// Painter without GDI: measures only.
#include "draw.h"

#include <algorithm>

namespace platform::user {

Painter::Painter(HDC dc) : dc_(dc) {}
Painter::~Painter() = default;
void Painter::SetFont(HFONT) {}
void Painter::Fill(const RECT&, int) {}
void Painter::FillBrush(const RECT&, HBRUSH) {}
void Painter::Frame(const RECT&, int) {}
void Painter::DrawEdge(RECT, Edge) {}
void Painter::Line(int, int, int, int, int) {}
void Painter::FocusRect(const RECT&) {}
void Painter::Invert(const RECT&) {}
void Painter::GrayText(RECT, std::string_view, UINT) {}
void Painter::CheckBox(const RECT&, UINT, bool) {}
void Painter::RadioButton(const RECT&, UINT, bool) {}
void Painter::Arrow(const RECT&, int, bool) {}
void Painter::CaptionButton(const RECT&, CaptionGlyph, bool, bool) {}
void Painter::Bitmap(HBITMAP, int, int) {}
void Painter::Icon(HICON, int, int) {}
SIZE Painter::BitmapSize(HBITMAP) { return {0, 0}; }
COLORREF Painter::SetTextColor(int) { return 0; }
COLORREF Painter::SetBackColor(int) { return 0; }

SIZE Painter::Measure(std::string_view text)
{
    // MS Sans Serif 8: about five pixels a character, thirteen a line.
    return {static_cast<LONG>(text.size() * 5), 13};
}

int Painter::LineHeight() { return 13; }

int Painter::Text(RECT r, std::string_view text, UINT flags, int, bool, int) { return LineHeight(); }

HFONT DefaultGuiFont(bool) { return nullptr; }

}  // namespace platform::user
