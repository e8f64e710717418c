// Logical palettes on a true-colour device: they are kept and selected, and
// palette-relative colours resolve through them, but nothing is realised.
#include "device_context.h"
#include "dib_layout.h"
#include "metafile.h"

using namespace platform::gdi;

HPALETTE WINAPI CreatePalette(const LOGPALETTE* log)
{
    if (!log || log->palVersion != 0x300 || log->palNumEntries == 0) return nullptr;
    auto palette = std::make_shared<Palette>();
    palette->entries.assign(log->palPalEntry, log->palPalEntry + log->palNumEntries);
    return AddHandle<HPALETTE>(palette);
}

HPALETTE WINAPI SelectPalette(HDC hdc, HPALETTE hpalette, BOOL background)
{
    auto dc = GetDC(hdc);
    auto palette = Handles::Get<Palette>(hpalette);
    if (!dc || !palette) return nullptr;
    if (auto* recording = RecordingOf(*dc))
        recording->Add([palette, background](Playback& p) {
            SelectPalette(p.target, static_cast<HPALETTE>(ReplayObject(palette, p)), background);
        });
    HPALETTE old = static_cast<HPALETTE>(dc->s.palette->handle);
    dc->s.palette = palette;
    return old;
}

UINT WINAPI RealizePalette(HDC hdc)
{
    // No system palette to change: no entry is ever mapped anew.
    return GetDC(hdc) ? 0 : GDI_ERROR;
}

UINT WINAPI GetNearestPaletteIndex(HPALETTE hpalette, COLORREF color)
{
    auto palette = Handles::Get<Palette>(hpalette);
    if (!palette || palette->entries.empty()) return CLR_INVALID;
    std::vector<RGBQUAD> quads;
    for (const PALETTEENTRY& e : palette->entries) quads.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
    return UINT(NearestColorIndex(quads.data(), int(quads.size()), GetRValue(color), GetGValue(color), GetBValue(color)));
}

UINT WINAPI GetPaletteEntries(HPALETTE hpalette, UINT start, UINT count, LPPALETTEENTRY entries)
{
    auto palette = Handles::Get<Palette>(hpalette);
    if (!palette) return 0;
    UINT size = UINT(palette->entries.size());
    if (!entries) return size;
    if (start >= size) return 0;
    UINT n = std::min(count, size - start);
    std::copy_n(palette->entries.begin() + start, n, entries);
    return n;
}

UINT WINAPI SetPaletteEntries(HPALETTE hpalette, UINT start, UINT count, const PALETTEENTRY* entries)
{
    auto palette = Handles::Get<Palette>(hpalette);
    if (!palette || palette->stock || !entries) return 0;
    UINT size = UINT(palette->entries.size());
    if (start >= size) return 0;
    UINT n = std::min(count, size - start);
    std::copy_n(entries, n, palette->entries.begin() + start);
    return n;
}

