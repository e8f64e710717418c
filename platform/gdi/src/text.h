// Text output shared by TextOut, ExtTextOut, TabbedTextOut and DrawText: all
// in device units, glyphs placed at the font's integer advances so that what
// is drawn is exactly what was measured.
#pragma once

#include "device_context.h"
#include "font.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform::gdi {

std::shared_ptr<const RealFont> FontFor(const DeviceContext& dc);

// Width in device units, with the DC's character extra.
int TextWidth(const DeviceContext& dc, const RealFont& font, std::string_view text);

struct TextPaint {
    const RECT* opaque = nullptr;       // filled with the background colour first
    const RECT* clip = nullptr;         // nothing drawn outside
    const std::vector<int>* dx = nullptr;  // device advances, one a character
    int underlineIndex = -1;            // a character to underline (a & prefix)
};

// Draws text with its cell's top-left corner at (left, top), in the text
// colour, on the background colour when the background mode is opaque.
void PaintText(DeviceContext& dc, const RealFont& font, int left, int top, std::string_view text,
               const TextPaint& paint);

}  // namespace platform::gdi
