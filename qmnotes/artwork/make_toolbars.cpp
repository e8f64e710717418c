// Draws the notes program's pictures at build time: the button strips of the
// main tool bar (bitmap 1) and of the in-place Editing bar (bitmap 3), and the
// program icon, all from simple shapes, so that every picture is our own.
//   make_toolbars OUTDIR
#include <canvas.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::gdi::Rgb;

const Rgb kFace{192, 192, 192}, kBlack{0, 0, 0}, kWhite{255, 255, 255}, kGrey{128, 128, 128}, kNavy{0, 0, 128},
    kYellow{255, 255, 0}, kOlive{128, 128, 0}, kBlue{0, 0, 255}, kTeal{0, 128, 128};

// The canvas with the tool bars' own shape.
class BarCanvas : public platform::gdi::Canvas {
public:
    using Canvas::Canvas;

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
    // The strips say nothing of their resolution.
    bool WriteBmp(const std::string& file) const { return Canvas::WriteBmp(file, 0); }
};

// Each picture is drawn into its 16 x 15 cell of a strip.
using Picture = std::function<void(BarCanvas&, int)>;

void New(BarCanvas& c, int x) { c.Page(x + 3, 1, x + 13, 14); }

void Open(BarCanvas& c, int x)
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

void Save(BarCanvas& c, int x)
{
    c.Rect(x + 2, 1, x + 15, 14, kOlive);
    c.Frame(x + 2, 1, x + 15, 14, kBlack);
    c.Rect(x + 4, 2, x + 13, 7, kWhite);
    c.Rect(x + 5, 9, x + 12, 14, kGrey);
    c.Rect(x + 9, 10, x + 11, 13, kBlack);
}

void Cut(BarCanvas& c, int x)
{
    c.Line(x + 5, 1, x + 9, 9, kBlack);
    c.Line(x + 11, 1, x + 7, 9, kBlack);
    c.Frame(x + 3, 9, x + 8, 14, kNavy);
    c.Frame(x + 9, 9, x + 14, 14, kNavy);
}

void Copy(BarCanvas& c, int x)
{
    c.Page(x + 1, 1, x + 10, 11);
    c.Page(x + 6, 4, x + 15, 14);
}

void Paste(BarCanvas& c, int x)
{
    c.Rect(x + 1, 2, x + 12, 14, kOlive);
    c.Frame(x + 1, 2, x + 12, 14, kBlack);
    c.Rect(x + 4, 1, x + 9, 4, kGrey);
    c.Frame(x + 4, 1, x + 9, 4, kBlack);
    c.Page(x + 7, 6, x + 15, 14);
}

void Print(BarCanvas& c, int x)
{
    c.Page(x + 4, 0, x + 12, 7);
    c.Rect(x + 1, 7, x + 15, 13, kGrey);
    c.Frame(x + 1, 7, x + 15, 13, kBlack);
    c.Rect(x + 11, 9, x + 13, 10, kTeal);
    c.Rect(x + 4, 11, x + 12, 14, kWhite);
    c.Frame(x + 4, 11, x + 12, 14, kBlack);
}

void About(BarCanvas& c, int x)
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
    BarCanvas c(16 * static_cast<int>(pictures.size()), 15, kFace);
    for (size_t i = 0; i < pictures.size(); ++i) pictures[i](c, 16 * static_cast<int>(i));
    return c.WriteBmp(file);
}

bool Icon(const std::string& file)
{
    // A yellow note with ruled lines and a turned corner.
    BarCanvas c(32, 32, kTeal);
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
