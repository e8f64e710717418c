#include "device_context.h"

#include "metafile.h"
#include "print_job.h"

#include <gdi/gdi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform::gdi {

DeviceCaps DisplayCaps()
{
    ScreenInfo screen = Screen();
    DeviceCaps caps;
    caps.technology = DT_RASDISPLAY;
    caps.horzRes = screen.width;
    caps.vertRes = screen.height;
    caps.dpiX = caps.dpiY = screen.dpi;
    return caps;
}

DeviceContext::DeviceContext(Kind k, DeviceCaps c) : kind(k), caps(c)
{
    s.pen = std::static_pointer_cast<Pen>(StockObject(BLACK_PEN));
    s.brush = std::static_pointer_cast<Brush>(StockObject(WHITE_BRUSH));
    s.font = std::static_pointer_cast<Font>(StockObject(SYSTEM_FONT));
    s.palette = std::static_pointer_cast<Palette>(StockObject(DEFAULT_PALETTE));
    if (kind == Kind::Memory) {
        s.bitmap = DefaultBitmap();
    }
}

DeviceContext::~DeviceContext()
{
    if (s.bitmap && s.bitmap->selectedInto == this) s.bitmap->selectedInto = nullptr;
}

DWORD DeviceContext::Type() const
{
    switch (kind) {
    case Kind::Memory: return OBJ_MEMDC;
    case Kind::Metafile: return OBJ_METADC;
    default: return OBJ_DC;
    }
}

cairo_surface_t* DeviceContext::Target() const
{
    switch (kind) {
    case Kind::Surface: return surface;
    case Kind::Memory: return s.bitmap ? s.bitmap->surface : nullptr;
    case Kind::Printer: return job ? job->PageSurface() : nullptr;
    default: return nullptr;
    }
}

bool DeviceContext::IsImage() const
{
    cairo_surface_t* t = Target();
    return t && cairo_surface_get_type(t) == CAIRO_SURFACE_TYPE_IMAGE;
}

double DeviceContext::Scale() const
{
    return kind == Kind::Printer ? 72.0 / caps.dpiX : 1.0;
}

double DeviceContext::OffsetX() const
{
    if (kind == Kind::Printer) return caps.offsetX * Scale();
    return kind == Kind::Surface ? origin.x : 0;
}

double DeviceContext::OffsetY() const
{
    if (kind == Kind::Printer) return caps.offsetY * Scale();
    return kind == Kind::Surface ? origin.y : 0;
}

namespace {

LONG RoundToLong(double v)
{
    return LONG(std::floor(v + 0.5));
}

}  // namespace

int MulDivRound(int number, int numerator, int denominator)
{
    if (denominator == 0) return -1;
    long long product = (long long)number * numerator;
    long long half = std::llabs(denominator) / 2;
    long long q = (product >= 0) == (denominator > 0) ? (std::llabs(product) + half) / std::llabs(denominator)
                                                        : -((std::llabs(product) + half) / std::llabs(denominator));
    if (q > 0x7fffffffLL || q < -0x7fffffffLL - 1) return -1;
    return int(q);
}

POINT DeviceContext::ToDevice(int x, int y) const
{
    if (s.mapMode == MM_TEXT && s.windowOrg.x == 0 && s.windowOrg.y == 0)
        return POINT{x + s.viewportOrg.x, y + s.viewportOrg.y};
    double dx = double(x - s.windowOrg.x) * s.viewportExt.cx / s.windowExt.cx + s.viewportOrg.x;
    double dy = double(y - s.windowOrg.y) * s.viewportExt.cy / s.windowExt.cy + s.viewportOrg.y;
    return POINT{RoundToLong(dx), RoundToLong(dy)};
}

POINT DeviceContext::ToLogical(int x, int y) const
{
    double lx = double(x - s.viewportOrg.x) * s.windowExt.cx / s.viewportExt.cx + s.windowOrg.x;
    double ly = double(y - s.viewportOrg.y) * s.windowExt.cy / s.viewportExt.cy + s.windowOrg.y;
    return POINT{RoundToLong(lx), RoundToLong(ly)};
}

RECT DeviceContext::ToDevice(const RECT& r) const
{
    POINT a = ToDevice(r.left, r.top), b = ToDevice(r.right, r.bottom);
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

int DeviceContext::DeviceWidth(int logical) const
{
    return std::abs(RoundToLong(double(logical) * s.viewportExt.cx / s.windowExt.cx));
}

int DeviceContext::DeviceHeight(int logical) const
{
    return std::abs(RoundToLong(double(logical) * s.viewportExt.cy / s.windowExt.cy));
}

int DeviceContext::LogicalWidth(int device) const
{
    return std::abs(RoundToLong(double(device) * s.windowExt.cx / s.viewportExt.cx));
}

int DeviceContext::LogicalHeight(int device) const
{
    return std::abs(RoundToLong(double(device) * s.windowExt.cy / s.viewportExt.cy));
}

void DeviceContext::SetMapMode(int mode)
{
    // Logical units per inch of the metric and English modes; y grows upward.
    int perInch = 0;
    switch (mode) {
    case MM_TEXT:
        s.windowExt = {1, 1};
        s.viewportExt = {1, 1};
        break;
    case MM_LOMETRIC: perInch = 254; break;
    case MM_HIMETRIC: perInch = 2540; break;
    case MM_LOENGLISH: perInch = 100; break;
    case MM_HIENGLISH: perInch = 1000; break;
    case MM_TWIPS: perInch = 1440; break;
    case MM_ISOTROPIC: perInch = 254; break;  // starts from MM_LOMETRIC's extents
    case MM_ANISOTROPIC: break;               // keeps the extents it finds
    }
    if (perInch) {
        s.windowExt = {perInch, perInch};
        s.viewportExt = {caps.dpiX, -caps.dpiY};
    }
    s.mapMode = mode;
}

void DeviceContext::FixIsotropic()
{
    if (s.mapMode != MM_ISOTROPIC) return;
    double sx = std::fabs(double(s.viewportExt.cx) / s.windowExt.cx);
    double sy = std::fabs(double(s.viewportExt.cy) / s.windowExt.cy);
    auto sign = [](LONG v) { return v < 0 ? -1 : 1; };
    // The smaller scale wins on both axes; each axis keeps its direction.
    if (sx > sy) {
        LONG m = std::max<LONG>(1, RoundToLong(std::fabs(double(s.windowExt.cx)) * sy));
        s.viewportExt.cx = sign(s.viewportExt.cx) * m;
    } else if (sy > sx) {
        LONG m = std::max<LONG>(1, RoundToLong(std::fabs(double(s.windowExt.cy)) * sx));
        s.viewportExt.cy = sign(s.viewportExt.cy) * m;
    }
}

RECT DeviceContext::DeviceBounds() const
{
    switch (kind) {
    case Kind::Surface: {
        if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
            return RECT{-origin.x, -origin.y, 0x3fffffff, 0x3fffffff};
        int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        return RECT{-origin.x, -origin.y, w - origin.x, h - origin.y};
    }
    case Kind::Memory: return RECT{0, 0, s.bitmap->width, s.bitmap->height};
    case Kind::Printer: return RECT{0, 0, caps.horzRes, caps.vertRes};
    default: return RECT{-0x3fffffff, -0x3fffffff, 0x3fffffff, 0x3fffffff};
    }
}

Region DeviceContext::Clip() const
{
    Region clip(DeviceBounds());
    if (kind == Kind::Surface && visible) {
        Region v = *visible;
        v.Offset(-origin.x, -origin.y);
        clip = clip.Intersect(v);
    }
    if (s.clip) clip = clip.Intersect(*s.clip);
    return clip;
}

COLORREF DeviceContext::Resolve(COLORREF color) const
{
    COLORREF rgb = color & 0x00FFFFFFu;
    if ((color >> 24) == 1) {
        const auto& entries = s.palette ? s.palette->entries
                                        : std::static_pointer_cast<Palette>(StockObject(DEFAULT_PALETTE))->entries;
        size_t index = color & 0xFFFFu;
        const PALETTEENTRY& e = index < entries.size() ? entries[index] : entries.front();
        rgb = RGB(e.peRed, e.peGreen, e.peBlue);
    }
    if (Mono()) {
        int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
        long toBlack = long(r) * r + long(g) * g + long(b) * b;
        long toWhite = long(255 - r) * (255 - r) + long(255 - g) * (255 - g) + long(255 - b) * (255 - b);
        rgb = toWhite <= toBlack ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    return rgb;
}

std::shared_ptr<DeviceContext> GetDC(HDC dc)
{
    return Handles::Get<DeviceContext>(dc);
}

std::shared_ptr<DeviceContext> MakeDC(DeviceContext::Kind kind, DeviceCaps caps)
{
    auto dc = std::make_shared<DeviceContext>(kind, caps);
    Handles::Add(dc);
    return dc;
}

// ---------------------------------------------------------------------------
// Canvas

Canvas::Canvas(DeviceContext& dc) : dc_(dc)
{
    cairo_surface_t* target = dc.Target();
    if (!target) return;
    Region clip = dc.Clip();
    if (clip.IsEmpty()) return;
    clip_ = clip.Rects();
    clipBox_ = clip.Bounds();
    cr_ = cairo_create(target);
    Prepare(cr_);
}

Canvas::~Canvas()
{
    if (!cr_) return;
    cairo_destroy(cr_);
    cairo_surface_flush(dc_.Target());
}

void Canvas::Prepare(cairo_t* cr) const
{
    cairo_translate(cr, dc_.OffsetX(), dc_.OffsetY());
    cairo_scale(cr, dc_.Scale(), dc_.Scale());
    for (const RECT& r : clip_) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
}

void Canvas::Draw(const std::function<void(cairo_t*)>& paint)
{
    int rop2 = dc_.s.rop2;
    if (rop2 == R2_NOP) return;
    if (rop2 == R2_COPYPEN || !dc_.IsImage()) {
        paint(cr_);
        return;
    }
    // Paint into a scratch layer the size of the clip box, then combine each
    // painted pixel with the one beneath it.
    int w = clipBox_.right - clipBox_.left, h = clipBox_.bottom - clipBox_.top;
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* lcr = cairo_create(layer);
    cairo_translate(lcr, -clipBox_.left, -clipBox_.top);
    for (const RECT& r : clip_) cairo_rectangle(lcr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(lcr);
    cairo_set_antialias(lcr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(lcr, cairo_get_fill_rule(cr_));
    paint(lcr);
    cairo_destroy(lcr);
    cairo_surface_flush(layer);

    cairo_surface_t* target = dc_.Target();
    cairo_surface_flush(target);
    uint8_t* dst = cairo_image_surface_get_data(target);
    int dstride = cairo_image_surface_get_stride(target);
    const uint8_t* src = cairo_image_surface_get_data(layer);
    int sstride = cairo_image_surface_get_stride(layer);
    int ox = dc_.kind == DeviceContext::Kind::Surface ? dc_.origin.x : 0;
    int oy = dc_.kind == DeviceContext::Kind::Surface ? dc_.origin.y : 0;
    for (int y = 0; y < h; ++y) {
        auto* srow = reinterpret_cast<const uint32_t*>(src + size_t(y) * sstride);
        auto* drow = reinterpret_cast<uint32_t*>(dst + size_t(y + clipBox_.top + oy) * dstride) + clipBox_.left + ox;
        for (int x = 0; x < w; ++x) {
            uint32_t p = srow[x];
            if ((p >> 24) < 128) continue;
            uint32_t d = drow[x];
            uint32_t out = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8)
                out |= uint32_t(ApplyRop2(rop2, uint8_t(p >> shift), uint8_t(d >> shift))) << shift;
            drow[x] = out;
        }
    }
    cairo_surface_mark_dirty(target);
    cairo_surface_destroy(layer);
}

void Canvas::SetColor(cairo_t* cr, COLORREF color) const
{
    COLORREF c = dc_.Resolve(color);
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

namespace {

// 8 x 8 hatch patterns, one byte a row, the high bit leftmost.
const uint8_t kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF},  // HS_HORIZONTAL
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL: down from left to right
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL: up from left to right
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0xFF},  // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
};

uint32_t Argb(COLORREF c)
{
    return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

}  // namespace

bool Canvas::SetBrush(cairo_t* cr, const Brush& brush) const
{
    switch (brush.log.lbStyle) {
    case BS_SOLID: SetColor(cr, brush.log.lbColor); return true;
    case BS_HATCHED:
    case BS_PATTERN: break;
    default: return false;
    }
    cairo_surface_t* tile = nullptr;
    if (brush.log.lbStyle == BS_HATCHED) {
        // Hatch lines in the brush colour; between them the background colour
        // when the background mode is opaque, else what lies beneath.
        tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
        uint8_t* data = cairo_image_surface_get_data(tile);
        int stride = cairo_image_surface_get_stride(tile);
        uint32_t fg = Argb(dc_.Resolve(brush.log.lbColor));
        uint32_t bg = dc_.s.bkMode == OPAQUE ? Argb(dc_.Resolve(dc_.s.bkColor)) : 0;
        const uint8_t* rows = kHatches[std::min<ULONG_PTR>(brush.log.lbHatch, 5)];
        for (int y = 0; y < 8; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
            for (int x = 0; x < 8; ++x) row[x] = (rows[y] >> (7 - x)) & 1 ? fg : bg;
        }
        cairo_surface_mark_dirty(tile);
    } else {
        if (!brush.pattern) return false;
        const Bitmap& bm = *brush.pattern;
        tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bm.width, bm.height);
        cairo_surface_flush(bm.surface);
        const uint8_t* src = cairo_image_surface_get_data(bm.surface);
        int sstride = cairo_image_surface_get_stride(bm.surface);
        uint8_t* data = cairo_image_surface_get_data(tile);
        int stride = cairo_image_surface_get_stride(tile);
        // A monochrome pattern takes the text colour for its 0 bits and the
        // background colour for its 1 bits.
        uint32_t fg = Argb(dc_.Resolve(dc_.s.textColor)), bg = Argb(dc_.Resolve(dc_.s.bkColor));
        for (int y = 0; y < bm.height; ++y) {
            auto* srow = reinterpret_cast<const uint32_t*>(src + y * sstride);
            auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
            for (int x = 0; x < bm.width; ++x) {
                uint32_t p = srow[x] & 0x00FFFFFFu;
                if (bm.Mono()) row[x] = p ? bg : fg;
                else row[x] = dc_.Mono() ? Argb(dc_.Resolve(RGB(p >> 16, (p >> 8) & 0xFF, p & 0xFF))) : (p | 0xFF000000u);
            }
        }
        cairo_surface_mark_dirty(tile);
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, -dc_.s.brushOrg.x, -dc_.s.brushOrg.y);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(tile);
    return true;
}

// ---------------------------------------------------------------------------
// Raster operations

uint8_t ApplyRop2(int rop2, uint8_t pen, uint8_t dest)
{
    // R2 codes are 1 + a truth table: bit (2*P + D) of (code - 1) gives the result.
    unsigned table = unsigned(rop2 - 1) & 15;
    uint8_t out = 0;
    if (table & 1) out |= uint8_t(~pen & ~dest);
    if (table & 2) out |= uint8_t(~pen & dest);
    if (table & 4) out |= uint8_t(pen & ~dest);
    if (table & 8) out |= uint8_t(pen & dest);
    return out;
}

uint8_t ApplyRop3(uint8_t rop3, uint8_t p, uint8_t s, uint8_t d)
{
    // Bit (4*P + 2*S + D) of the ternary code gives the result.
    uint8_t out = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(rop3 & (1 << i))) continue;
        uint8_t term = uint8_t((i & 4 ? p : ~p) & (i & 2 ? s : ~s) & (i & 1 ? d : ~d));
        out |= term;
    }
    return out;
}

}  // namespace platform::gdi
