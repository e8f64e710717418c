#include <ole/picture.h>

#include <ole/bytes.h>

#include <gdi/gdi.h>
#include <winuser.h>

#include <cstring>

namespace platform::ole {

Picture::Picture(HMETAFILE metafile, SIZE extent) : metafile_(metafile), extent_(extent) {}

Picture::~Picture()
{
    if (metafile_) DeleteMetaFile(metafile_);
}

bool Picture::PlayInto(HDC dc, const RECT& rect) const
{
    if (!metafile_ || !dc) return false;
    // The recording sets its own window origin and extent; the viewport
    // decides where and how large it lands.
    const int saved = SaveDC(dc);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportOrgEx(dc, rect.left, rect.top, nullptr);
    SetViewportExtEx(dc, rect.right - rect.left, rect.bottom - rect.top, nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, rect.right - rect.left, rect.bottom - rect.top, nullptr);
    IntersectClipRect(dc, 0, 0, rect.right - rect.left, rect.bottom - rect.top);
    const BOOL ok = PlayMetaFile(dc, metafile_);
    RestoreDC(dc, saved);
    return ok != FALSE;
}

std::string PictureBits::Encode() const
{
    ByteWriter w;
    w.U32(width);
    w.U32(height);
    w.Bytes(pixels);
    return w.Take();
}

std::optional<PictureBits> PictureBits::Decode(std::string_view bytes)
{
    ByteReader r(bytes);
    auto width = r.U32();
    auto height = r.U32();
    if (!width || !height || *width == 0 || *height == 0 || *width > kMaxSide || *height > kMaxSide)
        return std::nullopt;
    const size_t size = static_cast<size_t>(*width) * *height * 4;
    if (r.Left() != size) return std::nullopt;
    PictureBits bits;
    bits.width = *width;
    bits.height = *height;
    bits.pixels = std::string(*r.Text(size));
    return bits;
}

std::optional<PictureBits> Render(const Picture& picture, int width, int height)
{
    if (width <= 0 || height <= 0) return std::nullopt;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    if (!dc || !bitmap) {
        if (dc) DeleteDC(dc);
        if (bitmap) DeleteObject(bitmap);
        return std::nullopt;
    }
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    picture.PlayInto(dc, all);
    SelectObject(dc, old);
    DeleteDC(dc);

    PictureBits bits;
    cairo_surface_t* surface = platform::gdi::SurfaceOf(bitmap);
    if (surface) {
        cairo_surface_flush(surface);
        bits.width = static_cast<uint32_t>(width);
        bits.height = static_cast<uint32_t>(height);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < height; ++y)
            bits.pixels.append(reinterpret_cast<const char*>(data + static_cast<size_t>(y) * stride),
                               static_cast<size_t>(width) * 4);
    }
    DeleteObject(bitmap);
    if (!surface) return std::nullopt;
    return bits;
}

HBITMAP BitmapOf(const PictureBits& bits)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, static_cast<int>(bits.width), static_cast<int>(bits.height));
    ReleaseDC(nullptr, screen);
    cairo_surface_t* surface = bitmap ? platform::gdi::SurfaceOf(bitmap) : nullptr;
    if (!surface) return bitmap;
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (uint32_t y = 0; y < bits.height; ++y)
        std::memcpy(data + static_cast<size_t>(y) * stride, bits.pixels.data() + static_cast<size_t>(y) * bits.width * 4,
                    static_cast<size_t>(bits.width) * 4);
    cairo_surface_mark_dirty(surface);
    return bitmap;
}

}  // namespace platform::ole
