// The GDI layer's private face for the layers above it: device contexts over
// surfaces they own (a window's backing store, the screen), direct access to
// regions and bitmap surfaces, pictures as PNG, and the screen's figures.
#pragma once

#include <gdi/region.h>
#include <wingdi.h>

#include <cairo.h>

#include <filesystem>
#include <optional>

namespace platform::gdi {

// The screen as the machine describes it (800 x 600 at 96 dpi unless machine.ini
// says otherwise).
struct ScreenInfo {
    int width = 800;
    int height = 600;
    int dpi = 96;
};
ScreenInfo Screen();

// A display device context drawing into surface (which the caller owns and
// keeps alive until DeleteDC). Device point (0,0) lies at origin in the
// surface; nothing is drawn outside visible (surface coordinates) when given.
HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin = {0, 0},
                    std::optional<Region> visible = std::nullopt);
// The surface a DC draws into: the given one, a memory DC's bitmap, or null
// (printer and metafile DCs).
cairo_surface_t* SurfaceOf(HDC dc);
// A bitmap's pixels as an RGB24 image surface (owned by the bitmap).
cairo_surface_t* SurfaceOf(HBITMAP bitmap);

// Regions behind HRGN handles, for the window manager's invalid areas. The
// pointer stays valid while the handle lives.
const Region* RegionOf(HRGN region);
bool SetRegion(HRGN region, const Region& value);
HRGN CreateRegionHandle(const Region& value);

// Pictures: the whole surface, a memory DC's bitmap, or a bitmap, as PNG.
bool WritePng(cairo_surface_t* surface, const std::filesystem::path& file);
bool WritePng(HDC dc, const std::filesystem::path& file);
bool WritePng(HBITMAP bitmap, const std::filesystem::path& file);

// A printer DC that writes its pages into a PDF file (StartDoc/EndDoc still
// frame the job). Paper as DEVMODE names it; null for US Letter portrait.
HDC CreatePdfDC(const std::filesystem::path& file, const DEVMODE* mode = nullptr);

}  // namespace platform::gdi
