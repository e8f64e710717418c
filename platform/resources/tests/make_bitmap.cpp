// Writes the test program's bitmap: a 2 x 2, 24-bit BMP file with four
// distinct pixels, so that a test can tell rows and colours apart.
//   make_bitmap out.bmp
#include <canvas.h>

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    using platform::gdi::Rgb;
    platform::gdi::Canvas canvas(2, 2, Rgb{0, 0, 0});
    canvas.Set(0, 0, Rgb{0, 0, 255});
    canvas.Set(1, 0, Rgb{255, 255, 255});
    canvas.Set(0, 1, Rgb{255, 0, 0});
    canvas.Set(1, 1, Rgb{0, 255, 0});
    return canvas.WriteBmp(argv[1], 2835) ? 0 : 1;
}
