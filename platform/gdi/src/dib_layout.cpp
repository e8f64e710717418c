#include "dib_layout.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace platform::gdi {

size_t DibStride(long width, int bitCount)
{
    if (width < 0 || bitCount <= 0) return 0;
    unsigned long long bits = (unsigned long long)width * unsigned(bitCount);
    unsigned long long bytes = ((bits + 31) / 32) * 4;
    if (bytes > std::numeric_limits<uint32_t>::max()) return 0;
    return size_t(bytes);
}

bool DibBitCountSupported(int bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
           bitCount == 32;
}

int DibColorCount(const BITMAPINFOHEADER& header)
{
    if (header.biBitCount > 8) return 0;
    int full = 1 << header.biBitCount;
    if (header.biClrUsed == 0 || header.biClrUsed > unsigned(full)) return full;
    return int(header.biClrUsed);
}

int NearestColorIndex(const RGBQUAD* colors, int colorCount, uint8_t r, uint8_t g, uint8_t b)
{
    int best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (int i = 0; i < colorCount; ++i) {
        long dr = long(colors[i].rgbRed) - r, dg = long(colors[i].rgbGreen) - g, db = long(colors[i].rgbBlue) - b;
        long d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0) break;
        }
    }
    return best;
}

namespace {

struct Geometry {
    int width = 0, height = 0;  // of the surface rows that exist
    bool bottomUp = true;
    size_t stride = 0;
};

bool Prepare(const BITMAPINFOHEADER& h, cairo_surface_t* surface, Geometry& g)
{
    if (!DibBitCountSupported(h.biBitCount) || h.biWidth <= 0 || h.biHeight == 0) return false;
    if (h.biCompression != BI_RGB) return false;
    g.stride = DibStride(h.biWidth, h.biBitCount);
    if (g.stride == 0) return false;
    g.bottomUp = h.biHeight > 0;
    g.width = std::min<long>(h.biWidth, cairo_image_surface_get_width(surface));
    g.height = std::min<long>(std::labs(long(h.biHeight)), cairo_image_surface_get_height(surface));
    return true;
}

int SurfaceRow(const Geometry& g, long dibHeight, int scan)
{
    long h = std::labs(dibHeight);
    return g.bottomUp ? int(h - 1 - scan) : scan;
}

}  // namespace

int DibToSurface(const BITMAPINFOHEADER& h, const RGBQUAD* colors, int colorCount, const uint8_t* bits,
                 size_t size, cairo_surface_t* surface, int start, int lines)
{
    Geometry g;
    if (!bits || !Prepare(h, surface, g) || start < 0 || lines <= 0) return 0;
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    int sstride = cairo_image_surface_get_stride(surface);
    int moved = 0;
    for (int i = 0; i < lines; ++i) {
        size_t offset = size_t(i) * g.stride;
        if (offset + g.stride > size) break;
        int scan = start + i;
        if (scan >= std::labs(long(h.biHeight))) break;
        int row = SurfaceRow(g, h.biHeight, scan);
        ++moved;
        if (row < 0 || row >= g.height) continue;
        const uint8_t* src = bits + offset;
        auto* dst = reinterpret_cast<uint32_t*>(data + size_t(row) * sstride);
        for (int x = 0; x < g.width; ++x) {
            uint8_t r = 0, gr = 0, b = 0;
            switch (h.biBitCount) {
            case 1:
            case 4:
            case 8: {
                int index;
                if (h.biBitCount == 8) index = src[x];
                else if (h.biBitCount == 4) index = (src[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
                else index = (src[x / 8] >> (7 - x % 8)) & 1;
                if (index < colorCount) {
                    r = colors[index].rgbRed;
                    gr = colors[index].rgbGreen;
                    b = colors[index].rgbBlue;
                }
                break;
            }
            case 16: {
                unsigned v = src[2 * x] | (src[2 * x + 1] << 8);  // 5-5-5
                r = uint8_t(((v >> 10) & 31) * 255 / 31);
                gr = uint8_t(((v >> 5) & 31) * 255 / 31);
                b = uint8_t((v & 31) * 255 / 31);
                break;
            }
            case 24:
                b = src[3 * x];
                gr = src[3 * x + 1];
                r = src[3 * x + 2];
                break;
            case 32:
                b = src[4 * x];
                gr = src[4 * x + 1];
                r = src[4 * x + 2];
                break;
            }
            dst[x] = 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(gr) << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return moved;
}

int SurfaceToDib(cairo_surface_t* surface, const BITMAPINFOHEADER& h, const RGBQUAD* colors,
                 int colorCount, uint8_t* bits, size_t size, int start, int lines)
{
    Geometry g;
    if (!bits || !Prepare(h, surface, g) || start < 0 || lines <= 0) return 0;
    if (h.biBitCount <= 8 && (!colors || colorCount <= 0)) return 0;
    cairo_surface_flush(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    int sstride = cairo_image_surface_get_stride(surface);
    int moved = 0;
    for (int i = 0; i < lines; ++i) {
        size_t offset = size_t(i) * g.stride;
        if (offset + g.stride > size) break;
        int scan = start + i;
        if (scan >= std::labs(long(h.biHeight))) break;
        int row = SurfaceRow(g, h.biHeight, scan);
        ++moved;
        uint8_t* dst = bits + offset;
        std::fill(dst, dst + g.stride, 0);
        if (row < 0 || row >= g.height) continue;
        auto* src = reinterpret_cast<const uint32_t*>(data + size_t(row) * sstride);
        // Runs of one colour are common; remember the last lookup.
        uint32_t lastPixel = 0xFFFFFFFFu;
        int lastIndex = 0;
        for (int x = 0; x < g.width; ++x) {
            uint32_t p = src[x] & 0x00FFFFFFu;
            uint8_t r = uint8_t(p >> 16), gr = uint8_t(p >> 8), b = uint8_t(p);
            switch (h.biBitCount) {
            case 1:
            case 4:
            case 8: {
                if (p != lastPixel) {
                    lastIndex = NearestColorIndex(colors, colorCount, r, gr, b);
                    lastPixel = p;
                }
                int index = lastIndex;
                if (h.biBitCount == 8) dst[x] = uint8_t(index);
                else if (h.biBitCount == 4) dst[x / 2] |= uint8_t(index << (x % 2 ? 0 : 4));
                else dst[x / 8] |= uint8_t((index & 1) << (7 - x % 8));
                break;
            }
            case 16: {
                unsigned v = ((r >> 3) << 10) | ((gr >> 3) << 5) | (b >> 3);
                dst[2 * x] = uint8_t(v);
                dst[2 * x + 1] = uint8_t(v >> 8);
                break;
            }
            case 24:
                dst[3 * x] = b;
                dst[3 * x + 1] = gr;
                dst[3 * x + 2] = r;
                break;
            case 32:
                dst[4 * x] = b;
                dst[4 * x + 1] = gr;
                dst[4 * x + 2] = r;
                dst[4 * x + 3] = 0;
                break;
            }
        }
    }
    return moved;
}

}  // namespace platform::gdi
