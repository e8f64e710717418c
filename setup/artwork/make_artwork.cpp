// Draws the setup's pictures at build time: the splash, the wizard picture,
// the six billboards and the program icon. Everything is made here from
// shapes and a small block font, so the pictures are our own.
//   make_artwork OUTDIR
#include <canvas.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::gdi::Rgb;

// The setup's pictures are BMP files of 96 dots an inch.
constexpr long kPelsPerMeter = 3780;

// The canvas with the setup's own shapes: block-font text and calendar leaves.
class Artwork : public platform::gdi::Canvas {
public:
    using Canvas::Canvas;

    // Text in a 5 x 7 block font, each dot a square of `scale` pixels.
    void Text(int x, int y, const std::string& text, int scale, Rgb c);
    static int TextWidth(const std::string& text, int scale) { return int(text.size()) * 6 * scale - scale; }
    // Centred across the canvas, its foot `margin` pixels above the bottom.
    void FootText(const std::string& text, int scale, Rgb c, int margin = 10)
    {
        Text((Width() - TextWidth(text, scale)) / 2, Height() - margin - 7 * scale, text, scale, c);
    }

    // A calendar leaf: ring binding, a coloured header and a grid of days.
    void CalendarLeaf(int x0, int y0, int w, int h, Rgb header, int marked);
    bool WriteBmp(const std::string& file) const { return Canvas::WriteBmp(file, kPelsPerMeter); }
};

// Rows of 5 bits, top first.
struct Glyph {
    char ch;
    std::uint8_t rows[7];
};
const Glyph kGlyphs[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}}, {'C', {14, 17, 16, 16, 16, 17, 14}},
    {'D', {30, 17, 17, 17, 17, 17, 30}}, {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}}, {'I', {14, 4, 4, 4, 4, 4, 14}},
    {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}}, {'M', {17, 27, 21, 21, 17, 17, 17}},
    {'N', {17, 25, 21, 19, 17, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}},
    {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}}, {'S', {15, 16, 16, 14, 1, 1, 30}},
    {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
    {'W', {17, 17, 17, 21, 21, 21, 10}}, {'Y', {17, 17, 10, 4, 4, 4, 4}},    {'0', {14, 17, 19, 21, 25, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'.', {0, 0, 0, 0, 0, 12, 12}},     {'!', {4, 4, 4, 4, 4, 0, 4}},
    {' ', {0, 0, 0, 0, 0, 0, 0}},
};

void Artwork::Text(int x, int y, const std::string& text, int scale, Rgb c)
{
    for (char ch : text) {
        for (const Glyph& g : kGlyphs) {
            if (g.ch != ch)
                continue;
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g.rows[row] & (16 >> col))
                        Rect(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, c);
        }
        x += 6 * scale;
    }
}

void Artwork::CalendarLeaf(int x0, int y0, int w, int h, Rgb header, int marked)
{
    const Rgb white{255, 255, 255}, grey{150, 150, 150}, dark{40, 40, 40}, red{200, 30, 30};
    Rect(x0 + 4, y0 + 4, x0 + w + 4, y0 + h + 4, Rgb{60, 60, 60});  // shadow
    Rect(x0, y0, x0 + w, y0 + h, white);
    int headerH = h / 5;
    Rect(x0, y0, x0 + w, y0 + headerH, header);
    Frame(x0, y0, x0 + w, y0 + h, 2, dark);
    for (int i = 1; i <= 5; ++i)
        Ring(x0 + i * w / 6, y0 + 2, w / 30 + 3, 2, dark);
    int cols = 7, rows = 5;
    int gx = x0 + w / 14, gy = y0 + headerH + h / 20;
    int cw = (w - 2 * (w / 14)) / cols, ch = (h - headerH - h / 10) / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            int cx = gx + c * cw, cy = gy + r * ch;
            Frame(cx, cy, cx + cw - 2, cy + ch - 2, 1, grey);
            if (r * cols + c == marked)
                Ring(cx + cw / 2 - 1, cy + ch / 2 - 1, std::min(cw, ch) / 2, 2, red);
        }
}

const Rgb kWhite{255, 255, 255}, kNavy{0, 0, 128}, kBlue{0, 0, 255}, kTeal{0, 128, 128}, kRed{200, 30, 30},
    kYellow{255, 220, 0}, kGreen{0, 140, 60}, kDark{30, 30, 30}, kGrey{192, 192, 192};

Artwork Splash()
{
    // The splash control is 320 x 222 dialog units: 480 x 333 pixels.
    Artwork c(480, 333, kNavy);
    c.VerticalGradient(Rgb{0, 60, 160}, Rgb{0, 0, 40});
    // Waves along the bottom: a tide at the foot of the calendar.
    for (int x = 0; x < c.Width(); ++x) {
        int crest = 300 + int(8 * std::sin(x / 18.0));
        c.Rect(x, crest, x + 1, c.Height(), Rgb{0, 120, 190});
        c.Rect(x, crest, x + 1, crest + 3, kWhite);
    }
    c.CalendarLeaf(300, 110, 150, 170, kRed, 17);
    std::string name = "TIDEWICK", version = "4.0";
    c.Text(30 + 3, 50 + 3, name, 7, kDark);
    c.Text(30, 50, name, 7, kYellow);
    c.Text(30, 120, version, 9, kWhite);
    c.Text(30, 220, "CALENDARS", 3, kWhite);
    c.Text(30, 250, "FOR WINDOWS", 3, kWhite);
    c.Frame(0, 0, c.Width(), c.Height(), 3, kWhite);
    return c;
}

Artwork WizardPicture()
{
    // The picture button is 80 x 148 dialog units: 120 x 222 pixels.
    Artwork c(120, 222, kTeal);
    c.VerticalGradient(Rgb{0, 128, 128}, Rgb{0, 40, 80});
    c.CalendarLeaf(14, 30, 92, 100, kRed, 10);
    c.Disc(60, 185, 26, kYellow);  // a sun over the sea
    for (int x = 0; x < c.Width(); ++x) {
        int crest = 195 + int(4 * std::sin(x / 9.0));
        c.Rect(x, crest, x + 1, c.Height(), Rgb{0, 90, 160});
    }
    c.Frame(0, 0, c.Width(), c.Height(), 1, kDark);
    return c;
}

Artwork Billboard(int index)
{
    // The picture control is 155 x 138 dialog units: 232 x 207 pixels, so
    // that the picture is shown at its own proportions.
    Artwork c(232, 207, kGrey);
    c.VerticalGradient(Rgb{230, 240, 255}, Rgb{150, 180, 230});
    switch (index) {
    case 0:  // the web: a globe
        c.Disc(116, 88, 66, kBlue);
        c.Ring(116, 88, 66, 3, kWhite);
        c.Rect(50, 87, 182, 90, kWhite);
        c.Rect(115, 22, 118, 154, kWhite);
        c.Ring(116, 88, 38, 3, kWhite);
        c.FootText("WWW", 4, kNavy);
        break;
    case 1:  // thanks
        c.Disc(90, 80, 34, kRed);
        c.Disc(142, 80, 34, kRed);
        for (int y = 0; y < 70; ++y)
            c.Rect(56 + y * 60 / 70, 90 + y, 176 - y * 60 / 70, 91 + y, kRed);
        c.FootText("THANK YOU", 3, kNavy);
        break;
    case 2:  // the product
        c.CalendarLeaf(46, 16, 140, 140, kGreen, 12);
        c.FootText("TIDEWICK", 3, kNavy);
        break;
    case 3:  // new features
        c.CalendarLeaf(30, 30, 120, 130, kBlue, 20);
        for (int i = 0; i < 5; ++i)
            c.Disc(170 + (i % 2) * 24, 40 + i * 26, 8, kYellow);
        c.FootText("NEW", 4, kRed);
        break;
    case 4:  // other titles: a row of boxes
        for (int i = 0; i < 3; ++i) {
            Rgb colours[] = {kRed, kGreen, kBlue};
            c.Rect(30 + i * 60, 40 + i * 10, 80 + i * 60, 155, colours[i]);
            c.Frame(30 + i * 60, 40 + i * 10, 80 + i * 60, 155, 2, kDark);
        }
        c.FootText("TITLES", 4, kNavy);
        break;
    default:  // the online service on the CD-ROM
        c.Disc(116, 88, 66, kGrey);
        c.Ring(116, 88, 66, 3, kDark);
        c.Disc(116, 88, 14, kWhite);
        c.Ring(116, 88, 14, 2, kDark);
        c.Ring(116, 88, 46, 1, Rgb{120, 120, 160});
        c.FootText("CD", 4, kNavy);
        break;
    }
    c.Frame(0, 0, c.Width(), c.Height(), 2, kDark);
    return c;
}

Artwork Icon()
{
    Artwork c(32, 32, kTeal);
    c.CalendarLeaf(3, 4, 24, 24, kRed, 9);
    return c;
}

// A setup type's picture button, raised (up) or pressed (down): a leaf with
// as many marked days as the type brings, and the type's name below.
Artwork TypeButton(const std::string& name, int marked, bool down)
{
    const Rgb face{192, 192, 192}, light{255, 255, 255}, shadow{128, 128, 128};
    Artwork c(64, 48, face);
    int shift = down ? 1 : 0;
    c.CalendarLeaf(18 + shift, 4 + shift, 28, 26, kNavy, marked);
    int width = Artwork::TextWidth(name, 1);
    c.Text((64 - width) / 2 + shift, 36 + shift, name, 1, kDark);
    c.Rect(0, 0, 64, 1, down ? shadow : light);
    c.Rect(0, 0, 1, 48, down ? shadow : light);
    c.Rect(0, 47, 64, 48, down ? light : kDark);
    c.Rect(63, 0, 64, 48, down ? light : kDark);
    return c;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_artwork OUTDIR\n");
        return 2;
    }
    std::string dir = argv[1];
    bool ok = Splash().WriteBmp(dir + "/splash.bmp") && WizardPicture().WriteBmp(dir + "/wizbitu.bmp") &&
              Icon().WriteIcon(dir + "/install.ico");
    for (int i = 0; i < 6; ++i)
        ok = ok && Billboard(i).WriteBmp(dir + "/billboard" + std::to_string(i) + ".bmp");
    const struct {
        const char* file;
        const char* name;
        int marked;
    } types[] = {{"minimum", "MINIMUM", 4}, {"typical", "TYPICAL", 10}, {"custom", "CUSTOM", 16}};
    for (const auto& t : types)
        ok = ok && TypeButton(t.name, t.marked, false).WriteBmp(dir + "/" + t.file + "u.bmp") &&
             TypeButton(t.name, t.marked, true).WriteBmp(dir + "/" + t.file + "d.bmp");
    return ok ? 0 : 1;
}
