// BitBlt, StretchBlt and PatBlt with ternary raster operations, and the
// colour rules between monochrome and colour bitmaps.
#include "blit.h"

#include "metafile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::gdi {

namespace {

bool UsesSource(uint8_t rop3)
{
    return ((rop3 >> 2) ^ rop3) & 0x33;
}

bool UsesPattern(uint8_t rop3)
{
    return ((rop3 >> 4) ^ rop3) & 0x0F;
}

uint32_t Pixel(COLORREF c)
{
    return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

// The source as it lands on the destination: stretched to the destination
// rectangle's size (mirrored for negative sizes) and converted between
// monochrome and colour the way Windows converts.
// Only the part at (offsetX, offsetY) of the destination box, part wide and
// high, is made: the rest would be clipped away.
cairo_surface_t* SourceLayer(const DeviceContext& dst, const BlitSource& src, int w, int h, bool flipX, bool flipY,
                             const RECT& part)
{
    cairo_surface_t* image = src.image;
    cairo_surface_t* converted = nullptr;
    bool dstMono = dst.Mono();
    if (src.mono != dstMono || src.mono) {
        // Monochrome to colour: black bits take the destination's text colour,
        // white bits its background colour. Colour to monochrome: pixels of the
        // source's background colour become white, all others black.
        int sw = cairo_image_surface_get_width(image), sh = cairo_image_surface_get_height(image);
        converted = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sw, sh);
        cairo_surface_flush(image);
        const uint8_t* in = cairo_image_surface_get_data(image);
        uint8_t* out = cairo_image_surface_get_data(converted);
        int is = cairo_image_surface_get_stride(image), os = cairo_image_surface_get_stride(converted);
        uint32_t fg = Pixel(dst.Resolve(dst.s.textColor)), bg = Pixel(dst.Resolve(dst.s.bkColor));
        uint32_t key = Pixel(src.bkColor) & 0x00FFFFFFu;
        for (int y = 0; y < sh; ++y) {
            auto* irow = reinterpret_cast<const uint32_t*>(in + size_t(y) * is);
            auto* orow = reinterpret_cast<uint32_t*>(out + size_t(y) * os);
            for (int x = 0; x < sw; ++x) {
                uint32_t p = irow[x] & 0x00FFFFFFu;
                if (src.mono && !dstMono) orow[x] = p ? bg : fg;
                else if (!src.mono && dstMono) orow[x] = p == key ? 0xFFFFFFFFu : 0xFF000000u;
                else orow[x] = p | 0xFF000000u;
            }
        }
        cairo_surface_mark_dirty(converted);
        image = converted;
    }
    int pw = part.right - part.left, ph = part.bottom - part.top;
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(pw, 1), std::max(ph, 1));
    cairo_t* cr = cairo_create(layer);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
    bool smooth = dst.s.stretchMode == HALFTONE && (w != src.rect.right - src.rect.left || h != src.rect.bottom - src.rect.top);
    cairo_pattern_set_filter(pattern, smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    double sw = src.rect.right - src.rect.left, sh = src.rect.bottom - src.rect.top;
    cairo_matrix_t m;
    // layer (x, y) -> source (left + x * sw / w, top + y * sh / h), mirrored as asked
    cairo_matrix_init_translate(&m, src.rect.left, src.rect.top);
    cairo_matrix_scale(&m, sw / std::max(w, 1), sh / std::max(h, 1));
    if (flipX) {
        cairo_matrix_translate(&m, w, 0);
        cairo_matrix_scale(&m, -1, 1);
    }
    if (flipY) {
        cairo_matrix_translate(&m, 0, h);
        cairo_matrix_scale(&m, 1, -1);
    }
    cairo_matrix_translate(&m, part.left, part.top);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_set_source(cr, pattern);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
    cairo_destroy(cr);
    if (converted) cairo_surface_destroy(converted);
    cairo_surface_flush(layer);
    return layer;
}

}  // namespace

bool Blit(DeviceContext& dst, RECT to, BlitSource* src, DWORD rop)
{
    uint8_t rop3 = uint8_t(rop >> 16);
    bool flipX = to.right < to.left, flipY = to.bottom < to.top;
    RECT box{std::min(to.left, to.right), std::min(to.top, to.bottom), std::max(to.left, to.right),
             std::max(to.top, to.bottom)};
    int w = box.right - box.left, h = box.bottom - box.top;
    if (w <= 0 || h <= 0) return true;
    if (UsesSource(rop3) && (!src || !src->image)) return false;
    if (src) {
        if (src->rect.right < src->rect.left) {
            std::swap(src->rect.left, src->rect.right);
            flipX = !flipX;
        }
        if (src->rect.bottom < src->rect.top) {
            std::swap(src->rect.top, src->rect.bottom);
            flipY = !flipY;
        }
    }
    Canvas canvas(dst);
    if (!canvas) return true;
    // The visible part of the box; layers are made for it alone.
    RECT area;
    RECT clipBox = dst.Clip().Bounds();
    if (!IntersectRect(&area, &box, &clipBox)) return true;
    RECT part{area.left - box.left, area.top - box.top, area.right - box.left, area.bottom - box.top};
    int aw = area.right - area.left, ah = area.bottom - area.top;
    cairo_surface_t* layer = UsesSource(rop3) ? SourceLayer(dst, *src, w, h, flipX, flipY, part) : nullptr;

    bool image = dst.IsImage();
    // Straight copies, and every operation on a vector device (where pixels
    // cannot be read back), go through Cairo.
    if (!image || rop3 == 0xCC || rop3 == 0xF0 || rop3 == 0x00 || rop3 == 0xFF) {
        cairo_t* cr = canvas.cr();
        cairo_rectangle(cr, area.left, area.top, aw, ah);
        if (rop3 == 0x00 || rop3 == 0xFF) {
            canvas.SetColor(cr, rop3 ? RGB(255, 255, 255) : RGB(0, 0, 0));
            cairo_fill(cr);
        } else if (UsesSource(rop3)) {
            cairo_set_source_surface(cr, layer, area.left, area.top);
            cairo_fill(cr);
        } else if (UsesPattern(rop3)) {
            if (canvas.SetBrush(cr, *dst.s.brush)) cairo_fill(cr);
        }
        cairo_new_path(cr);
        if (layer) cairo_surface_destroy(layer);
        return true;
    }

    // Everything else pixel by pixel: pattern, source and destination bytes
    // through the operation's truth table.
    cairo_surface_t* patternLayer = nullptr;
    if (UsesPattern(rop3)) {
        patternLayer = cairo_image_surface_create(CAIRO_FORMAT_RGB24, aw, ah);
        cairo_t* pcr = cairo_create(patternLayer);
        cairo_translate(pcr, -area.left, -area.top);
        cairo_rectangle(pcr, area.left, area.top, aw, ah);
        if (canvas.SetBrush(pcr, *dst.s.brush)) cairo_fill(pcr);
        cairo_destroy(pcr);
        cairo_surface_flush(patternLayer);
    }
    cairo_surface_t* target = dst.Target();
    cairo_surface_flush(target);
    uint8_t* data = cairo_image_surface_get_data(target);
    int stride = cairo_image_surface_get_stride(target);
    int ox = dst.kind == DeviceContext::Kind::Surface ? dst.origin.x : 0;
    int oy = dst.kind == DeviceContext::Kind::Surface ? dst.origin.y : 0;
    for (const RECT& r : dst.Clip().Intersect(Region(area)).Rects()) {
        for (int y = r.top; y < r.bottom; ++y) {
            auto* drow = reinterpret_cast<uint32_t*>(data + size_t(y + oy) * stride) + ox;
            const uint32_t* srow = layer ? reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(layer) +
                                                                            size_t(y - area.top) * cairo_image_surface_get_stride(layer)) -
                                               area.left
                                         : nullptr;
            const uint32_t* prow = patternLayer
                                       ? reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(patternLayer) +
                                                                           size_t(y - area.top) * cairo_image_surface_get_stride(patternLayer)) -
                                             area.left
                                       : nullptr;
            for (int x = r.left; x < r.right; ++x) {
                uint32_t d = drow[x], s = srow ? srow[x] : 0, p = prow ? prow[x] : 0;
                uint32_t out = 0xFF000000u;
                for (int shift = 0; shift < 24; shift += 8)
                    out |= uint32_t(ApplyRop3(rop3, uint8_t(p >> shift), uint8_t(s >> shift), uint8_t(d >> shift)))
                           << shift;
                drow[x] = out;
            }
        }
    }
    cairo_surface_mark_dirty(target);
    if (patternLayer) cairo_surface_destroy(patternLayer);
    if (layer) cairo_surface_destroy(layer);
    return true;
}

bool SourceFromDC(DeviceContext& src, int x, int y, int w, int h, BlitSource& out)
{
    if (!src.IsImage()) return false;
    out.image = src.Target();
    cairo_surface_flush(out.image);
    POINT a = src.ToDevice(x, y), b = src.ToDevice(x + w, y + h);
    int ox = src.kind == DeviceContext::Kind::Surface ? src.origin.x : 0;
    int oy = src.kind == DeviceContext::Kind::Surface ? src.origin.y : 0;
    out.rect = RECT{a.x + ox, a.y + oy, b.x + ox, b.y + oy};
    out.mono = src.Mono();
    out.bkColor = src.Resolve(src.s.bkColor);
    return true;
}

}  // namespace platform::gdi

using namespace platform::gdi;

BOOL WINAPI StretchBlt(HDC hdc, int x, int y, int width, int height, HDC hsrc, int sx, int sy, int swidth,
                       int sheight, DWORD rop)
{
    auto dc = GetDC(hdc);
    if (!dc) return FALSE;
    uint8_t rop3 = uint8_t(rop >> 16);
    std::shared_ptr<DeviceContext> src = hsrc ? GetDC(hsrc) : nullptr;
    if (UsesSource(rop3) && !src) return FALSE;
    if (auto* recording = RecordingOf(*dc)) {
        // The source's pixels are taken now, as a metafile keeps a copy.
        std::shared_ptr<Bitmap> copy;
        BlitSource s;
        if (src && SourceFromDC(*src, sx, sy, swidth, sheight, s)) {
            int cw = std::abs(int(s.rect.right - s.rect.left)), ch = std::abs(int(s.rect.bottom - s.rect.top));
            copy = MakeBitmap(cw, ch, s.mono ? 1 : 32);
            cairo_t* cr = cairo_create(copy->surface);
            cairo_set_source_surface(cr, s.image, -std::min(s.rect.left, s.rect.right), -std::min(s.rect.top, s.rect.bottom));
            cairo_paint(cr);
            cairo_destroy(cr);
        }
        recording->Add([=](Playback& p) {
            HDC mem = nullptr;
            HGDIOBJ old = nullptr;
            if (copy) {
                mem = CreateCompatibleDC(p.target);
                HBITMAP bm = AddHandle<HBITMAP>(CopyBitmap(*copy));
                p.made.push_back(bm);
                old = SelectObject(mem, bm);
            }
            StretchBlt(p.target, x, y, width, height, mem, 0, 0, copy ? copy->width : 0, copy ? copy->height : 0, rop);
            if (mem) {
                SelectObject(mem, old);
                DeleteDC(mem);
            }
        });
        return TRUE;
    }
    POINT a = dc->ToDevice(x, y), b = dc->ToDevice(x + width, y + height);
    RECT to{a.x, a.y, b.x, b.y};
    BlitSource s;
    if (src && UsesSource(rop3)) {
        if (!SourceFromDC(*src, sx, sy, swidth, sheight, s)) return FALSE;
        return Blit(*dc, to, &s, rop) ? TRUE : FALSE;
    }
    return Blit(*dc, to, nullptr, rop) ? TRUE : FALSE;
}

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int width, int height, HDC hsrc, int sx, int sy, DWORD rop)
{
    return StretchBlt(hdc, x, y, width, height, hsrc, sx, sy, width, height, rop);
}

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop)
{
    if (UsesSource(uint8_t(rop >> 16))) return FALSE;
    return StretchBlt(hdc, x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

