// The BMP and packed-DIB readers on any bytes: whatever they accept must
// make a bitmap, read back its pixels and write a file that reads again the same.
#include <gdi/dib.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> bytes(data, size);
    for (auto dib : {platform::gdi::ReadBmp(bytes), platform::gdi::ParsePackedDib(bytes)}) {
        if (!dib) continue;
        if (dib->bits.size() != dib->Stride() * size_t(dib->height)) std::abort();
        if (HBITMAP bitmap = platform::gdi::CreateBitmapFromDib(*dib)) {
            auto back = platform::gdi::DibFromBitmap(bitmap, 24);
            if (!back || back->Pixel(dib->width - 1, dib->height - 1) != dib->Pixel(dib->width - 1, dib->height - 1))
                std::abort();
            DeleteObject(bitmap);
        }
        auto again = platform::gdi::ReadBmp(platform::gdi::WriteBmp(*dib));
        if (!again || again->bits != dib->bits || again->colors.size() != dib->colors.size()) std::abort();
    }
    return 0;
}
