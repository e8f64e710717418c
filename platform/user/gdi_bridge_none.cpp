// Without GDI the window manager still runs its rules: device contexts are
// tokens that name their window, and nothing is drawn.
#include "internal.h"
#include "surface.h"

#include <map>

namespace platform::user {

namespace {

std::map<HDC, HWND>& Tokens()
{
    static auto* m = new std::map<HDC, HWND>();
    return *m;
}

}  // namespace

HDC AcquireDC(Window* w, bool wholeWindow, const RECT* clip)
{
    static UINT_PTR next = 0x5000;
    HDC dc = reinterpret_cast<HDC>(next++);
    Tokens()[dc] = w->hwnd;
    return dc;
}

int ReleaseAcquiredDC(HDC dc) { return Tokens().erase(dc) ? 1 : 0; }

Window* WindowOfDC(HDC dc)
{
    auto it = Tokens().find(dc);
    return it == Tokens().end() ? nullptr : FromHandle(it->second);
}

bool RegionBox(HRGN, RECT*) { return false; }
int SetRegionToRect(HRGN, const RECT&) { return 0; }
void FillWithBrush(HDC, const RECT&, HBRUSH) {}
HBRUSH DefaultControlColor(HDC, UINT) { return nullptr; }
void PaintFrame(Window*) {}
void DrawIconAt(Painter&, HICON, int, int) {}
HBITMAP BitmapFromDib(const BYTE*, size_t) { return nullptr; }

HFONT CreateDialogFont(const std::string&, int, int, bool, int) { return nullptr; }
void DeleteDialogFont(HFONT) {}
BaseUnits MeasureBaseUnits(HFONT font)
{
    // MS Sans Serif 8 as Windows 95 measures it; the system font without one.
    return font ? BaseUnits{6, 13} : BaseUnits{8, 16};
}

}  // namespace platform::user

BOOL WINAPI DrawIcon(HDC, int, int, HICON) { return TRUE; }
