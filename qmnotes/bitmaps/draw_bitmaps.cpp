// Draws the notes application's own bitmaps at build time: the face list's
// glyphs (110: a printer glyph, then the TrueType glyph at x = 16) and the
// format bar's button images (113: Bold, Italic, Underline, text colour and
// background colour, 16 x 16 each). Written as 24-bit BMP files.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Image {
    int width, height;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, top row first
    Image(int w, int h, uint32_t fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    void Set(int x, int y, uint32_t c)
    {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = c;
    }
    void Fill(int x0, int y0, int x1, int y1, uint32_t c)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Set(x, y, c);
    }
    // A picture from rows of text: '#' is drawn in c, anything else left.
    void Draw(int x0, int y0, const std::vector<std::string>& rows, uint32_t c)
    {
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                if (rows[y][x] == '#') Set(x0 + static_cast<int>(x), y0 + static_cast<int>(y), c);
    }
};

void Put16(std::FILE* f, unsigned v)
{
    std::fputc(static_cast<int>(v & 0xFF), f);
    std::fputc(static_cast<int>((v >> 8) & 0xFF), f);
}
void Put32(std::FILE* f, unsigned v)
{
    Put16(f, v & 0xFFFF);
    Put16(f, v >> 16);
}

bool Write(const Image& image, const char* path)
{
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const unsigned stride = (static_cast<unsigned>(image.width) * 3 + 3) & ~3u;
    const unsigned size = stride * static_cast<unsigned>(image.height);
    std::fputc('B', f);
    std::fputc('M', f);
    Put32(f, 54 + size);
    Put32(f, 0);
    Put32(f, 54);
    Put32(f, 40);
    Put32(f, static_cast<unsigned>(image.width));
    Put32(f, static_cast<unsigned>(image.height));
    Put16(f, 1);
    Put16(f, 24);
    Put32(f, 0);
    Put32(f, size);
    Put32(f, 2835);
    Put32(f, 2835);
    Put32(f, 0);
    Put32(f, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        unsigned written = 0;
        for (int x = 0; x < image.width; ++x, written += 3) {
            const uint32_t c = image.pixels[static_cast<size_t>(y) * image.width + x];
            std::fputc(static_cast<int>(c & 0xFF), f);
            std::fputc(static_cast<int>((c >> 8) & 0xFF), f);
            std::fputc(static_cast<int>((c >> 16) & 0xFF), f);
        }
        for (; written < stride; ++written) std::fputc(0, f);
    }
    return std::fclose(f) == 0;
}

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kFace = 0xC0C0C0, kGray = 0x808080;

Image Glyphs()
{
    // White where the item shows through the AND copy.
    Image image(32, 15, kWhite);
    // A printer at x = 0.
    image.Fill(3, 3, 13, 6, kGray);
    image.Fill(1, 6, 15, 12, kGray);
    image.Fill(4, 9, 12, 14, kWhite);
    image.Draw(4, 9, {"########", "#......#", "#......#", "#......#", "########"}, kBlack);
    // Two overlapping T's at x = 16.
    const std::vector<std::string> t = {"#######", "#..#..#", "...#...", "...#...", "...#...", "...#...", "...#...",
                                        "..###.."};
    image.Draw(17, 2, t, kGray);
    image.Draw(21, 5, t, kBlack);
    return image;
}

Image FormatButtons()
{
    Image image(5 * 16, 16, kFace);
    image.Draw(4, 3, {"######.", "##...##", "##...##", "######.", "##...##", "##...##", "##...##", "######."}, kBlack);
    image.Draw(16 + 5, 3, {"..####", "...##.", "...##.", "..##..", "..##..", ".##...", ".##...", "####.."}, kBlack);
    image.Draw(32 + 4, 2, {"##...##", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####.", ".......",
                           "#######"},
               kBlack);
    // The text colour: an A over a red bar.
    image.Draw(48 + 4, 1, {"...#...", "..###..", "..#.#..", ".##.##.", ".#####.", "##...##", "##...##"}, kBlack);
    image.Fill(48 + 2, 10, 48 + 14, 14, 0xFF0000);
    // The background colour: a filled square with a frame.
    image.Fill(64 + 2, 2, 64 + 14, 14, kBlack);
    image.Fill(64 + 3, 3, 64 + 13, 13, 0xFFFF00);
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: draw_bitmaps GLYPHS.bmp FORMATBAR.bmp\n");
        return 2;
    }
    return Write(Glyphs(), argv[1]) && Write(FormatButtons(), argv[2]) ? 0 : 1;
}
