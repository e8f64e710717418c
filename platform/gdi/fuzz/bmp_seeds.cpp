// Writes the BMP fuzz target's seeds: one small file for each depth and
// orientation, a packed DIB, and an old core-header file.
#include <gdi/dib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using platform::gdi::Dib;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bmp_seeds FOLDER\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    auto save = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    for (int bits : {1, 4, 8, 16, 24, 32})
        for (bool topDown : {false, true}) {
            Dib dib;
            dib.width = 5;
            dib.height = 3;
            dib.bitCount = bits;
            dib.topDown = topDown;
            if (bits <= 8)
                for (int i = 0; i < (1 << bits) && i < 16; ++i)
                    dib.colors.push_back(RGBQUAD{BYTE(i * 16), BYTE(255 - i * 16), BYTE(i * 5), 0});
            dib.bits.assign(dib.Stride() * 3, 0);
            for (size_t i = 0; i < dib.bits.size(); ++i) dib.bits[i] = uint8_t(i * 37);
            std::vector<uint8_t> file = platform::gdi::WriteBmp(dib);
            std::string name = "depth" + std::to_string(bits) + (topDown ? "-topdown" : "") + ".bmp";
            save(name, file);
            if (bits == 8 && !topDown) save("packed8.dib", std::vector<uint8_t>(file.begin() + 14, file.end()));
        }
    // A 2 x 2 24-bit file with the 12-byte core header.
    std::vector<uint8_t> core = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0,
                                 12, 0, 0, 0, 2, 0, 2, 0, 1, 0, 24, 0};
    for (int i = 0; i < 16; ++i) core.push_back(uint8_t(i * 15));
    save("core24.bmp", core);
    return 0;
}
