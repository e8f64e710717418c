// System colours with the Windows 95 defaults, and their stock brushes.
#include "objects.h"

#include <array>
#include <mutex>

using namespace platform::gdi;

namespace {

constexpr int kColors = COLOR_INFOBK + 1;

std::array<COLORREF, kColors> gColors = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(192, 192, 192),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
};

std::mutex gMutex;

// One undeletable brush per colour; SetSysColors recolours them in place.
std::shared_ptr<Brush>& SysBrush(int index)
{
    static std::array<std::shared_ptr<Brush>, kColors>* brushes = new std::array<std::shared_ptr<Brush>, kColors>;
    auto& b = (*brushes)[size_t(index)];
    if (!b) {
        b = std::make_shared<Brush>();
        b->log = LOGBRUSH{BS_SOLID, gColors[size_t(index)], 0};
        b->stock = true;
        Handles::Add(b);
    }
    return b;
}

}  // namespace

DWORD WINAPI GetSysColor(int index)
{
    if (index < 0 || index >= kColors) return 0;
    std::lock_guard lock(gMutex);
    return gColors[size_t(index)];
}

HBRUSH WINAPI GetSysColorBrush(int index)
{
    if (index < 0 || index >= kColors) return nullptr;
    std::lock_guard lock(gMutex);
    return static_cast<HBRUSH>(SysBrush(index)->handle);
}
