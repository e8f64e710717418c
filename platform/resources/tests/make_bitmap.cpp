// Writes the test program's bitmap: a 2 x 2, 24-bit BMP file with four
// distinct pixels, so that a test can tell rows and colours apart.
//   make_bitmap out.bmp
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) { out.push_back(v & 0xFF); out.push_back(v >> 8); }
void Put32(std::vector<uint8_t>& out, uint32_t v) { Put16(out, v & 0xFFFF); Put16(out, v >> 16); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const uint32_t rowBytes = 8;  // 2 pixels of 3 bytes, padded to 4
    const uint32_t bits = 2 * rowBytes;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 14 + 40 + bits);  // file size
    Put32(out, 0);
    Put32(out, 14 + 40);         // offset of the bits
    Put32(out, 40);              // BITMAPINFOHEADER
    Put32(out, 2);
    Put32(out, 2);
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);               // BI_RGB
    Put32(out, bits);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    // Bottom row first, pixels as blue, green, red.
    const uint8_t rows[2][rowBytes] = {{0, 0, 255, 0, 255, 0, 0, 0}, {255, 0, 0, 255, 255, 255, 0, 0}};
    for (const auto& row : rows) out.insert(out.end(), row, row + rowBytes);
    FILE* file = std::fopen(argv[1], "wb");
    if (!file) return 1;
    bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && ok ? 0 : 1;
}
