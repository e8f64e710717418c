// The screen's figures (from the machine) and pictures as PNG.
#include "device_context.h"

#include <gdi/gdi.h>

#include <machine/machine.h>

#include <mutex>
#include <optional>

namespace platform::gdi {

ScreenInfo Screen()
{
    // Asked each time: a test or tool may switch machines (Machine::Use).
    ScreenInfo screen;
    try {
        auto& machine = platform::machine::Machine::Current();
        if (machine.ScreenWidth() > 0) screen.width = machine.ScreenWidth();
        if (machine.ScreenHeight() > 0) screen.height = machine.ScreenHeight();
        if (machine.Dpi() > 0) screen.dpi = machine.Dpi();
    } catch (const std::exception&) {
        // No machine: the standard 800 x 600 screen at 96 dpi.
    }
    return screen;
}

bool WritePng(cairo_surface_t* surface, const std::filesystem::path& file)
{
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    cairo_surface_flush(surface);
    return cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool WritePng(HDC hdc, const std::filesystem::path& file)
{
    return WritePng(SurfaceOf(hdc), file);
}

cairo_surface_t* SurfaceOf(HBITMAP hbitmap)
{
    auto bitmap = Handles::Get<Bitmap>(hbitmap);
    if (!bitmap) return nullptr;
    return bitmap->surface;
}

bool WritePng(HBITMAP bitmap, const std::filesystem::path& file)
{
    return WritePng(SurfaceOf(bitmap), file);
}

}  // namespace platform::gdi
