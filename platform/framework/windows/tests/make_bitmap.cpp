// Writes a 24-bit BMP file of one colour: make_bitmap FILE WIDTH HEIGHT RED GREEN BLUE.
#include <canvas.h>

#include <cstdint>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 7) return 2;
    const platform::gdi::Rgb colour{static_cast<uint8_t>(std::atoi(argv[4])), static_cast<uint8_t>(std::atoi(argv[5])),
                                    static_cast<uint8_t>(std::atoi(argv[6]))};
    platform::gdi::Canvas canvas(std::atoi(argv[2]), std::atoi(argv[3]), colour);
    return canvas.WriteBmp(argv[1], 2835) ? 0 : 1;
}
