// The non-client frame: hit testing, and (drawn through GDI) the border and the
// caption bar of windows that have them.
#include "internal.h"
#include "window.h"

namespace platform::user {

CaptionBoxes CaptionButtonRects(const Window* w, const RECT& bar)
{
    CaptionBoxes boxes;
    if (!(w->style & WS_SYSMENU))
        return boxes;
    constexpr int kWidth = 16, kHeight = 14;
    boxes.close = RECT{bar.right - 2 - kWidth, bar.top + 2, bar.right - 2, bar.top + 2 + kHeight};
    boxes.minMax = (w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
    if (boxes.minMax) {
        boxes.maximize = RECT{boxes.close.left - 2 - kWidth, boxes.close.top, boxes.close.left - 2, boxes.close.bottom};
        boxes.minimize = RECT{boxes.maximize.left - kWidth, boxes.close.top, boxes.maximize.left, boxes.close.bottom};
    }
    return boxes;
}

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
            CaptionBoxes boxes = CaptionButtonRects(w, RECT{r.left + in.left, captionTop, r.right - in.right, captionBottom});
            auto over = [&](const RECT& b) { return screen.x >= b.left && screen.x < b.right; };
            if ((w->style & WS_SYSMENU) && screen.x >= boxes.close.left - 1)
                return HTCLOSE;
            if (boxes.minMax && over(boxes.maximize))
                return (w->style & WS_MAXIMIZEBOX) ? HTMAXBUTTON : HTCAPTION;
            if (boxes.minMax && over(boxes.minimize))
                return (w->style & WS_MINIMIZEBOX) ? HTMINBUTTON : HTCAPTION;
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
