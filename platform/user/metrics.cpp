// System metrics of Windows 95 at 96 dots per inch; the screen size comes from
// the machine.
#include "screen.h"

#include <winuser.h>

#include <cstring>

int WINAPI GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
    case SM_CXMAXTRACK:
        return platform::user::ScreenSize().cx + (index == SM_CXMAXIMIZED ? 8 : index == SM_CXMAXTRACK ? 12 : 0);
    case SM_CYSCREEN:
    case SM_CYMAXIMIZED:
    case SM_CYMAXTRACK:
        return platform::user::ScreenSize().cy + (index == SM_CYMAXIMIZED ? 8 : index == SM_CYMAXTRACK ? 12 : 0);
    case SM_CYFULLSCREEN: return platform::user::ScreenSize().cy - 18;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CXHTHUMB:
    case SM_CYVTHUMB:
        return 16;
    case SM_CYCAPTION: return 18;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYMENU: return 19;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 18;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE:
        return 12;
    case SM_CYSMCAPTION: return 16;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
        return 18;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
        return 75;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 24;
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 2;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    case SM_MOUSEPRESENT: return 1;
    case SM_CMOUSEBUTTONS: return 2;
    default: return 0;
    }
}

BOOL WINAPI SystemParametersInfo(UINT action, UINT param, PVOID data, UINT winIni)
{
    switch (action) {
    case SPI_GETWORKAREA: {
        if (!data)
            return FALSE;
        // No taskbar on the virtual screen: the work area is the whole screen.
        SIZE s = platform::user::ScreenSize();
        RECT r{0, 0, s.cx, s.cy};
        std::memcpy(data, &r, sizeof r);
        return TRUE;
    }
    case SPI_GETBEEP:
        if (data)
            *static_cast<BOOL*>(data) = TRUE;
        return TRUE;
    case SPI_GETBORDER:
        if (data)
            *static_cast<int*>(data) = 1;
        return TRUE;
    default:
        return FALSE;
    }
}
