// The one block-transfer engine behind BitBlt, StretchBlt, PatBlt and the DIB
// functions that draw.
#pragma once

#include "device_context.h"

namespace platform::gdi {

struct BlitSource {
    cairo_surface_t* image = nullptr;  // RGB24 image
    RECT rect{};                       // in image pixels; reversed edges mirror
    bool mono = false;                 // a monochrome bitmap's pixels
    COLORREF bkColor = RGB(255, 255, 255);  // the source DC's background colour
};

// Transfers src (or only the pattern and destination) into the destination's
// device rectangle to (reversed edges mirror) with a ternary raster operation.
bool Blit(DeviceContext& dst, RECT to, BlitSource* src, DWORD rop);
// The source rectangle of a DC (logical x, y, w, h) as a blit source.
bool SourceFromDC(DeviceContext& src, int x, int y, int w, int h, BlitSource& out);

}  // namespace platform::gdi
