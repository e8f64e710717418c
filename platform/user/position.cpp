// Showing, moving, sizing and stacking windows, and the coordinate mappings.
#include "internal.h"
#include "window.h"

#include <algorithm>

namespace platform::user {

POINT WindowOrigin(Window* w)
{
    POINT p{0, 0};
    Window* desktop = WindowManager::Get().Desktop();
    for (; w && w != desktop; w = w->parent) {
        p.x += w->rect.left;
        p.y += w->rect.top;
        if (w->parent && w->parent != desktop) {
            p.x += w->parent->client.left;
            p.y += w->parent->client.top;
        }
    }
    return p;
}

POINT ClientOrigin(Window* w)
{
    if (w == WindowManager::Get().Desktop())
        return {0, 0};
    POINT p = WindowOrigin(w);
    p.x += w->client.left;
    p.y += w->client.top;
    return p;
}

RECT ScreenRect(Window* w)
{
    POINT p = WindowOrigin(w);
    return {p.x, p.y, p.x + w->Width(), p.y + w->Height()};
}

RECT FrameInsets(DWORD style, DWORD exStyle, bool menu)
{
    RECT r{0, 0, 0, 0};
    int frame = 0;
    if (style & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        frame = GetSystemMetrics(SM_CXBORDER);
    if (exStyle & WS_EX_CLIENTEDGE)
        frame += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE)
        frame += GetSystemMetrics(SM_CXBORDER);
    r.left = r.top = r.right = r.bottom = frame;
    if ((style & WS_CAPTION) == WS_CAPTION)
        r.top += GetSystemMetrics(SM_CYCAPTION);
    if (menu)
        r.top += GetSystemMetrics(SM_CYMENU);
    return r;
}

void RecalcClient(Window* w)
{
    bool menu = !w->IsChild() && w->menu;
    RECT in = FrameInsets(w->style, w->exStyle, menu);
    int width = w->Width(), height = w->Height();
    w->client.left = std::min<LONG>(in.left, width);
    w->client.top = std::min<LONG>(in.top, height);
    w->client.right = std::max<LONG>(w->client.left, width - in.right);
    w->client.bottom = std::max<LONG>(w->client.top, height - in.bottom);
    if ((w->style & WS_VSCROLL) && w->vscroll.shown)
        w->client.right = std::max<LONG>(w->client.left, w->client.right - GetSystemMetrics(SM_CXVSCROLL));
    if ((w->style & WS_HSCROLL) && w->hscroll.shown)
        w->client.bottom = std::max<LONG>(w->client.top, w->client.bottom - GetSystemMetrics(SM_CYHSCROLL));
}

bool TrulyVisible(Window* w)
{
    Window* desktop = WindowManager::Get().Desktop();
    for (; w && w != desktop; w = w->parent)
        if (!w->Visible() || w->minimized)
            return false;
    return w != nullptr;
}

}  // namespace platform::user

using namespace platform::user;

namespace {

void ChangeVisibility(Window* w, bool show)
{
    if (w->Visible() == show)
        return;
    SendMessage(w->hwnd, WM_SHOWWINDOW, show, 0);
    if (!FromHandle(w->hwnd))
        return;
    if (show) {
        w->style |= WS_VISIBLE;
        InvalidateFrame(w);
        Invalidate(w, nullptr, true, true);
    } else {
        w->style &= ~WS_VISIBLE;
        if (w->IsChild())
            InvalidateBehind(w, w->rect);
        if (WM().focus && IsDescendant(w, WM().focus) && w->IsChild())
            SetFocus(w->parent->hwnd);
    }
    if (!w->IsChild())
        ScreenWindowChanged(w);
}

RECT MaximizedRect(Window* w)
{
    RECT in = FrameInsets(w->style, w->exStyle, false);
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // The border lies outside the screen, as Windows maximizes.
    int frame = in.left;
    return {work.left - frame, work.top - frame, work.right + frame, work.bottom + frame};
}

}  // namespace

BOOL WINAPI ShowWindow(HWND hwnd, int cmd)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    BOOL wasVisible = w->Visible();
    bool activate = false;
    switch (cmd) {
    case SW_HIDE:
        if (!wasVisible)
            return FALSE;
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return wasVisible;
    case SW_SHOWMAXIMIZED:
        if (!w->IsChild()) {
            if (!w->maximized && !w->minimized)
                w->normalRect = w->rect;
            RECT r = MaximizedRect(w);
            w->minimized = false;
            w->maximized = true;
            w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
            SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
        activate = true;
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        if (!w->maximized && !w->minimized)
            w->normalRect = w->rect;
        w->minimized = true;
        w->style |= WS_MINIMIZE;
        SendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
        activate = cmd == SW_SHOWMINIMIZED;
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
        if (w->minimized || (cmd == SW_RESTORE && w->maximized)) {
            w->minimized = false;
            w->style &= ~WS_MINIMIZE;
            const bool unmaximize = cmd == SW_RESTORE && w->maximized;
            if (cmd == SW_RESTORE) {
                w->maximized = false;
                w->style &= ~WS_MAXIMIZE;
            }
            if (unmaximize && !w->IsChild()) {
                // Back to the rectangle it had before it was maximised.
                const RECT& r = w->normalRect;
                SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            } else {
                SendMessage(hwnd, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                            MAKELPARAM(w->ClientWidth(), w->ClientHeight()));
            }
        }
        activate = true;
        break;
    case SW_SHOW:
        activate = true;
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
    default:
        break;
    }
    if (!FromHandle(hwnd))
        return wasVisible;
    ChangeVisibility(w, true);
    if (!FromHandle(hwnd))
        return wasVisible;
    if (w->minimized && !w->IsChild())
        ScreenWindowChanged(w);
    if (activate && !w->IsChild() && w->Enabled())
        Activate(w, false);
    if (cmd == SW_MINIMIZE && WM().active == w)
        ActivateAnotherThan(w);
    return wasVisible;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) { return TrulyVisible(FromHandle(hwnd)); }

BOOL WINAPI IsIconic(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    return w && w->minimized;
}

BOOL WINAPI IsZoomed(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    return w && w->maximized;
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = FromHandle(hwnd);
    if (!w || w == WM().Desktop())
        return FALSE;
    WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
    if (flags & SWP_NOMOVE) {
        pos.x = w->rect.left;
        pos.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = w->Width();
        pos.cy = w->Height();
    }
    if (!(flags & SWP_NOSENDCHANGING))
        SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!FromHandle(hwnd))
        return FALSE;
    RECT old = w->rect;
    RECT next{pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
    bool moved = old.left != next.left || old.top != next.top;
    bool sized = old.right - old.left != next.right - next.left || old.bottom - old.top != next.bottom - next.top;
    if (moved || sized || (flags & SWP_FRAMECHANGED)) {
        w->rect = next;
        RecalcClient(w);
    }
    if (!(flags & SWP_NOZORDER) && w->parent) {
        HWND after = pos.hwndInsertAfter;
        if (after == HWND_TOPMOST)
            w->exStyle |= WS_EX_TOPMOST;
        else if (after == HWND_NOTOPMOST)
            w->exStyle &= ~WS_EX_TOPMOST;
        if (after != hwnd) {
            Unlink(w);
            Link(w, w->parent, after);
        }
        // Owned windows stay above their owner.
        if (!w->IsChild() && !(flags & SWP_NOOWNERZORDER)) {
            for (Window* t : WM().TopLevel())
                if (t->owner == w && t != w) {
                    Unlink(t);
                    Link(t, t->parent, HWND_TOP);
                }
        }
    }
    if (flags & SWP_SHOWWINDOW) {
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
        w->style |= WS_VISIBLE;
    }
    if (flags & SWP_HIDEWINDOW) {
        if (w->Visible()) {
            SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
            if (!FromHandle(hwnd))
                return FALSE;
            w->style &= ~WS_VISIBLE;
            if (WM().active == w)
                ActivateAnotherThan(w);
            else if (WM().focus && IsDescendant(w, WM().focus))
                SetFocus(w->IsChild() ? w->parent->hwnd : nullptr);
        }
    }
    if (!FromHandle(hwnd))
        return FALSE;
    bool changed = moved || sized || !(flags & SWP_NOZORDER) || (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED));
    if (changed && !(flags & SWP_NOREDRAW)) {
        if (w->IsChild())
            InvalidateBehind(w, old);
        if (w->Visible() && (sized || moved || (flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED)))) {
            InvalidateFrame(w);
            Invalidate(w, nullptr, true, true);
        }
    }
    if (!w->IsChild() && changed)
        ScreenWindowChanged(w);
    WINDOWPOS done{hwnd, pos.hwndInsertAfter, w->rect.left, w->rect.top, w->Width(), w->Height(), flags};
    if (moved || sized || (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) || !(flags & SWP_NOZORDER))
        SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    if (!FromHandle(hwnd))
        return TRUE;
    if (!(flags & SWP_NOACTIVATE) && !w->IsChild() && w->Visible() && w->Enabled())
        Activate(w, false);
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI BringWindowToTop(HWND hwnd)
{
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL WINAPI GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement)
{
    Window* w = FromHandle(hwnd);
    if (!w || !placement)
        return FALSE;
    placement->flags = 0;
    placement->showCmd = !w->Visible() ? SW_HIDE : w->minimized ? SW_SHOWMINIMIZED : w->maximized ? SW_SHOWMAXIMIZED
                                                                                                  : SW_SHOWNORMAL;
    placement->ptMinPosition = {-1, -1};
    placement->ptMaxPosition = {-1, -1};
    // While maximised or minimised, the normal rectangle is the one the
    // window goes back to, not the one it covers now.
    placement->rcNormalPosition = !w->IsChild() && (w->maximized || w->minimized) ? w->normalRect : w->rect;
    return TRUE;
}

BOOL WINAPI SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement)
{
    Window* w = FromHandle(hwnd);
    if (!w || !placement)
        return FALSE;
    const RECT& r = placement->rcNormalPosition;
    const bool zoomed = !w->IsChild() && (w->maximized || w->minimized);
    const int show = placement->showCmd;
    if (zoomed && (show == SW_SHOWMAXIMIZED || show == SW_MAXIMIZE) && w->maximized) {
        // Stays maximised: the rectangle is where it goes when restored.
        w->normalRect = r;
    } else {
        if (zoomed) {
            w->maximized = w->minimized = false;
            w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
        }
        SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | (zoomed ? SWP_FRAMECHANGED : 0));
    }
    ShowWindow(hwnd, show);
    return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect)
{
    Window* w = FromHandle(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = ScreenRect(w);
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect)
{
    Window* w = FromHandle(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = {0, 0, w->ClientWidth(), w->ClientHeight()};
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point)
{
    Window* w = FromHandle(hwnd);
    if (!w || !point)
        return FALSE;
    POINT o = ClientOrigin(w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point)
{
    Window* w = FromHandle(hwnd);
    if (!w || !point)
        return FALSE;
    POINT o = ClientOrigin(w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    Window* a = from ? FromHandle(from) : WM().Desktop();
    Window* b = to ? FromHandle(to) : WM().Desktop();
    if (!a || !b)
        return 0;
    POINT oa = ClientOrigin(a), ob = ClientOrigin(b);
    int dx = oa.x - ob.x, dy = oa.y - ob.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle)
{
    if (!rect)
        return FALSE;
    if (!(style & (WS_CHILD | WS_POPUP)))
        style |= WS_CAPTION;
    RECT in = FrameInsets(style, exStyle, menu);
    rect->left -= in.left;
    rect->top -= in.top;
    rect->right += in.right;
    rect->bottom += in.bottom;
    return TRUE;
}

namespace {

Window* ChildAt(Window* parent, POINT screen, bool skipDisabled)
{
    for (Window* c : parent->children) {
        if (!c->Visible() || c->minimized)
            continue;
        RECT r = ScreenRect(c);
        if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom)
            continue;
        if (c->IsChild() && skipDisabled && !c->Enabled())
            return c;  // a disabled child takes the point: its parent gets nothing through it
        // Group boxes are transparent to the mouse, as Windows makes them.
        if (c->IsChild() && (c->exStyle & WS_EX_TRANSPARENT))
            continue;
        if (SameName(c->cls->name, "Button") && (c->style & BS_TYPEMASK) == BS_GROUPBOX)
            continue;
        POINT client = ClientOrigin(c);
        if (screen.x >= client.x && screen.x < client.x + c->ClientWidth() && screen.y >= client.y &&
            screen.y < client.y + c->ClientHeight())
            if (Window* inner = ChildAt(c, screen, skipDisabled))
                return inner;
        return c;
    }
    return nullptr;
}

}  // namespace

HWND WINAPI WindowFromPoint(POINT point)
{
    Window* w = ChildAt(WM().Desktop(), point, true);
    return w ? w->hwnd : nullptr;
}

HWND WINAPI ChildWindowFromPoint(HWND parentHandle, POINT point)
{
    Window* parent = FromHandle(parentHandle);
    if (!parent)
        return nullptr;
    POINT o = ClientOrigin(parent);
    POINT screen{point.x + o.x, point.y + o.y};
    if (point.x < 0 || point.y < 0 || point.x >= parent->ClientWidth() || point.y >= parent->ClientHeight())
        return nullptr;
    for (Window* c : parent->children) {
        RECT r = ScreenRect(c);
        if (screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom)
            return c->hwnd;
    }
    return parentHandle;
}
