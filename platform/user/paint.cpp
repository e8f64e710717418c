// Invalid areas and WM_PAINT. A window's invalid area is kept as its bounding
// rectangle; WM_PAINT is made from it only when the queue holds nothing else.
// Invalidating a window invalidates the children it covers too, because a
// parent's paint goes over them and they must paint again after it.
#include "internal.h"
#include "surface.h"
#include "window.h"

#include <algorithm>
#include <functional>

using namespace platform::user;

namespace {

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (Empty(r))
        return {0, 0, 0, 0};
    return r;
}

RECT Union(const RECT& a, const RECT& b)
{
    if (Empty(a))
        return b;
    if (Empty(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

namespace platform::user {

void Invalidate(Window* w, const RECT* clientRect, bool erase, bool children)
{
    if (!w || w == WindowManager::Get().Desktop())
        return;
    RECT all{0, 0, w->ClientWidth(), w->ClientHeight()};
    RECT r = clientRect ? Intersect(*clientRect, all) : all;
    if (!Empty(r)) {
        w->invalid = w->needsPaint ? Union(w->invalid, r) : r;
        w->needsPaint = true;
        if (erase)
            w->needsErase = true;
    }
    if (!children)
        return;
    for (Window* c : w->children) {
        if (!c->Visible() || !c->IsChild())
            continue;
        // The child's part of r, in the child's client coordinates.
        RECT inChild{r.left - c->rect.left - c->client.left, r.top - c->rect.top - c->client.top,
                     r.right - c->rect.left - c->client.left, r.bottom - c->rect.top - c->client.top};
        RECT frame{c->rect.left, c->rect.top, c->rect.right, c->rect.bottom};
        if (Empty(Intersect(frame, r)))
            continue;
        if (c->client.left > 0 || c->client.top > 0 || c->Width() != c->ClientWidth() ||
            c->Height() != c->ClientHeight())
            c->needsFrame = true;
        Invalidate(c, &inChild, true, true);
    }
}

void InvalidateFrame(Window* w)
{
    if (w->client.left > 0 || w->client.top > 0 || w->ClientWidth() != w->Width() ||
        w->ClientHeight() != w->Height())
        w->needsFrame = true;
}

void InvalidateBehind(Window* w, const RECT& oldRectInParent)
{
    Window* parent = w->parent;
    if (!parent || parent == WindowManager::Get().Desktop())
        return;
    Invalidate(parent, &oldRectInParent, true, true);
}

void Validate(Window* w, const RECT* clientRect)
{
    if (!w)
        return;
    if (!clientRect) {
        w->needsPaint = false;
        w->needsErase = false;
        w->invalid = {0, 0, 0, 0};
        return;
    }
    // A bounding box cannot lose a part; validating what covers it empties it.
    const RECT& r = *clientRect;
    if (r.left <= w->invalid.left && r.top <= w->invalid.top && r.right >= w->invalid.right &&
        r.bottom >= w->invalid.bottom)
        Validate(w, nullptr);
}

Window* NextWindowToPaint(HWND filter)
{
    Window* found = nullptr;
    std::function<bool(Window*)> walk = [&](Window* w) {
        if (!w->Visible() || w->minimized)
            return false;
        if (w->needsFrame && (!filter || w->hwnd == filter || IsChild(filter, w->hwnd))) {
            w->needsFrame = false;
            HWND h = w->hwnd;
            SendMessage(h, WM_NCPAINT, 1, 0);
            if (!FromHandle(h))
                return false;
        }
        if (w->needsPaint && (!filter || w->hwnd == filter || IsChild(filter, w->hwnd))) {
            found = w;
            return true;
        }
        // Children paint bottom of the z-order first, so that the top one ends up on top.
        auto children = w->children;
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (FromHandle((*it)->hwnd) && walk(*it))
                return true;
        return false;
    };
    for (Window* top : WindowManager::Get().TopLevel())
        if (walk(top))
            break;
    return found;
}

}  // namespace platform::user

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    if (!hwnd) {
        for (Window* w : WindowManager::Get().TopLevel()) {
            w->needsFrame = true;
            Invalidate(w, nullptr, erase, true);
        }
        return TRUE;
    }
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    Invalidate(w, rect, erase, true);
    return TRUE;
}

BOOL WINAPI InvalidateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    RECT box;
    if (region && RegionBox(region, &box))
        return InvalidateRect(hwnd, &box, erase);
    return InvalidateRect(hwnd, nullptr, erase);
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    Validate(w, rect);
    return TRUE;
}

BOOL WINAPI ValidateRgn(HWND hwnd, HRGN region)
{
    RECT box;
    if (region && RegionBox(region, &box))
        return ValidateRect(hwnd, &box);
    return ValidateRect(hwnd, nullptr);
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        *rect = w->needsPaint ? w->invalid : RECT{0, 0, 0, 0};
    return w->needsPaint;
}

BOOL WINAPI UpdateWindow(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    std::function<void(Window*)> update = [&](Window* win) {
        if (!TrulyVisible(win))
            return;
        HWND h = win->hwnd;
        if (win->needsFrame) {
            win->needsFrame = false;
            SendMessage(h, WM_NCPAINT, 1, 0);
        }
        if (FromHandle(h) && win->needsPaint)
            SendMessage(h, WM_PAINT, 0, 0);
        if (!FromHandle(h))
            return;
        auto children = win->children;
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (FromHandle((*it)->hwnd))
                update(*it);
    };
    update(w);
    return TRUE;
}

BOOL WINAPI RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags)
{
    Window* w = hwnd ? FromHandle(hwnd) : nullptr;
    if (hwnd && !w)
        return FALSE;
    RECT box;
    const RECT* area = rect;
    if (!area && region && RegionBox(region, &box))
        area = &box;
    if (flags & RDW_INVALIDATE) {
        if (w) {
            if (flags & RDW_FRAME)
                w->needsFrame = true;
            Invalidate(w, area, (flags & RDW_ERASE) != 0, !(flags & RDW_NOCHILDREN));
        } else {
            InvalidateRect(nullptr, area, (flags & RDW_ERASE) != 0);
        }
    }
    if ((flags & RDW_VALIDATE) && w)
        Validate(w, area);
    if ((flags & (RDW_UPDATENOW | RDW_ERASENOW)) && w)
        UpdateWindow(hwnd);
    return TRUE;
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint)
{
    Window* w = FromHandle(hwnd);
    if (!w || !paint)
        return nullptr;
    HideCaret(hwnd);
    if (w->needsFrame) {
        w->needsFrame = false;
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        if (!FromHandle(hwnd))
            return nullptr;
    }
    RECT r = w->needsPaint ? w->invalid : RECT{0, 0, 0, 0};
    bool erase = w->needsErase;
    Validate(w, nullptr);
    *paint = PAINTSTRUCT{};
    paint->rcPaint = r;
    paint->hdc = AcquireDC(w, false, &r);
    paint->fErase = FALSE;
    if (erase && paint->hdc)
        paint->fErase = !SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0);
    return paint->hdc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    if (paint && paint->hdc)
        ReleaseAcquiredDC(paint->hdc);
    ShowCaret(hwnd);
    return TRUE;
}

HDC WINAPI GetDC(HWND hwnd)
{
    Window* w = hwnd ? FromHandle(hwnd) : WindowManager::Get().Desktop();
    return w ? AcquireDC(w, false, nullptr) : nullptr;
}

HDC WINAPI GetWindowDC(HWND hwnd)
{
    Window* w = hwnd ? FromHandle(hwnd) : WindowManager::Get().Desktop();
    return w ? AcquireDC(w, true, nullptr) : nullptr;
}

int WINAPI ReleaseDC(HWND hwnd, HDC dc) { return dc ? ReleaseAcquiredDC(dc) : 0; }

HWND WINAPI WindowFromDC(HDC dc)
{
    Window* w = WindowOfDC(dc);
    return w ? w->hwnd : nullptr;
}

BOOL WINAPI ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip)
{
    // The picture is not moved: the whole area is painted again, which gives the
    // same result for a window that paints what it is asked to.
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    if (!scroll) {
        for (Window* c : w->children) {
            if (!c->IsChild())
                continue;
            c->rect.left += dx;
            c->rect.right += dx;
            c->rect.top += dy;
            c->rect.bottom += dy;
        }
    }
    Invalidate(w, scroll, true, true);
    return TRUE;
}

