// The non-client frame: hit testing, and (drawn through GDI) the border and the
// caption bar of windows that have them.
#include "internal.h"
#include "window.h"

namespace platform::user {

LRESULT HitTest(Window* w, POINT screen)
{
    RECT r = ScreenRect(w);
    if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom)
        return HTNOWHERE;
    POINT c = ClientOrigin(w);
    if (screen.x >= c.x && screen.x < c.x + w->ClientWidth() && screen.y >= c.y && screen.y < c.y + w->ClientHeight())
        return HTCLIENT;
    RECT in = FrameInsets(w->style, w->exStyle, false);
    if ((w->style & WS_CAPTION) == WS_CAPTION) {
        int captionTop = r.top + in.left;
        int captionBottom = captionTop + GetSystemMetrics(SM_CYCAPTION) - 1;
        if (screen.y >= captionTop && screen.y < captionBottom) {
            int button = GetSystemMetrics(SM_CXSIZE) - 2;
            if ((w->style & WS_SYSMENU) && screen.x >= r.right - in.right - button - 2)
                return HTCLOSE;
            return HTCAPTION;
        }
    }
    if (MenuBarItemAt(w, screen) >= 0 || (w->menu && !w->IsChild() && screen.y < c.y &&
                                          screen.y >= c.y - GetSystemMetrics(SM_CYMENU)))
        return HTMENU;
    if ((w->style & WS_VSCROLL) && screen.x >= c.x + w->ClientWidth() && screen.y < c.y + w->ClientHeight())
        return HTVSCROLL;
    if ((w->style & WS_HSCROLL) && screen.y >= c.y + w->ClientHeight())
        return HTHSCROLL;
    return HTBORDER;
}

}  // namespace platform::user
