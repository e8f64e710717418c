// Device contexts: creation, selected objects, attributes, coordinate spaces
// and clipping.
#include "device_context.h"
#include "metafile.h"
#include "print_job.h"

#include <gdi/gdi.h>

#include <cmath>
#include <cstring>
#include <strings.h>

using namespace platform::gdi;

namespace platform::gdi {

// US Letter at 300 dots per inch with quarter-inch margins, unless the mode
// asks for other paper or landscape.
DeviceCaps PrinterCaps(const DEVMODE* mode)
{
    DeviceCaps caps;
    caps.technology = DT_RASPRINTER;
    caps.dpiX = caps.dpiY = 300;
    caps.bitsPixel = 24;
    double widthInches = 8.5, heightInches = 11.0;
    if (mode) {
        if ((mode->dmFields & DM_PAPERSIZE) && mode->dmPaperSize == DMPAPER_A4) {
            widthInches = 210 / 25.4;
            heightInches = 297 / 25.4;
        } else if ((mode->dmFields & DM_PAPERSIZE) && mode->dmPaperSize == DMPAPER_LEGAL) {
            heightInches = 14.0;
        }
        if ((mode->dmFields & DM_PAPERWIDTH) && mode->dmPaperWidth > 0) widthInches = mode->dmPaperWidth / 254.0;
        if ((mode->dmFields & DM_PAPERLENGTH) && mode->dmPaperLength > 0) heightInches = mode->dmPaperLength / 254.0;
        if ((mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE)
            std::swap(widthInches, heightInches);
    }
    caps.physicalWidth = int(std::lround(widthInches * caps.dpiX));
    caps.physicalHeight = int(std::lround(heightInches * caps.dpiY));
    caps.offsetX = caps.dpiX / 4;
    caps.offsetY = caps.dpiY / 4;
    caps.horzRes = caps.physicalWidth - 2 * caps.offsetX;
    caps.vertRes = caps.physicalHeight - 2 * caps.offsetY;
    return caps;
}

}  // namespace platform::gdi

namespace {

bool IsDisplayName(LPCSTR name)
{
    return name && strcasecmp(name, "DISPLAY") == 0;
}

std::shared_ptr<DeviceContext> MakePrinter(const DEVMODE* mode, DeviceContext::Kind kind)
{
    auto dc = MakeDC(kind, PrinterCaps(mode));
    if (kind == DeviceContext::Kind::Printer)
        dc->job = std::make_unique<PrintJob>(dc->caps.physicalWidth * 72.0 / dc->caps.dpiX,
                                             dc->caps.physicalHeight * 72.0 / dc->caps.dpiY);
    return dc;
}

void Reselect(DeviceContext& dc, const std::shared_ptr<Bitmap>& now)
{
    if (dc.s.bitmap == now) return;
    if (dc.s.bitmap && dc.s.bitmap->selectedInto == &dc) dc.s.bitmap->selectedInto = nullptr;
    if (now) now->selectedInto = &dc;
}

}  // namespace

namespace platform::gdi {

HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, std::optional<Region> visible)
{
    auto dc = MakeDC(DeviceContext::Kind::Surface, DisplayCaps());
    dc->surface = surface;
    dc->origin = origin;
    dc->visible = std::move(visible);
    return dc->Handle();
}

cairo_surface_t* SurfaceOf(HDC hdc)
{
    auto dc = GetDC(hdc);
    if (!dc) return nullptr;
    return dc->kind == DeviceContext::Kind::Printer ? nullptr : dc->Target();
}

HDC CreatePdfDC(const std::filesystem::path& file, const DEVMODE* mode)
{
    auto dc = MakePrinter(mode, DeviceContext::Kind::Printer);
    dc->job->SetDefaultFile(file);
    return dc->Handle();
}

}  // namespace platform::gdi

HDC WINAPI CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODE* mode)
{
    if (IsDisplayName(driver) || IsDisplayName(device) || (!driver && !device)) {
        auto dc = MakeDC(DeviceContext::Kind::Surface, DisplayCaps());
        return dc->Handle();
    }
    // Every other device is a printer, and every printer writes PDF.
    return MakePrinter(mode, DeviceContext::Kind::Printer)->Handle();
}

HDC WINAPI CreateIC(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODE* mode)
{
    if (IsDisplayName(driver) || IsDisplayName(device) || (!driver && !device))
        return MakeDC(DeviceContext::Kind::Info, DisplayCaps())->Handle();
    return MakePrinter(mode, DeviceContext::Kind::Info)->Handle();
}

HDC WINAPI CreateCompatibleDC(HDC hdc)
{
    DeviceCaps caps = DisplayCaps();
    if (hdc) {
        auto source = GetDC(hdc);
        if (!source) return nullptr;
        caps = source->caps;
    }
    return MakeDC(DeviceContext::Kind::Memory, caps)->Handle();
}

BOOL WINAPI DeleteDC(HDC hdc)
{
    auto dc = GetDC(hdc);
    if (!dc) return FALSE;
    if (dc->s.bitmap && dc->s.bitmap->selectedInto == dc.get()) {
        dc->s.bitmap->selectedInto = nullptr;
    }
    return Handles::Remove(hdc);
}

int WINAPI SaveDC(HDC hdc)
{
    auto dc = GetDC(hdc);
    if (!dc) return 0;
    Recorded(*dc, [](HDC t) { SaveDC(t); });
    dc->saved.push_back(dc->s);
    return int(dc->saved.size());
}

BOOL WINAPI RestoreDC(HDC hdc, int saved)
{
    auto dc = GetDC(hdc);
    if (!dc) return FALSE;
    int count = int(dc->saved.size());
    int level = saved < 0 ? count + 1 + saved : saved;
    if (level < 1 || level > count) return FALSE;
    // A recording restores relative to where it is played: the player's own
    // saved states below the level at which playing began stay untouched.
    const int back = level - count - 1;
    Recorded(*dc, [back](HDC t) { RestoreDC(t, back); });
    DcState state = std::move(dc->saved[level - 1]);
    dc->saved.resize(level - 1);
    Reselect(*dc, state.bitmap);
    dc->s = std::move(state);
    return TRUE;
}

int WINAPI GetDeviceCaps(HDC hdc, int index)
{
    auto dc = GetDC(hdc);
    if (!dc) return 0;
    const DeviceCaps& c = dc->caps;
    bool metafile = dc->kind == DeviceContext::Kind::Metafile;
    switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return metafile ? DT_METAFILE : c.technology;
    case HORZSIZE: return int(std::lround(c.horzRes * 25.4 / c.dpiX));
    case VERTSIZE: return int(std::lround(c.vertRes * 25.4 / c.dpiY));
    case HORZRES: return c.horzRes;
    case VERTRES: return c.vertRes;
    case LOGPIXELSX: return c.dpiX;
    case LOGPIXELSY: return c.dpiY;
    case BITSPIXEL: return c.bitsPixel;
    case PLANES: return 1;
    // True colour: no palette, no fixed colour count.
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case NUMFONTS: return 0;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 20;
    case COLORRES: return 24;
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case CLIPCAPS: return 1;
    case CURVECAPS: return 0xFF;
    case LINECAPS: return 0xFE;
    case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS: return 0x7807;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT |
               RC_STRETCHBLT | RC_STRETCHDIB;
    case PHYSICALWIDTH: return c.technology == DT_RASPRINTER ? c.physicalWidth : 0;
    case PHYSICALHEIGHT: return c.technology == DT_RASPRINTER ? c.physicalHeight : 0;
    case PHYSICALOFFSETX: return c.technology == DT_RASPRINTER ? c.offsetX : 0;
    case PHYSICALOFFSETY: return c.technology == DT_RASPRINTER ? c.offsetY : 0;
    default: return 0;
    }
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type)
{
    auto dc = GetDC(hdc);
    if (!dc) return nullptr;
    switch (type) {
    case OBJ_PEN: return dc->s.pen->handle;
    case OBJ_BRUSH: return dc->s.brush->handle;
    case OBJ_FONT: return dc->s.font->handle;
    case OBJ_PAL: return dc->s.palette->handle;
    case OBJ_BITMAP: return dc->s.bitmap ? dc->s.bitmap->handle : nullptr;
    default: return nullptr;
    }
}

DWORD WINAPI GetObjectType(HGDIOBJ object)
{
    auto o = Handles::Find(object);
    return o ? o->Type() : 0;
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ handle)
{
    auto dc = GetDC(hdc);
    auto object = Handles::Find(handle);
    if (!dc || !object) return nullptr;
    if (auto* recording = RecordingOf(*dc)) {
        if (object->Type() == OBJ_BITMAP) return nullptr;
        recording->Add([object](Playback& p) { SelectObject(p.target, ReplayObject(object, p)); });
    }
    switch (object->Type()) {
    case OBJ_PEN: {
        HGDIOBJ old = dc->s.pen->handle;
        dc->s.pen = std::static_pointer_cast<Pen>(object);
        return old;
    }
    case OBJ_BRUSH: {
        HGDIOBJ old = dc->s.brush->handle;
        dc->s.brush = std::static_pointer_cast<Brush>(object);
        return old;
    }
    case OBJ_FONT: {
        HGDIOBJ old = dc->s.font->handle;
        dc->s.font = std::static_pointer_cast<Font>(object);
        return old;
    }
    case OBJ_BITMAP: {
        if (dc->kind != DeviceContext::Kind::Memory) return nullptr;
        auto bitmap = std::static_pointer_cast<Bitmap>(object);
        if (bitmap == dc->s.bitmap) return handle;
        // A bitmap lives in one memory DC at a time (the shared default excepted).
        if (bitmap->selectedInto && bitmap->selectedInto != dc.get() && bitmap != DefaultBitmap()) return nullptr;
        HGDIOBJ old = dc->s.bitmap->handle;
        Reselect(*dc, bitmap == DefaultBitmap() ? nullptr : bitmap);
        dc->s.bitmap = bitmap;
        dc->s.clip.reset();  // the clip was for the old bitmap's surface
        return old;
    }
    case OBJ_REGION:
        return reinterpret_cast<HGDIOBJ>(intptr_t(SelectClipRgn(hdc, static_cast<HRGN>(handle))));
    default: return nullptr;
    }
}

BOOL WINAPI DeleteObject(HGDIOBJ handle)
{
    auto object = Handles::Find(handle);
    if (!object) return FALSE;
    if (object->stock) return TRUE;  // Windows ignores deleting a stock object
    if (object->Type() == OBJ_DC || object->Type() == OBJ_MEMDC || object->Type() == OBJ_METADC) return FALSE;
    return Handles::Remove(handle);
}

HGDIOBJ WINAPI GetStockObject(int index)
{
    auto object = StockObject(index);
    return object ? object->handle : nullptr;
}

int WINAPI GetObject(HGDIOBJ handle, int size, LPVOID buffer)
{
    auto object = Handles::Find(handle);
    if (!object) return 0;
    auto give = [&](const void* data, int length) {
        if (!buffer) return length;
        int n = std::min(size, length);
        if (n <= 0) return 0;
        std::memcpy(buffer, data, size_t(n));
        return n;
    };
    switch (object->Type()) {
    case OBJ_PEN: return give(&static_cast<Pen&>(*object).log, sizeof(LOGPEN));
    case OBJ_BRUSH: return give(&static_cast<Brush&>(*object).log, sizeof(LOGBRUSH));
    case OBJ_FONT: return give(&static_cast<Font&>(*object).log, sizeof(LOGFONT));
    case OBJ_PAL: {
        WORD count = WORD(static_cast<Palette&>(*object).entries.size());
        return give(&count, sizeof(WORD));
    }
    case OBJ_BITMAP: {
        auto& b = static_cast<Bitmap&>(*object);
        BITMAP bm{0, b.width, b.height, b.WidthBytes(), 1, WORD(b.bitsPixel), nullptr};
        return give(&bm, sizeof(BITMAP));
    }
    default: return 0;
    }
}

BOOL WINAPI UnrealizeObject(HGDIOBJ object)
{
    return Handles::Find(object) ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// Attributes: each setter records itself on a metafile DC and keeps the value.

namespace {

template <class T, class F>
T SetAttribute(HDC hdc, T DcState::*field, T value, F replay, T failure)
{
    auto dc = GetDC(hdc);
    if (!dc) return failure;
    Recorded(*dc, [replay, value](HDC t) { replay(t, value); });
    T old = dc->s.*field;
    dc->s.*field = value;
    return old;
}

template <class T>
T GetAttribute(HDC hdc, T DcState::*field, T failure)
{
    auto dc = GetDC(hdc);
    return dc ? dc->s.*field : failure;
}

}  // namespace

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color)
{
    return SetAttribute(dc, &DcState::textColor, color, [](HDC t, COLORREF v) { SetTextColor(t, v); }, CLR_INVALID);
}

COLORREF WINAPI GetTextColor(HDC dc)
{
    return GetAttribute(dc, &DcState::textColor, CLR_INVALID);
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color)
{
    return SetAttribute(dc, &DcState::bkColor, color, [](HDC t, COLORREF v) { SetBkColor(t, v); }, CLR_INVALID);
}

COLORREF WINAPI GetBkColor(HDC dc)
{
    return GetAttribute(dc, &DcState::bkColor, CLR_INVALID);
}

int WINAPI SetBkMode(HDC dc, int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return SetAttribute(dc, &DcState::bkMode, mode, [](HDC t, int v) { SetBkMode(t, v); }, 0);
}

int WINAPI GetBkMode(HDC dc)
{
    return GetAttribute(dc, &DcState::bkMode, 0);
}

UINT WINAPI SetTextAlign(HDC dc, UINT align)
{
    return SetAttribute(dc, &DcState::textAlign, align, [](HDC t, UINT v) { SetTextAlign(t, v); }, GDI_ERROR);
}

UINT WINAPI GetTextAlign(HDC dc)
{
    return GetAttribute(dc, &DcState::textAlign, GDI_ERROR);
}

int WINAPI SetROP2(HDC dc, int rop2)
{
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
    return SetAttribute(dc, &DcState::rop2, rop2, [](HDC t, int v) { SetROP2(t, v); }, 0);
}

int WINAPI GetROP2(HDC dc)
{
    return GetAttribute(dc, &DcState::rop2, 0);
}

int WINAPI SetStretchBltMode(HDC dc, int mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return SetAttribute(dc, &DcState::stretchMode, mode, [](HDC t, int v) { SetStretchBltMode(t, v); }, 0);
}

int WINAPI SetPolyFillMode(HDC dc, int mode)
{
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return SetAttribute(dc, &DcState::polyFillMode, mode, [](HDC t, int v) { SetPolyFillMode(t, v); }, 0);
}

int WINAPI SetTextCharacterExtra(HDC dc, int extra)
{
    return SetAttribute(dc, &DcState::charExtra, extra, [](HDC t, int v) { SetTextCharacterExtra(t, v); },
                        int(0x80000000));
}

BOOL WINAPI SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous)
{
    auto dc = GetDC(hdc);
    if (!dc) return FALSE;
    if (previous) *previous = dc->s.brushOrg;
    dc->s.brushOrg = POINT{x, y};
    return TRUE;
}

COLORREF WINAPI GetNearestColor(HDC hdc, COLORREF color)
{
    auto dc = GetDC(hdc);
    return dc ? dc->Resolve(color) : CLR_INVALID;
}

// ---------------------------------------------------------------------------
// Coordinate spaces

int WINAPI SetMapMode(HDC hdc, int mode)
{
    auto dc = GetDC(hdc);
    if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    Recorded(*dc, [mode](HDC t) { SetMapMode(t, mode); });
    int old = dc->s.mapMode;
    dc->SetMapMode(mode);
    return old;
}

int WINAPI GetMapMode(HDC dc)
{
    return GetAttribute(dc, &DcState::mapMode, 0);
}

namespace {

BOOL SetPointField(HDC hdc, POINT DcState::*field, POINT value, LPPOINT previous, bool offset,
                   BOOL (*replay)(HDC, int, int, LPPOINT))
{
    auto dc = GetDC(hdc);
    if (!dc) return FALSE;
    Recorded(*dc, [replay, value](HDC t) { replay(t, value.x, value.y, nullptr); });
    POINT& p = dc->s.*field;
    if (previous) *previous = p;
    p = offset ? POINT{p.x + value.x, p.y + value.y} : value;
    return TRUE;
}

BOOL SetExtentField(HDC hdc, SIZE DcState::*field, SIZE value, LPSIZE previous,
                    BOOL (*replay)(HDC, int, int, LPSIZE))
{
    auto dc = GetDC(hdc);
    if (!dc) return FALSE;
    Recorded(*dc, [replay, value](HDC t) { replay(t, value.cx, value.cy, nullptr); });
    SIZE& e = dc->s.*field;
    if (previous) *previous = e;
    // The fixed modes ignore extents; a zero extent is refused.
    if (dc->s.mapMode != MM_ISOTROPIC && dc->s.mapMode != MM_ANISOTROPIC) return TRUE;
    if (value.cx == 0 || value.cy == 0) return FALSE;
    e = value;
    dc->FixIsotropic();
    return TRUE;
}

BOOL GetField(HDC hdc, auto DcState::*field, auto* out)
{
    auto dc = GetDC(hdc);
    if (!dc || !out) return FALSE;
    *out = dc->s.*field;
    return TRUE;
}

}  // namespace

BOOL WINAPI SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
    return SetPointField(dc, &DcState::windowOrg, POINT{x, y}, previous, false, SetWindowOrgEx);
}

BOOL WINAPI GetWindowOrgEx(HDC dc, LPPOINT origin)
{
    return GetField(dc, &DcState::windowOrg, origin);
}

BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
    return SetPointField(dc, &DcState::viewportOrg, POINT{x, y}, previous, false, SetViewportOrgEx);
}

BOOL WINAPI GetViewportOrgEx(HDC dc, LPPOINT origin)
{
    return GetField(dc, &DcState::viewportOrg, origin);
}

BOOL WINAPI OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous)
{
    return SetPointField(dc, &DcState::windowOrg, POINT{dx, dy}, previous, true, OffsetWindowOrgEx);
}

BOOL WINAPI OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous)
{
    return SetPointField(dc, &DcState::viewportOrg, POINT{dx, dy}, previous, true, OffsetViewportOrgEx);
}

BOOL WINAPI SetWindowExtEx(HDC dc, int cx, int cy, LPSIZE previous)
{
    return SetExtentField(dc, &DcState::windowExt, SIZE{cx, cy}, previous, SetWindowExtEx);
}

BOOL WINAPI GetWindowExtEx(HDC dc, LPSIZE extent)
{
    return GetField(dc, &DcState::windowExt, extent);
}

BOOL WINAPI SetViewportExtEx(HDC dc, int cx, int cy, LPSIZE previous)
{
    return SetExtentField(dc, &DcState::viewportExt, SIZE{cx, cy}, previous, SetViewportExtEx);
}

BOOL WINAPI GetViewportExtEx(HDC dc, LPSIZE extent)
{
    return GetField(dc, &DcState::viewportExt, extent);
}

BOOL WINAPI ScaleViewportExtEx(HDC hdc, int xnum, int xdenom, int ynum, int ydenom, LPSIZE previous)
{
    auto dc = GetDC(hdc);
    if (!dc || !xdenom || !ydenom) return FALSE;
    SIZE e = dc->s.viewportExt;
    return SetViewportExtEx(hdc, e.cx * xnum / xdenom, e.cy * ynum / ydenom, previous);
}

BOOL WINAPI ScaleWindowExtEx(HDC hdc, int xnum, int xdenom, int ynum, int ydenom, LPSIZE previous)
{
    auto dc = GetDC(hdc);
    if (!dc || !xdenom || !ydenom) return FALSE;
    SIZE e = dc->s.windowExt;
    return SetWindowExtEx(hdc, e.cx * xnum / xdenom, e.cy * ynum / ydenom, previous);
}

BOOL WINAPI LPtoDP(HDC hdc, LPPOINT points, int count)
{
    auto dc = GetDC(hdc);
    if (!dc || (count > 0 && !points)) return FALSE;
    for (int i = 0; i < count; ++i) points[i] = dc->ToDevice(points[i]);
    return TRUE;
}

BOOL WINAPI DPtoLP(HDC hdc, LPPOINT points, int count)
{
    auto dc = GetDC(hdc);
    if (!dc || (count > 0 && !points)) return FALSE;
    for (int i = 0; i < count; ++i) points[i] = dc->ToLogical(points[i].x, points[i].y);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Clipping (clip regions are in device coordinates)

namespace {

Region CurrentClip(const DeviceContext& dc)
{
    return dc.s.clip ? *dc.s.clip : Region(dc.DeviceBounds());
}

int ClipResult(const DeviceContext& dc)
{
    return dc.Clip().Complexity();
}

}  // namespace

int WINAPI ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode)
{
    auto dc = GetDC(hdc);
    if (!dc) return ERROR;
    const Region* region = RegionOf(rgn);
    if (rgn && !region) return ERROR;
    if (auto* recording = RecordingOf(*dc)) {
        std::optional<Region> copy = region ? std::optional<Region>(*region) : std::nullopt;
        recording->Add([copy, mode](Playback& p) {
            HRGN r = copy ? CreateRegionHandle(*copy) : nullptr;
            ExtSelectClipRgn(p.target, r, mode);
            if (r) DeleteObject(r);
        });
    }
    if (mode == RGN_COPY || !region) {
        if (mode != RGN_COPY && !region) return ERROR;
        if (region) dc->s.clip = *region;
        else dc->s.clip.reset();
        return ClipResult(*dc);
    }
    Region::Op op;
    if (!Region::OpFromMode(mode, op)) return ERROR;
    dc->s.clip = Region::Combine(CurrentClip(*dc), *region, op);
    return ClipResult(*dc);
}

int WINAPI SelectClipRgn(HDC dc, HRGN rgn)
{
    return ExtSelectClipRgn(dc, rgn, RGN_COPY);
}

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = GetDC(hdc);
    if (!dc) return ERROR;
    Recorded(*dc, [=](HDC t) { IntersectClipRect(t, left, top, right, bottom); });
    dc->s.clip = CurrentClip(*dc).Intersect(Region(dc->ToDevice(RECT{left, top, right, bottom})));
    return ClipResult(*dc);
}

int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = GetDC(hdc);
    if (!dc) return ERROR;
    Recorded(*dc, [=](HDC t) { ExcludeClipRect(t, left, top, right, bottom); });
    dc->s.clip = CurrentClip(*dc).Subtract(Region(dc->ToDevice(RECT{left, top, right, bottom})));
    return ClipResult(*dc);
}

int WINAPI OffsetClipRgn(HDC hdc, int dx, int dy)
{
    auto dc = GetDC(hdc);
    if (!dc) return ERROR;
    Recorded(*dc, [=](HDC t) { OffsetClipRgn(t, dx, dy); });
    if (dc->s.clip) {
        POINT a = dc->ToDevice(0, 0), b = dc->ToDevice(dx, dy);
        dc->s.clip->Offset(b.x - a.x, b.y - a.y);
    }
    return ClipResult(*dc);
}

int WINAPI GetClipBox(HDC hdc, LPRECT rect)
{
    auto dc = GetDC(hdc);
    if (!dc || !rect) return ERROR;
    Region clip = dc->Clip();
    RECT box = clip.Bounds();
    POINT a = dc->ToLogical(box.left, box.top), b = dc->ToLogical(box.right, box.bottom);
    *rect = RECT{a.x, a.y, b.x, b.y};
    return clip.Complexity();
}

BOOL WINAPI PtVisible(HDC hdc, int x, int y)
{
    auto dc = GetDC(hdc);
    if (!dc) return FALSE;
    POINT p = dc->ToDevice(x, y);
    return dc->Clip().Contains(p.x, p.y);
}

BOOL WINAPI RectVisible(HDC hdc, const RECT* rect)
{
    auto dc = GetDC(hdc);
    if (!dc || !rect) return FALSE;
    return dc->Clip().Intersects(dc->ToDevice(*rect));
}
