// Moving pixels between device-independent bitmap bits (BI_RGB, 1 to 32 bits,
// bottom-up or top-down) and RGB24 Cairo surfaces. Every access is checked
// against the sizes given, so a short buffer means fewer lines, never a stray read.
#pragma once

#include <wingdi.h>

#include <cairo.h>

#include <cstddef>
#include <cstdint>

namespace platform::gdi {

// Bytes in one scan line (rounded up to 4 bytes); 0 when the figures overflow.
size_t DibStride(long width, int bitCount);
bool DibBitCountSupported(int bitCount);
// Colour-table entries a DIB header implies (0 for 16, 24 and 32 bits).
int DibColorCount(const BITMAPINFOHEADER& header);

// Scan lines [start, start + lines) of the DIB (counted as the DIB stores them:
// from the bottom for a bottom-up DIB) go to or come from the surface rows
// they stand for. bits points at scan line start. Returns the lines moved.
int DibToSurface(const BITMAPINFOHEADER& header, const RGBQUAD* colors, int colorCount,
                 const uint8_t* bits, size_t size, cairo_surface_t* surface, int start, int lines);
int SurfaceToDib(cairo_surface_t* surface, const BITMAPINFOHEADER& header, const RGBQUAD* colors,
                 int colorCount, uint8_t* bits, size_t size, int start, int lines);

// The colour-table index nearest to a colour (squared distance, first wins).
int NearestColorIndex(const RGBQUAD* colors, int colorCount, uint8_t r, uint8_t g, uint8_t b);

}  // namespace platform::gdi
