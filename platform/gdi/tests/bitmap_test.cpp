#include "gdi_fixture.h"

#include <base/bytes.h>
#include <gdi/dib.h>

#include <cstdio>
#include <functional>
#include <cstring>
#include <memory>
#include <vector>

using platform::base::BytePatch;
using platform::gdi::Dib;

namespace {

// A small picture at any depth: an odd width so every row is padded, a
// different colour per pixel where the depth allows.
Dib Sample(int bitCount, bool topDown, int width = 13, int height = 7)
{
    Dib dib;
    dib.width = width;
    dib.height = height;
    dib.bitCount = bitCount;
    dib.topDown = topDown;
    if (bitCount <= 8) {
        int n = 1 << bitCount;
        for (int i = 0; i < n; ++i) dib.colors.push_back(RGBQUAD{BYTE(i * 7), BYTE(255 - i), BYTE(i * 3 % 256), 0});
    }
    dib.bits.assign(dib.Stride() * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = dib.bits.data() + size_t(y) * dib.Stride();
        for (int x = 0; x < width; ++x) {
            int v = (x * 5 + y * 11) & 0xFF;
            switch (bitCount) {
            case 1: row[x / 8] |= uint8_t((v & 1) << (7 - x % 8)); break;
            case 4: row[x / 2] |= uint8_t((v & 15) << (x % 2 ? 0 : 4)); break;
            case 8: row[x] = uint8_t(v); break;
            case 24: row[3 * x] = uint8_t(v); row[3 * x + 1] = uint8_t(x * 20); row[3 * x + 2] = uint8_t(y * 30); break;
            case 32: row[4 * x] = uint8_t(v); row[4 * x + 1] = uint8_t(x * 20); row[4 * x + 2] = uint8_t(y * 30); break;
            }
        }
    }
    return dib;
}

std::string Shell(const std::string& command)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    return out;
}

}  // namespace

TEST(Bmp, EveryDepthAndOrientationRoundTrips)
{
    for (int bits : {1, 4, 8, 24, 32})
        for (bool topDown : {false, true}) {
            Dib dib = Sample(bits, topDown);
            std::vector<uint8_t> file = platform::gdi::WriteBmp(dib);
            std::string error;
            auto back = platform::gdi::ReadBmp(file, &error);
            ASSERT_TRUE(back) << bits << " bits: " << error;
            EXPECT_EQ(back->bits, dib.bits) << bits;
            EXPECT_EQ(back->topDown, topDown);
            EXPECT_EQ(back->colors.size(), dib.colors.size());
            // Through a GDI bitmap and back, the pixels stay.
            HBITMAP bm = platform::gdi::CreateBitmapFromDib(dib);
            auto again = platform::gdi::DibFromBitmap(bm, 24);
            ASSERT_TRUE(again);
            for (int y = 0; y < dib.height; ++y)
                for (int x = 0; x < dib.width; ++x)
                    ASSERT_EQ(again->Pixel(x, y), dib.Pixel(x, y)) << bits << " bits at " << x << "," << y;
            DeleteObject(bm);
        }
}

TEST(Bmp, DamagedFilesAreRefused)
{
    const std::vector<uint8_t> good = platform::gdi::WriteBmp(Sample(8, false));
    ASSERT_TRUE(platform::gdi::ReadBmp(good));
    const size_t info = 14, colors = 54;
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"file header only", [](auto& b) { b.resize(14); }},
        {"half an info header", [](auto& b) { b.resize(30); }},
        {"colour table cut", [=](auto& b) { b.resize(colors + 10); }},
        {"last byte missing", [](auto& b) { b.pop_back(); }},
        {"not BM", [](auto& b) { b[0] = 'X'; }},
        {"header size 39", [=](auto& b) { BytePatch(b).U32(info, 39); }},
        {"header size beyond the file", [=](auto& b) { BytePatch(b).U32(info, 0x7FFFFFFF); }},
        {"zero width", [=](auto& b) { BytePatch(b).U32(info + 4, 0); }},
        {"negative width", [=](auto& b) { BytePatch(b).U32(info + 4, uint32_t(-13)); }},
        {"zero height", [=](auto& b) { BytePatch(b).U32(info + 8, 0); }},
        {"huge height", [=](auto& b) { BytePatch(b).U32(info + 8, 0x7FFFFFFF); }},
        {"most negative height", [=](auto& b) { BytePatch(b).U32(info + 8, 0x80000000u); }},
        {"two planes", [=](auto& b) { BytePatch(b).U16(info + 12, 2); }},
        {"3 bits a pixel", [=](auto& b) { BytePatch(b).U16(info + 14, 3); }},
        {"run-length coded", [=](auto& b) { BytePatch(b).U32(info + 16, BI_RLE8); }},
        {"300 colours", [=](auto& b) { BytePatch(b).U32(info + 32, 300); }},
        {"bits beyond the end", [](auto& b) { BytePatch(b).U32(10, uint32_t(b.size())); }},
        {"bits offset wraps", [](auto& b) { BytePatch(b).U32(10, 0xFFFFFFF0u); }},
        {"bits inside the header", [](auto& b) { BytePatch(b).U32(10, 20); }},
        {"wider than its bits", [=](auto& b) { BytePatch(b).U32(info + 4, 14 * 4); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        std::string error;
        EXPECT_FALSE(platform::gdi::ReadBmp(bytes, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // A packed DIB (as bitmap resources hold it) is the file less its header.
    std::vector<uint8_t> packed(good.begin() + 14, good.end());
    EXPECT_TRUE(platform::gdi::ParsePackedDib(packed));
    packed.resize(packed.size() - 1);
    EXPECT_FALSE(platform::gdi::ParsePackedDib(packed));
    EXPECT_EQ(platform::gdi::LoadBitmapFromPackedDib(packed), nullptr);
}

TEST_F(GdiTest, AnotherReaderAcceptsTheBmpFilesWeWrite)
{
    // The preview picture size of a SnapStyle.
    Make(153, 207);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT r{10, 10, 143, 197};
    FillRect(dc, &r, blue);
    DeleteObject(blue);
    for (int bits : {24, 8, 4, 1}) {
        auto dib = platform::gdi::DibFromBitmap(bitmap, bits);
        ASSERT_TRUE(dib);
        std::filesystem::path file = Scratch() / ("preview" + std::to_string(bits) + ".bmp");
        ASSERT_TRUE(platform::gdi::WriteBmpFile(*dib, file));
        EXPECT_EQ(Shell("identify -format '%w %h' '" + file.string() + "' 2>&1"), "153 207") << bits;
        // Read back, it draws the same picture.
        auto back = platform::gdi::ReadBmpFile(file);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Pixel(0, 0), RGB(255, 255, 255));
        EXPECT_EQ(back->Pixel(50, 100), bits == 1 ? RGB(0, 0, 0) : RGB(0, 0, 255)) << bits;
    }
}

TEST_F(GdiTest, BlitRasterOperationsCombineSourcePatternAndDestination)
{
    // Destination and source colours whose bits make each operation visible.
    const COLORREF d = RGB(0xF0, 0x0F, 0x33), s = RGB(0xCC, 0xAA, 0x55), p = RGB(0x12, 0x34, 0x56);
    auto op = [](auto f, COLORREF a, COLORREF b, COLORREF c) {
        return RGB(f(GetRValue(a), GetRValue(b), GetRValue(c)) & 0xFF, f(GetGValue(a), GetGValue(b), GetGValue(c)) & 0xFF,
                   f(GetBValue(a), GetBValue(b), GetBValue(c)) & 0xFF);
    };
    struct Case {
        const char* name;
        DWORD rop;
        COLORREF want;
    };
    auto S = [](int d, int s, int p) { return s; };
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, op(S, d, s, p)},
        {"SRCPAINT", SRCPAINT, op([](int d, int s, int) { return d | s; }, d, s, p)},
        {"SRCAND", SRCAND, op([](int d, int s, int) { return d & s; }, d, s, p)},
        {"SRCINVERT", SRCINVERT, op([](int d, int s, int) { return d ^ s; }, d, s, p)},
        {"NOTSRCCOPY", NOTSRCCOPY, op([](int, int s, int) { return ~s; }, d, s, p)},
        {"SRCERASE", SRCERASE, op([](int d, int s, int) { return s & ~d; }, d, s, p)},
        {"DSTINVERT", DSTINVERT, op([](int d, int, int) { return ~d; }, d, s, p)},
        {"PATCOPY", PATCOPY, p},
        {"PATINVERT", PATINVERT, op([](int d, int, int p) { return d ^ p; }, d, s, p)},
        {"MERGECOPY", MERGECOPY, op([](int, int s, int p) { return s & p; }, d, s, p)},
        {"BLACKNESS", BLACKNESS, RGB(0, 0, 0)},
        {"WHITENESS", WHITENESS, RGB(255, 255, 255)},
    };
    HDC src = CreateCompatibleDC(dc);
    HBITMAP sbm = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ prev = SelectObject(src, sbm);
    HBRUSH sb = CreateSolidBrush(s), db = CreateSolidBrush(d), pb = CreateSolidBrush(p);
    RECT all{0, 0, 4, 4};
    FillRect(src, &all, sb);
    HGDIOBJ oldBrush = SelectObject(dc, pb);
    int x = 0;
    for (const Case& c : cases) {
        RECT cell{x, 0, x + 4, 4};
        FillRect(dc, &cell, db);
        EXPECT_TRUE(BitBlt(dc, x, 0, 4, 4, src, 0, 0, c.rop)) << c.name;
        EXPECT_EQ(At(x + 1, 1), c.want) << c.name;
        EXPECT_EQ(At(x + 4, 1), x + 4 < 64 ? RGB(255, 255, 255) : CLR_INVALID) << c.name;
        x += 5;
    }
    // PatBlt takes no source; a source operation is refused.
    EXPECT_TRUE(PatBlt(dc, 0, 10, 4, 4, PATCOPY));
    EXPECT_EQ(At(0, 10), p);
    EXPECT_FALSE(PatBlt(dc, 0, 10, 4, 4, SRCCOPY));
    SelectObject(dc, oldBrush);
    SelectObject(src, prev);
    DeleteDC(src);
    for (HGDIOBJ o : {(HGDIOBJ)sbm, (HGDIOBJ)sb, (HGDIOBJ)db, (HGDIOBJ)pb}) DeleteObject(o);
}

TEST_F(GdiTest, MonochromeAndColourBlitsUseTheTextAndBackgroundColours)
{
    // A monochrome 2 x 1 source: black, white.
    const WORD row[1] = {0x40};  // 0100 0000: pixel 0 black, pixel 1 white
    HBITMAP mono = CreateBitmap(2, 1, 1, 1, row);
    HDC src = CreateCompatibleDC(dc);
    HGDIOBJ prev = SelectObject(src, mono);
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, RGB(0, 255, 0));
    BitBlt(dc, 0, 0, 2, 1, src, 0, 0, SRCCOPY);
    EXPECT_EQ(At(0, 0), RGB(255, 0, 0));  // black bits take the text colour
    EXPECT_EQ(At(1, 0), RGB(0, 255, 0));  // white bits the background colour
    // Colour into monochrome: the source's background colour becomes white.
    SetBkColor(dc, RGB(255, 0, 0));
    BitBlt(src, 0, 0, 2, 1, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(src, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(src, 1, 0), RGB(0, 0, 0));
    // Drawing on a monochrome bitmap keeps black and white only.
    HBRUSH light = CreateSolidBrush(RGB(200, 200, 200));
    RECT r{0, 0, 2, 1};
    FillRect(src, &r, light);
    EXPECT_EQ(GetPixel(src, 0, 0), RGB(255, 255, 255));
    DeleteObject(light);
    SelectObject(src, prev);
    DeleteDC(src);
    DeleteObject(mono);
}

TEST_F(GdiTest, HugeBitmapsAreRefusedAndHugeBlitsCostOnlyTheirVisiblePart)
{
    EXPECT_EQ(CreateBitmap(30000, 30000, 1, 32, nullptr), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(dc, 32768, 32768), nullptr);
    // A stretch to an enormous destination draws what the clip shows.
    HDC src = CreateCompatibleDC(dc);
    HBITMAP sbm = CreateCompatibleBitmap(dc, 1, 1);
    HGDIOBJ prev = SelectObject(src, sbm);
    SetPixel(src, 0, 0, RGB(0, 128, 0));
    EXPECT_TRUE(StretchBlt(dc, -100000, -100000, 200000, 200000, src, 0, 0, 1, 1, SRCCOPY));
    EXPECT_EQ(At(10, 10), RGB(0, 128, 0));
    EXPECT_TRUE(StretchBlt(dc, -100000, -100000, 200000, 200000, src, 0, 0, 1, 1, SRCINVERT));
    EXPECT_EQ(At(10, 10), RGB(0, 0, 0));
    SelectObject(src, prev);
    DeleteDC(src);
    DeleteObject(sbm);
}

TEST_F(GdiTest, StretchBltScalesAndMirrors)
{
    HDC src = CreateCompatibleDC(dc);
    HBITMAP sbm = CreateCompatibleBitmap(dc, 2, 1);
    HGDIOBJ prev = SelectObject(src, sbm);
    SetPixel(src, 0, 0, RGB(255, 0, 0));
    SetPixel(src, 1, 0, RGB(0, 0, 255));
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, 0, 0, 8, 2, src, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(At(3, 1), RGB(255, 0, 0));
    EXPECT_EQ(At(4, 0), RGB(0, 0, 255));
    EXPECT_EQ(At(7, 1), RGB(0, 0, 255));
    EXPECT_EQ(At(8, 0), RGB(255, 255, 255));
    // A negative width mirrors.
    StretchBlt(dc, 20, 0, -2, 1, src, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(At(18, 0), RGB(0, 0, 255));
    EXPECT_EQ(At(19, 0), RGB(255, 0, 0));
    SelectObject(src, prev);
    DeleteDC(src);
    DeleteObject(sbm);
}
