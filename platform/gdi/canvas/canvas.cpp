#include "canvas.h"

#include <base/bytes.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace platform::gdi {

namespace {

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kIconDirSize = 6 + 16;  // the directory and its one entry

bool WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace

void Canvas::Rect(int x0, int y0, int x1, int y1, Rgb c)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Set(x, y, c);
}

void Canvas::Frame(int x0, int y0, int x1, int y1, int t, Rgb c)
{
    Rect(x0, y0, x1, y0 + t, c);
    Rect(x0, y1 - t, x1, y1, c);
    Rect(x0, y0, x0 + t, y1, c);
    Rect(x1 - t, y0, x1, y1, c);
}

void Canvas::Line(int x0, int y0, int x1, int y1, Rgb c)
{
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i)
        Set(x0 + (steps ? (x1 - x0) * i / steps : 0), y0 + (steps ? (y1 - y0) * i / steps : 0), c);
}

void Canvas::Disc(int cx, int cy, int r, Rgb c)
{
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (x * x + y * y <= r * r) Set(cx + x, cy + y, c);
}

void Canvas::Ring(int cx, int cy, int r, int t, Rgb c)
{
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x) {
            int d = x * x + y * y;
            if (d <= r * r && d >= (r - t) * (r - t)) Set(cx + x, cy + y, c);
        }
}

void Canvas::VerticalGradient(Rgb top, Rgb bottom)
{
    for (int y = 0; y < h_; ++y) {
        Rgb c{std::uint8_t(top.r + (bottom.r - top.r) * y / h_), std::uint8_t(top.g + (bottom.g - top.g) * y / h_),
              std::uint8_t(top.b + (bottom.b - top.b) * y / h_)};
        Rect(0, y, w_, y + 1, c);
    }
}

void Canvas::Draw(int x0, int y0, const std::vector<std::string>& rows, Rgb c)
{
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '#') Set(x0 + static_cast<int>(x), y0 + static_cast<int>(y), c);
}

Dib Canvas::ToDib(long pelsPerMeter) const
{
    Dib dib;
    dib.width = w_;
    dib.height = h_;
    dib.bitCount = 24;
    dib.xPelsPerMeter = dib.yPelsPerMeter = pelsPerMeter;
    const size_t stride = dib.Stride();
    dib.bits.assign(stride * size_t(h_), 0);
    for (int y = 0; y < h_; ++y) {
        uint8_t* row = dib.bits.data() + size_t(h_ - 1 - y) * stride;
        for (int x = 0; x < w_; ++x) {
            const Rgb c = Get(x, y);
            row[3 * x] = c.b;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.r;
        }
    }
    return dib;
}

bool Canvas::WriteBmp(const std::filesystem::path& file, long pelsPerMeter) const
{
    return WriteBmpFile(ToDib(pelsPerMeter), file);
}

bool Canvas::WriteIcon(const std::filesystem::path& file) const
{
    // The image's rows are not padded: icons are a multiple of 4 pixels wide.
    const uint32_t colorBytes = uint32_t(w_) * 3 * uint32_t(h_);
    const uint32_t maskStride = uint32_t((w_ + 31) / 32) * 4;
    const uint32_t imageBytes = kInfoHeaderSize + colorBytes + maskStride * uint32_t(h_);
    platform::base::ByteWriter<std::vector<uint8_t>> out;
    out.U16(0);  // reserved
    out.U16(1);  // an icon
    out.U16(1);  // one image
    out.U8(uint8_t(w_));
    out.U8(uint8_t(h_));
    out.U8(0);  // no palette
    out.U8(0);
    out.U16(1);  // planes
    out.U16(24);
    out.U32(imageBytes);
    out.U32(kIconDirSize);
    // The image's header counts the colour image and the mask: twice the height.
    out.U32(kInfoHeaderSize);
    out.U32(uint32_t(w_));
    out.U32(uint32_t(h_ * 2));
    out.U16(1);
    out.U16(24);
    for (int i = 0; i < 6; ++i) out.U32(0);
    for (int y = h_ - 1; y >= 0; --y)
        for (int x = 0; x < w_; ++x) {
            const Rgb c = Get(x, y);
            out.U8(c.b);
            out.U8(c.g);
            out.U8(c.r);
        }
    for (uint32_t i = 0; i < maskStride * uint32_t(h_); ++i) out.U8(0);
    return WriteFile(file, out.Data());
}

}  // namespace platform::gdi
