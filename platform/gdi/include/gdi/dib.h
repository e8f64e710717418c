// Device-independent bitmaps in memory and as BMP files (1, 4, 8, 16, 24 and
// 32 bits, bottom-up or top-down, BITMAPINFOHEADER or the old core header).
// The readers check every figure against the bytes they were given: a damaged
// file is an error, never a crash.
#pragma once

#include <wingdi.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::gdi {

struct Dib {
    int width = 0;
    int height = 0;  // always positive; topDown says how the rows are stored
    int bitCount = 24;
    bool topDown = false;
    LONG xPelsPerMeter = 3780, yPelsPerMeter = 3780;  // 96 dpi
    std::vector<RGBQUAD> colors;  // for 1, 4 and 8 bits
    std::vector<uint8_t> bits;    // scan lines as stored, each padded to 4 bytes

    BITMAPINFOHEADER Header() const;
    size_t Stride() const;
    // The pixel at (x, y) counted from the top-left, as a COLORREF.
    COLORREF Pixel(int x, int y) const;
};

// A BMP file (file header, info header, colours, bits).
std::optional<Dib> ReadBmp(std::span<const uint8_t> bytes, std::string* error = nullptr);
// A packed DIB (info header, colours, bits), as bitmap resources hold them.
std::optional<Dib> ParsePackedDib(std::span<const uint8_t> bytes, std::string* error = nullptr);
std::vector<uint8_t> WriteBmp(const Dib& dib);

std::optional<Dib> ReadBmpFile(const std::filesystem::path& file, std::string* error = nullptr);
bool WriteBmpFile(const Dib& dib, const std::filesystem::path& file);

// Between DIBs and GDI bitmaps.
HBITMAP CreateBitmapFromDib(const Dib& dib);
std::optional<Dib> DibFromBitmap(HBITMAP bitmap, int bitCount = 24);
// A bitmap resource's bytes (RT_BITMAP) as a bitmap; null when damaged.
HBITMAP LoadBitmapFromPackedDib(std::span<const uint8_t> bytes);

}  // namespace platform::gdi
