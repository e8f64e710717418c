// Canvas: a picture drawn pixel by pixel from simple shapes, as the programs
// that draw the product's own pictures at build time and the tests that need
// a picture file do, written as a 24-bit BMP file or a one-image icon.
#pragma once

#include <gdi/dib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::gdi {

struct Rgb {
    std::uint8_t r, g, b;
};

class Canvas {
public:
    Canvas(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

    int Width() const { return w_; }
    int Height() const { return h_; }
    // Pixels outside the canvas are left alone.
    void Set(int x, int y, Rgb c)
    {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y) * w_ + x] = c;
    }
    Rgb Get(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

    // [x0, x1) x [y0, y1).
    void Rect(int x0, int y0, int x1, int y1, Rgb c);
    // The edge of that rectangle, t pixels thick.
    void Frame(int x0, int y0, int x1, int y1, int t, Rgb c);
    void Frame(int x0, int y0, int x1, int y1, Rgb c) { Frame(x0, y0, x1, y1, 1, c); }
    void Line(int x0, int y0, int x1, int y1, Rgb c);
    void Disc(int cx, int cy, int r, Rgb c);
    // The outer t pixels of a disc.
    void Ring(int cx, int cy, int r, int t, Rgb c);
    // From top in the first row towards bottom in the last.
    void VerticalGradient(Rgb top, Rgb bottom);
    // A picture from rows of text: '#' is drawn in c, anything else left.
    void Draw(int x0, int y0, const std::vector<std::string>& rows, Rgb c);

    // A bottom-up 24-bit DIB of the canvas.
    Dib ToDib(long pelsPerMeter) const;
    bool WriteBmp(const std::filesystem::path& file, long pelsPerMeter) const;
    // An icon file of one 24-bit image with an all-opaque mask.
    bool WriteIcon(const std::filesystem::path& file) const;

private:
    int w_, h_;
    std::vector<Rgb> px_;  // top row first
};

}  // namespace platform::gdi
