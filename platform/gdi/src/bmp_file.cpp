#include <gdi/dib.h>

#include "dib_layout.h"

#include <base/bytes.h>

#include <fstream>
#include <iterator>

namespace platform::gdi {

namespace {

using platform::base::ByteView;

// The format's constants, named once.
constexpr uint16_t kBmpMagic = 0x4D42;  // "BM"
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr long kMaxSide = 32768;
constexpr unsigned long long kMaxPixels = 64ull * 1024 * 1024;

std::optional<Dib> Fail(std::string* error, const char* why)
{
    if (error) *error = why;
    return std::nullopt;
}

// Reads the info header at offset and the colour table after it; the bits are
// at bitsOffset when given (a file), else right after the colour table. Each
// field is read where Has has shown the header to be whole.
std::optional<Dib> ParseAt(const ByteView& r, size_t offset, std::optional<size_t> bitsOffset, std::string* error)
{
    if (!r.Has(offset, 4)) return Fail(error, "truncated header");
    uint32_t headerSize = r.U32(offset).value_or(0);
    Dib dib;
    long width, height;
    int planes, bitCount;
    uint32_t compression = BI_RGB, clrUsed = 0;
    bool core = headerSize == kCoreHeaderSize;
    if (core) {
        if (!r.Has(offset, kCoreHeaderSize)) return Fail(error, "truncated header");
        width = r.U16(offset + 4).value_or(0);
        height = r.U16(offset + 6).value_or(0);
        planes = r.U16(offset + 8).value_or(0);
        bitCount = r.U16(offset + 10).value_or(0);
    } else {
        if (headerSize < kInfoHeaderSize || headerSize > 4096 || !r.Has(offset, headerSize))
            return Fail(error, "bad header size");
        width = r.I32(offset + 4).value_or(0);
        height = r.I32(offset + 8).value_or(0);
        planes = r.U16(offset + 12).value_or(0);
        bitCount = r.U16(offset + 14).value_or(0);
        compression = r.U32(offset + 16).value_or(0);
        dib.xPelsPerMeter = r.I32(offset + 24).value_or(0);
        dib.yPelsPerMeter = r.I32(offset + 28).value_or(0);
        clrUsed = r.U32(offset + 32).value_or(0);
    }
    if (planes != 1) return Fail(error, "planes is not 1");
    if (!DibBitCountSupported(bitCount) || (core && bitCount > 24)) return Fail(error, "unsupported bit count");
    if (compression != BI_RGB) return Fail(error, "compressed bitmaps are not supported");
    if (width <= 0 || width > kMaxSide) return Fail(error, "bad width");
    if (height == 0 || height < -kMaxSide || height > kMaxSide) return Fail(error, "bad height");
    dib.topDown = height < 0;
    dib.width = int(width);
    dib.height = int(height < 0 ? -height : height);
    dib.bitCount = bitCount;
    if ((unsigned long long)dib.width * dib.height > kMaxPixels) return Fail(error, "bitmap too large");

    size_t at = offset + headerSize;
    if (bitCount <= 8) {
        uint32_t full = 1u << bitCount;
        uint32_t count = clrUsed ? clrUsed : full;
        if (count > full) return Fail(error, "too many colours");
        size_t entry = core ? 3 : 4;
        if (!r.Has(at, size_t(count) * entry)) return Fail(error, "truncated colour table");
        for (uint32_t i = 0; i < count; ++i) {
            auto q = r.Sub(at + i * entry, 3);
            dib.colors.push_back(RGBQUAD{(*q)[0], (*q)[1], (*q)[2], 0});
        }
        at += size_t(count) * entry;
    }
    size_t bits = bitsOffset ? *bitsOffset : at;
    if (bitsOffset && *bitsOffset < at) return Fail(error, "bits overlap the header");
    size_t stride = DibStride(dib.width, dib.bitCount);
    size_t need = stride * size_t(dib.height);
    if (stride == 0 || !r.Has(bits, need)) return Fail(error, "truncated bits");
    auto pixels = r.Sub(bits, need);
    dib.bits.assign(pixels->begin(), pixels->end());
    return dib;
}

}  // namespace

BITMAPINFOHEADER Dib::Header() const
{
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    h.biHeight = topDown ? -height : height;
    h.biPlanes = 1;
    h.biBitCount = WORD(bitCount);
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(Stride() * size_t(height));
    h.biXPelsPerMeter = xPelsPerMeter;
    h.biYPelsPerMeter = yPelsPerMeter;
    h.biClrUsed = DWORD(colors.size());
    return h;
}

size_t Dib::Stride() const
{
    return DibStride(width, bitCount);
}

COLORREF Dib::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
    size_t row = size_t(topDown ? y : height - 1 - y);
    const uint8_t* p = bits.data() + row * Stride();
    auto color = [&](unsigned index) {
        if (index >= colors.size()) return RGB(0, 0, 0);
        return RGB(colors[index].rgbRed, colors[index].rgbGreen, colors[index].rgbBlue);
    };
    switch (bitCount) {
    case 1: return color((p[x / 8] >> (7 - x % 8)) & 1);
    case 4: return color((p[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
    case 8: return color(p[x]);
    case 16: {
        unsigned v = p[2 * x] | (p[2 * x + 1] << 8);
        return RGB(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
    }
    case 24: return RGB(p[3 * x + 2], p[3 * x + 1], p[3 * x]);
    default: return RGB(p[4 * x + 2], p[4 * x + 1], p[4 * x]);
    }
}

std::optional<Dib> ReadBmp(std::span<const uint8_t> bytes, std::string* error)
{
    ByteView r(bytes);
    if (!r.Has(0, kFileHeaderSize)) return Fail(error, "truncated file header");
    if (r.U16(0).value_or(0) != kBmpMagic) return Fail(error, "not a BMP file");
    uint32_t offBits = r.U32(10).value_or(0);
    return ParseAt(r, kFileHeaderSize, offBits, error);
}

std::optional<Dib> ParsePackedDib(std::span<const uint8_t> bytes, std::string* error)
{
    return ParseAt(ByteView(bytes), 0, std::nullopt, error);
}

std::vector<uint8_t> WriteBmp(const Dib& dib)
{
    size_t colorBytes = dib.colors.size() * 4;
    size_t offBits = kFileHeaderSize + kInfoHeaderSize + colorBytes;
    size_t bitsSize = dib.Stride() * size_t(dib.height);
    std::vector<uint8_t> bytes;
    bytes.reserve(offBits + bitsSize);
    platform::base::ByteWriter out(std::move(bytes));
    out.U16(kBmpMagic);
    out.U32(uint32_t(offBits + bitsSize));
    out.U16(0);
    out.U16(0);
    out.U32(uint32_t(offBits));
    BITMAPINFOHEADER h = dib.Header();
    out.U32(kInfoHeaderSize);
    out.I32(h.biWidth);
    out.I32(h.biHeight);
    out.U16(1);
    out.U16(h.biBitCount);
    out.U32(BI_RGB);
    out.U32(uint32_t(bitsSize));
    out.I32(h.biXPelsPerMeter);
    out.I32(h.biYPelsPerMeter);
    out.U32(uint32_t(dib.colors.size()));
    out.U32(0);
    for (const RGBQUAD& q : dib.colors) {
        out.U8(q.rgbBlue);
        out.U8(q.rgbGreen);
        out.U8(q.rgbRed);
        out.U8(0);
    }
    out.Bytes(std::span<const uint8_t>(dib.bits.data(), std::min(bitsSize, dib.bits.size())));
    bytes = out.Take();
    bytes.resize(offBits + bitsSize, 0);
    return bytes;
}

std::optional<Dib> ReadBmpFile(const std::filesystem::path& file, std::string* error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(error, "cannot open file");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadBmp(bytes, error);
}

bool WriteBmpFile(const Dib& dib, const std::filesystem::path& file)
{
    std::vector<uint8_t> bytes = WriteBmp(dib);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace platform::gdi
