// Bitmaps and DIBs: creation, bits in and out, DIBs drawn to a device.
#include "blit.h"
#include "dib_layout.h"
#include "metafile.h"

#include <gdi/dib.h>

#include <cstdlib>
#include <cstring>

using namespace platform::gdi;

namespace {

size_t DibSize(const BITMAPINFOHEADER& h, int lines)
{
    return DibStride(h.biWidth, h.biBitCount) * size_t(lines);
}

// The fixed colour tables of the paletted DIBs made from bitmaps.
std::vector<RGBQUAD> StandardColors(int bitCount)
{
    std::vector<RGBQUAD> out;
    auto add = [&](int r, int g, int b) { out.push_back(RGBQUAD{BYTE(b), BYTE(g), BYTE(r), 0}); };
    if (bitCount == 1) {
        add(0, 0, 0);
        add(255, 255, 255);
        return out;
    }
    PALETTEENTRY vga[16] = {{0, 0, 0, 0},     {128, 0, 0, 0},   {0, 128, 0, 0},   {128, 128, 0, 0},
                            {0, 0, 128, 0},   {128, 0, 128, 0}, {0, 128, 128, 0}, {192, 192, 192, 0},
                            {128, 128, 128, 0}, {255, 0, 0, 0}, {0, 255, 0, 0},   {255, 255, 0, 0},
                            {0, 0, 255, 0},   {255, 0, 255, 0}, {0, 255, 255, 0}, {255, 255, 255, 0}};
    for (auto& e : vga) add(e.peRed, e.peGreen, e.peBlue);
    if (bitCount == 4) return out;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) add(r * 51, g * 51, b * 51);
    while (out.size() < 256) {
        int v = int(out.size() - 232) * 255 / 23;
        add(v, v, v);
    }
    return out;
}

std::shared_ptr<Bitmap> FromHandle(HBITMAP h)
{
    return Handles::Get<Bitmap>(h);
}

}  // namespace

HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (width < 0 || height < 0 || width > 0x8000 || height > 0x8000) return nullptr;
    bool mono = planes * bitsPerPixel == 1;
    auto bitmap = MakeBitmap(width, height, mono ? 1 : 32);
    if (!bitmap) return nullptr;
    HBITMAP handle = AddHandle<HBITMAP>(bitmap);
    if (bits) SetBitmapBits(handle, DWORD(bitmap->WidthBytes() * bitmap->height), bits);
    return handle;
}

HBITMAP WINAPI CreateBitmapIndirect(const BITMAP* bm)
{
    if (!bm) return nullptr;
    return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    auto dc = GetDC(hdc);
    if (!dc) return nullptr;
    // A memory DC holding a monochrome bitmap makes monochrome bitmaps, and an
    // empty size gives the 1 x 1 monochrome bitmap, as on Windows.
    if (width <= 0 || height <= 0) return CreateBitmap(1, 1, 1, 1, nullptr);
    return CreateBitmap(width, height, 1, dc->Mono() ? 1 : 32, nullptr);
}

LONG WINAPI GetBitmapBits(HBITMAP hbitmap, LONG size, LPVOID bits)
{
    auto bitmap = FromHandle(hbitmap);
    if (!bitmap || size < 0) return 0;
    bitmap->PullDib();
    LONG total = LONG(bitmap->WidthBytes() * bitmap->height);
    if (!bits) return total;
    // Device-dependent bits: rows of WORD-aligned pixels, 1 or 32 bits each.
    cairo_surface_flush(bitmap->surface);
    const uint8_t* data = cairo_image_surface_get_data(bitmap->surface);
    int stride = cairo_image_surface_get_stride(bitmap->surface);
    auto* out = static_cast<uint8_t*>(bits);
    LONG n = std::min(size, total);
    std::memset(out, 0, size_t(n));
    int wb = bitmap->WidthBytes();
    for (int y = 0; y < bitmap->height; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < bitmap->width; ++x) {
            if (bitmap->Mono()) {
                LONG at = LONG(y) * wb + x / 8;
                if (at < n && (row[x] & 0x00FFFFFF)) out[at] |= uint8_t(0x80 >> (x % 8));
            } else {
                LONG at = LONG(y) * wb + 4 * x;
                if (at + 4 <= n) std::memcpy(out + at, &row[x], 4);
            }
        }
    }
    return n;
}

LONG WINAPI SetBitmapBits(HBITMAP hbitmap, DWORD size, const void* bits)
{
    auto bitmap = FromHandle(hbitmap);
    if (!bitmap || !bits) return 0;
    bitmap->PullDib();
    cairo_surface_flush(bitmap->surface);
    uint8_t* data = cairo_image_surface_get_data(bitmap->surface);
    int stride = cairo_image_surface_get_stride(bitmap->surface);
    const auto* in = static_cast<const uint8_t*>(bits);
    int wb = bitmap->WidthBytes();
    LONG n = std::min<LONG>(LONG(size), LONG(wb * bitmap->height));
    for (int y = 0; y < bitmap->height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < bitmap->width; ++x) {
            if (bitmap->Mono()) {
                LONG at = LONG(y) * wb + x / 8;
                if (at >= n) continue;
                row[x] = in[at] & (0x80 >> (x % 8)) ? 0xFFFFFFFFu : 0xFF000000u;
            } else {
                LONG at = LONG(y) * wb + 4 * x;
                if (at + 4 > n) continue;
                uint32_t v;
                std::memcpy(&v, in + at, 4);
                row[x] = v | 0xFF000000u;
            }
        }
    }
    cairo_surface_mark_dirty(bitmap->surface);
    bitmap->PushDib();
    return n;
}

// ---------------------------------------------------------------------------
// BMP files and packed DIBs as bitmaps

namespace platform::gdi {

HBITMAP CreateBitmapFromDib(const Dib& dib)
{
    auto bitmap = MakeBitmap(dib.width, dib.height, 32);
    if (!bitmap) return nullptr;
    BITMAPINFOHEADER h = dib.Header();
    DibToSurface(h, dib.colors.data(), int(dib.colors.size()), dib.bits.data(), dib.bits.size(), bitmap->surface, 0,
                 dib.height);
    return AddHandle<HBITMAP>(bitmap);
}

std::optional<Dib> DibFromBitmap(HBITMAP hbitmap, int bitCount)
{
    auto bitmap = Handles::Get<Bitmap>(hbitmap);
    if (!bitmap || !DibBitCountSupported(bitCount)) return std::nullopt;
    bitmap->PullDib();
    Dib dib;
    dib.width = bitmap->width;
    dib.height = bitmap->height;
    dib.bitCount = bitCount;
    dib.topDown = false;
    if (bitCount <= 8) dib.colors = StandardColors(bitCount);
    BITMAPINFOHEADER h = dib.Header();
    dib.bits.assign(DibSize(h, dib.height), 0);
    SurfaceToDib(bitmap->surface, h, dib.colors.data(), int(dib.colors.size()), dib.bits.data(), dib.bits.size(), 0,
                 dib.height);
    return dib;
}

HBITMAP LoadBitmapFromPackedDib(std::span<const uint8_t> bytes)
{
    auto dib = ParsePackedDib(bytes);
    return dib ? CreateBitmapFromDib(*dib) : nullptr;
}

}  // namespace platform::gdi
