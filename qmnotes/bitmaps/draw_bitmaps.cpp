// Draws the notes application's own bitmaps at build time: the face list's
// glyphs (110: a printer glyph, then the TrueType glyph at x = 16) and the
// format bar's button images (113: Bold, Italic, Underline, text colour and
// background colour, 16 x 16 each). Written as 24-bit BMP files.
#include <canvas.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using platform::gdi::Canvas;
using platform::gdi::Rgb;

// The bitmaps are BMP files of 72 dots an inch.
constexpr long kPelsPerMeter = 2835;

constexpr Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kFace{192, 192, 192}, kGray{128, 128, 128};

Canvas Glyphs()
{
    // White where the item shows through the AND copy.
    Canvas image(32, 15, kWhite);
    // A printer at x = 0.
    image.Rect(3, 3, 13, 6, kGray);
    image.Rect(1, 6, 15, 12, kGray);
    image.Rect(4, 9, 12, 14, kWhite);
    image.Draw(4, 9, {"########", "#......#", "#......#", "#......#", "########"}, kBlack);
    // Two overlapping T's at x = 16.
    const std::vector<std::string> t = {"#######", "#..#..#", "...#...", "...#...", "...#...", "...#...", "...#...",
                                        "..###.."};
    image.Draw(17, 2, t, kGray);
    image.Draw(21, 5, t, kBlack);
    return image;
}

Canvas FormatButtons()
{
    Canvas image(5 * 16, 16, kFace);
    image.Draw(4, 3, {"######.", "##...##", "##...##", "######.", "##...##", "##...##", "##...##", "######."}, kBlack);
    image.Draw(16 + 5, 3, {"..####", "...##.", "...##.", "..##..", "..##..", ".##...", ".##...", "####.."}, kBlack);
    image.Draw(32 + 4, 2, {"##...##", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####.", ".......",
                           "#######"},
               kBlack);
    // The text colour: an A over a red bar.
    image.Draw(48 + 4, 1, {"...#...", "..###..", "..#.#..", ".##.##.", ".#####.", "##...##", "##...##"}, kBlack);
    image.Rect(48 + 2, 10, 48 + 14, 14, Rgb{255, 0, 0});
    // The background colour: a filled square with a frame.
    image.Rect(64 + 2, 2, 64 + 14, 14, kBlack);
    image.Rect(64 + 3, 3, 64 + 13, 13, Rgb{255, 255, 0});
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: draw_bitmaps GLYPHS.bmp FORMATBAR.bmp\n");
        return 2;
    }
    return Glyphs().WriteBmp(argv[1], kPelsPerMeter) && FormatButtons().WriteBmp(argv[2], kPelsPerMeter) ? 0 : 1;
}
