#include <gdi/dib.h>

#include "dib_layout.h"

#include <fstream>
#include <iterator>

namespace platform::gdi {

namespace {

// The format's constants, named once.
constexpr uint16_t kBmpMagic = 0x4D42;  // "BM"
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr long kMaxSide = 32768;
constexpr unsigned long long kMaxPixels = 64ull * 1024 * 1024;

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool Has(size_t offset, size_t count) const { return offset <= bytes_.size() && count <= bytes_.size() - offset; }
    uint16_t U16(size_t at) const { return uint16_t(bytes_[at] | (bytes_[at + 1] << 8)); }
    uint32_t U32(size_t at) const
    {
        return uint32_t(bytes_[at]) | (uint32_t(bytes_[at + 1]) << 8) | (uint32_t(bytes_[at + 2]) << 16) |
               (uint32_t(bytes_[at + 3]) << 24);
    }
    int32_t S32(size_t at) const { return int32_t(U32(at)); }
    const uint8_t* At(size_t at) const { return bytes_.data() + at; }
    size_t Size() const { return bytes_.size(); }

private:
    std::span<const uint8_t> bytes_;
};

std::optional<Dib> Fail(std::string* error, const char* why)
{
    if (error) *error = why;
    return std::nullopt;
}

// Reads the info header at offset and the colour table after it; the bits are
// at bitsOffset when given (a file), else right after the colour table.
std::optional<Dib> ParseAt(const Reader& r, size_t offset, std::optional<size_t> bitsOffset, std::string* error)
{
    if (!r.Has(offset, 4)) return Fail(error, "truncated header");
    uint32_t headerSize = r.U32(offset);
    Dib dib;
    long width, height;
    int planes, bitCount;
    uint32_t compression = BI_RGB, clrUsed = 0;
    bool core = headerSize == kCoreHeaderSize;
    if (core) {
        if (!r.Has(offset, kCoreHeaderSize)) return Fail(error, "truncated header");
        width = r.U16(offset + 4);
        height = r.U16(offset + 6);
        planes = r.U16(offset + 8);
        bitCount = r.U16(offset + 10);
    } else {
        if (headerSize < kInfoHeaderSize || headerSize > 4096 || !r.Has(offset, headerSize))
            return Fail(error, "bad header size");
        width = r.S32(offset + 4);
        height = r.S32(offset + 8);
        planes = r.U16(offset + 12);
        bitCount = r.U16(offset + 14);
        compression = r.U32(offset + 16);
        dib.xPelsPerMeter = r.S32(offset + 24);
        dib.yPelsPerMeter = r.S32(offset + 28);
        clrUsed = r.U32(offset + 32);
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
            const uint8_t* q = r.At(at + i * entry);
            dib.colors.push_back(RGBQUAD{q[0], q[1], q[2], 0});
        }
        at += size_t(count) * entry;
    }
    size_t bits = bitsOffset ? *bitsOffset : at;
    if (bitsOffset && *bitsOffset < at) return Fail(error, "bits overlap the header");
    size_t stride = DibStride(dib.width, dib.bitCount);
    size_t need = stride * size_t(dib.height);
    if (stride == 0 || !r.Has(bits, need)) return Fail(error, "truncated bits");
    dib.bits.assign(r.At(bits), r.At(bits) + need);
    return dib;
}

void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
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
    Reader r(bytes);
    if (!r.Has(0, kFileHeaderSize)) return Fail(error, "truncated file header");
    if (r.U16(0) != kBmpMagic) return Fail(error, "not a BMP file");
    uint32_t offBits = r.U32(10);
    return ParseAt(r, kFileHeaderSize, offBits, error);
}

std::optional<Dib> ParsePackedDib(std::span<const uint8_t> bytes, std::string* error)
{
    return ParseAt(Reader(bytes), 0, std::nullopt, error);
}

std::vector<uint8_t> WriteBmp(const Dib& dib)
{
    std::vector<uint8_t> out;
    size_t colorBytes = dib.colors.size() * 4;
    size_t offBits = kFileHeaderSize + kInfoHeaderSize + colorBytes;
    size_t bitsSize = dib.Stride() * size_t(dib.height);
    out.reserve(offBits + bitsSize);
    Put16(out, kBmpMagic);
    Put32(out, uint32_t(offBits + bitsSize));
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, uint32_t(offBits));
    BITMAPINFOHEADER h = dib.Header();
    Put32(out, kInfoHeaderSize);
    Put32(out, uint32_t(h.biWidth));
    Put32(out, uint32_t(h.biHeight));
    Put16(out, 1);
    Put16(out, h.biBitCount);
    Put32(out, BI_RGB);
    Put32(out, uint32_t(bitsSize));
    Put32(out, uint32_t(h.biXPelsPerMeter));
    Put32(out, uint32_t(h.biYPelsPerMeter));
    Put32(out, uint32_t(dib.colors.size()));
    Put32(out, 0);
    for (const RGBQUAD& q : dib.colors) {
        out.push_back(q.rgbBlue);
        out.push_back(q.rgbGreen);
        out.push_back(q.rgbRed);
        out.push_back(0);
    }
    out.insert(out.end(), dib.bits.begin(), dib.bits.begin() + std::min(bitsSize, dib.bits.size()));
    out.resize(offBits + bitsSize, 0);
    return out;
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
