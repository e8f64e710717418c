// Writes a 24-bit BMP file of one colour: make_bitmap FILE WIDTH HEIGHT RED GREEN BLUE.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 7) return 2;
    const uint32_t width = static_cast<uint32_t>(std::atoi(argv[2]));
    const uint32_t height = static_cast<uint32_t>(std::atoi(argv[3]));
    const uint8_t bgr[3] = {static_cast<uint8_t>(std::atoi(argv[6])), static_cast<uint8_t>(std::atoi(argv[5])),
                            static_cast<uint8_t>(std::atoi(argv[4]))};
    const uint32_t stride = (width * 3 + 3) & ~3u;
    const uint32_t imageSize = stride * height;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 14 + 40 + imageSize);
    Put32(out, 0);
    Put32(out, 14 + 40);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, imageSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) out.insert(out.end(), bgr, bgr + 3);
        for (uint32_t pad = width * 3; pad < stride; ++pad) out.push_back(0);
    }
    std::ofstream file(argv[1], std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return file ? 0 : 1;
}
