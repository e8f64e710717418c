// Draws the notes program's pictures at build time: the button strips of the
// main tool bar (bitmap 1) and of the in-place Editing bar (bitmap 3), and the
// program icon, all from simple shapes, so that every picture is our own.
//   make_toolbars OUTDIR
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

const Rgb kFace{192, 192, 192}, kBlack{0, 0, 0}, kWhite{255, 255, 255}, kGrey{128, 128, 128}, kNavy{0, 0, 128},
    kYellow{255, 255, 0}, kOlive{128, 128, 0}, kBlue{0, 0, 255}, kTeal{0, 128, 128};

class Canvas {
public:
    Canvas(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}
    void Set(int x, int y, Rgb c)
    {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y) * w_ + x] = c;
    }
    void Rect(int x0, int y0, int x1, int y1, Rgb c)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Set(x, y, c);
    }
    void Frame(int x0, int y0, int x1, int y1, Rgb c)
    {
        Rect(x0, y0, x1, y0 + 1, c);
        Rect(x0, y1 - 1, x1, y1, c);
        Rect(x0, y0, x0 + 1, y1, c);
        Rect(x1 - 1, y0, x1, y1, c);
    }
    void Line(int x0, int y0, int x1, int y1, Rgb c)
    {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i)
            Set(x0 + (steps ? (x1 - x0) * i / steps : 0), y0 + (steps ? (y1 - y0) * i / steps : 0), c);
    }
    // A sheet of paper with a folded top-right corner.
    void Page(int x0, int y0, int x1, int y1)
    {
        Rect(x0, y0, x1, y1, kWhite);
        Frame(x0, y0, x1, y1, kBlack);
        for (int i = 0; i < 3; ++i) {
            Rect(x1 - 3 + i, y0, x1, y0 + 1 + i, kFace);
            Set(x1 - 4 + i, y0 + i, kBlack);
        }
        Line(x1 - 4, y0, x1 - 4, y0 + 3, kBlack);
        Line(x1 - 4, y0 + 3, x1 - 1, y0 + 3, kBlack);
    }
    bool WriteBmp(const std::string& file) const;
    bool WriteIcon(const std::string& file) const;

private:
    Rgb Get(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
    int w_, h_;
    std::vector<Rgb> px_;
};

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

bool Write(const std::string& file, const std::vector<std::uint8_t>& out)
{
    std::ofstream f(file, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

// The 40-byte header of a bottom-up 24-bit DIB.
void PutInfoHeader(std::vector<std::uint8_t>& out, int w, int h, std::uint32_t pixels)
{
    PutLe(out, 40, 4);
    PutLe(out, static_cast<std::uint32_t>(w), 4);
    PutLe(out, static_cast<std::uint32_t>(h), 4);
    PutLe(out, 1, 2);
    PutLe(out, 24, 2);
    PutLe(out, 0, 4);
    PutLe(out, pixels, 4);
    for (int i = 0; i < 4; ++i) PutLe(out, 0, 4);
}

bool Canvas::WriteBmp(const std::string& file) const
{
    const int stride = (w_ * 3 + 3) & ~3;
    const auto pixels = static_cast<std::uint32_t>(stride * h_);
    std::vector<std::uint8_t> out{'B', 'M'};
    PutLe(out, 54 + pixels, 4);
    PutLe(out, 0, 4);
    PutLe(out, 54, 4);
    PutInfoHeader(out, w_, h_, pixels);
    for (int y = h_ - 1; y >= 0; --y) {
        for (int x = 0; x < w_; ++x) {
            const Rgb c = Get(x, y);
            out.insert(out.end(), {c.b, c.g, c.r});
        }
        for (int pad = w_ * 3; pad < stride; ++pad) out.push_back(0);
    }
    return Write(file, out);
}

bool Canvas::WriteIcon(const std::string& file) const
{
    // One 24-bit image with an all-opaque mask (32 pixels wide: no padding).
    const int maskStride = ((w_ + 31) / 32) * 4;
    const auto imageBytes = static_cast<std::uint32_t>(40 + w_ * 3 * h_ + maskStride * h_);
    std::vector<std::uint8_t> out;
    PutLe(out, 0, 2);
    PutLe(out, 1, 2);
    PutLe(out, 1, 2);
    out.insert(out.end(), {static_cast<std::uint8_t>(w_), static_cast<std::uint8_t>(h_), 0, 0});
    PutLe(out, 1, 2);
    PutLe(out, 24, 2);
    PutLe(out, imageBytes, 4);
    PutLe(out, 22, 4);
    PutInfoHeader(out, w_, h_ * 2, 0);
    for (int y = h_ - 1; y >= 0; --y)
        for (int x = 0; x < w_; ++x) {
            const Rgb c = Get(x, y);
            out.insert(out.end(), {c.b, c.g, c.r});
        }
    out.insert(out.end(), static_cast<size_t>(maskStride * h_), 0);
    return Write(file, out);
}

// Each picture is drawn into its 16 x 15 cell of a strip.
using Picture = std::function<void(Canvas&, int)>;

void New(Canvas& c, int x) { c.Page(x + 3, 1, x + 13, 14); }

void Open(Canvas& c, int x)
{
    c.Rect(x + 1, 4, x + 14, 13, kOlive);
    c.Frame(x + 1, 4, x + 14, 13, kBlack);
    c.Rect(x + 2, 3, x + 7, 4, kOlive);
    c.Line(x + 2, 2, x + 6, 2, kBlack);
    // The open front of the folder.
    c.Rect(x + 3, 7, x + 15, 13, kYellow);
    c.Line(x + 3, 7, x + 15, 7, kBlack);
    c.Line(x + 3, 7, x + 1, 12, kBlack);
}

void Save(Canvas& c, int x)
{
    c.Rect(x + 2, 1, x + 15, 14, kOlive);
    c.Frame(x + 2, 1, x + 15, 14, kBlack);
    c.Rect(x + 4, 2, x + 13, 7, kWhite);
    c.Rect(x + 5, 9, x + 12, 14, kGrey);
    c.Rect(x + 9, 10, x + 11, 13, kBlack);
}

void Cut(Canvas& c, int x)
{
    c.Line(x + 5, 1, x + 9, 9, kBlack);
    c.Line(x + 11, 1, x + 7, 9, kBlack);
    c.Frame(x + 3, 9, x + 8, 14, kNavy);
    c.Frame(x + 9, 9, x + 14, 14, kNavy);
}

void Copy(Canvas& c, int x)
{
    c.Page(x + 1, 1, x + 10, 11);
    c.Page(x + 6, 4, x + 15, 14);
}

void Paste(Canvas& c, int x)
{
    c.Rect(x + 1, 2, x + 12, 14, kOlive);
    c.Frame(x + 1, 2, x + 12, 14, kBlack);
    c.Rect(x + 4, 1, x + 9, 4, kGrey);
    c.Frame(x + 4, 1, x + 9, 4, kBlack);
    c.Page(x + 7, 6, x + 15, 14);
}

void Print(Canvas& c, int x)
{
    c.Page(x + 4, 0, x + 12, 7);
    c.Rect(x + 1, 7, x + 15, 13, kGrey);
    c.Frame(x + 1, 7, x + 15, 13, kBlack);
    c.Rect(x + 11, 9, x + 13, 10, kTeal);
    c.Rect(x + 4, 11, x + 12, 14, kWhite);
    c.Frame(x + 4, 11, x + 12, 14, kBlack);
}

void About(Canvas& c, int x)
{
    // A question mark.
    c.Rect(x + 5, 2, x + 11, 4, kBlue);
    c.Rect(x + 10, 3, x + 12, 7, kBlue);
    c.Rect(x + 7, 6, x + 11, 8, kBlue);
    c.Rect(x + 7, 7, x + 9, 10, kBlue);
    c.Rect(x + 7, 11, x + 9, 13, kBlue);
}

bool Strip(const std::string& file, const std::vector<Picture>& pictures)
{
    Canvas c(16 * static_cast<int>(pictures.size()), 15, kFace);
    for (size_t i = 0; i < pictures.size(); ++i) pictures[i](c, 16 * static_cast<int>(i));
    return c.WriteBmp(file);
}

bool Icon(const std::string& file)
{
    // A yellow note with ruled lines and a turned corner.
    Canvas c(32, 32, kTeal);
    c.Rect(3, 3, 29, 29, kYellow);
    c.Frame(3, 3, 29, 29, kBlack);
    for (int y = 9; y < 27; y += 4) c.Line(7, y, 25, y, kGrey);
    for (int i = 0; i < 7; ++i) c.Line(22 + i, 28, 28, 22 + i, kOlive);
    c.Line(22, 28, 28, 22, kBlack);
    return c.WriteIcon(file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    const bool ok = Strip(dir + "/toolbar.bmp", {New, Open, Save, Cut, Copy, Paste, Print, About}) &&
                    Strip(dir + "/itoolbar.bmp", {Cut, Copy, Paste, About}) && Icon(dir + "/qmnotes.ico");
    return ok ? 0 : 1;
}
