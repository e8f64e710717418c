// A window's life: creation, with the messages and defaults it comes with,
// and destruction, with its children and owned windows.
#include "window.h"

#include "internal.h"
#include "queue.h"
#include "trace.h"

#include <algorithm>

namespace platform::user {

CreationNote& NextCreation()
{
    thread_local CreationNote note;
    return note;
}

}  // namespace platform::user

using namespace platform::user;

namespace {

int defaultCascade = 0;

void SendSizeAndMove(Window* w)
{
    SendMessage(w->hwnd, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : w->minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                MAKELPARAM(w->ClientWidth(), w->ClientHeight()));
    SendMessage(w->hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
}

void DestroyTree(Window* w);

void SendDestroy(Window* w)
{
    SendMessage(w->hwnd, WM_DESTROY, 0, 0);
    if (!FromHandle(w->hwnd))
        return;
    auto children = w->children;
    for (Window* c : children)
        if (FromHandle(c->hwnd))
            SendDestroy(c);
}

void DestroyTree(Window* w)
{
    auto children = w->children;
    for (Window* c : children)
        if (FromHandle(c->hwnd))
            DestroyTree(c);
    HWND hwnd = w->hwnd;
    ForgetFocus(w);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    ForgetWindow(hwnd);
    Unlink(w);
    WM().Free(w);
}

}  // namespace

HWND WINAPI CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                           int width, int height, HWND parentHandle, HMENU menu, HINSTANCE instance, LPVOID param)
{
    EnsureAutomation();
    WindowClass* cls = WM().FindClass(ClassNameOf(className), instance);
    if (!cls)
        return nullptr;
    Window* desktop = WM().Desktop();
    Window* parent = FromHandle(parentHandle);
    if ((style & WS_CHILD) && (!parent || parent == desktop))
        return nullptr;  // a child needs a parent
    Window* owner = nullptr;
    if (!(style & WS_CHILD)) {
        owner = parent == desktop ? nullptr : TopLevelOf(parent);
        parent = desktop;
        // An overlapped window always has a caption.
        if (!(style & WS_POPUP))
            style |= WS_CAPTION | WS_CLIPSIBLINGS;
    }
    if (exStyle & WS_EX_DLGMODALFRAME)
        exStyle |= WS_EX_WINDOWEDGE;

    // Default positions for overlapped windows; popups and children get zero.
    bool overlapped = !(style & (WS_CHILD | WS_POPUP));
    int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    if (x == CW_USEDEFAULT) {
        if (overlapped) {
            int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
            x = y = step * (defaultCascade++ % 8);
        } else {
            x = y = 0;
        }
    }
    if (width == CW_USEDEFAULT) {
        if (overlapped) {
            width = screenW * 3 / 4;
            height = screenH * 3 / 4;
        } else {
            width = height = 0;
        }
    }

    Window* w = WM().Create(cls);
    HWND hwnd = w->hwnd;
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->instance = instance;
    w->owner = owner;
    w->text = (windowName && !IS_INTRESOURCE(windowName)) ? windowName
              : windowName ? "#" + std::to_string(reinterpret_cast<UINT_PTR>(windowName))
                           : "";
    if (style & WS_CHILD)
        w->id = reinterpret_cast<UINT_PTR>(menu);
    else
        w->menu = menu;
    w->rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
    w->templateId = NextCreation().templateId;
    w->layerInternal = NextCreation().layerInternal;
    NextCreation() = {};
    if (style & WS_MAXIMIZE)
        w->maximized = true;
    if (style & WS_MINIMIZE)
        w->minimized = true;
    Link(w, parent, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP);
    RecalcClient(w);

    CREATESTRUCT cs{param, instance, menu, parentHandle, height, width, y, x,
                    static_cast<LONG>(style), windowName, className, exStyle};
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (FromHandle(hwnd))
            DestroyTree(w);
        return nullptr;
    }
    if (!FromHandle(hwnd))
        return nullptr;
    RecalcClient(w);
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (FromHandle(hwnd))
            DestroyWindow(hwnd);
        return nullptr;
    }
    if (!FromHandle(hwnd))
        return nullptr;
    w->created = true;
    SendSizeAndMove(w);
    if (!FromHandle(hwnd))
        return nullptr;
    if (w->IsChild() && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessage(w->parent->hwnd, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, w->id), reinterpret_cast<LPARAM>(hwnd));
    if (!FromHandle(hwnd))
        return nullptr;
    if (!w->IsChild())
        TraceCreate(w);
    if (style & WS_VISIBLE) {
        int show = (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW;
        w->maximized = w->minimized = false;
        w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
        ShowWindow(hwnd, show);
    }
    return FromHandle(hwnd) ? hwnd : nullptr;
}

HWND WINAPI CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                         HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

BOOL WINAPI DestroyWindow(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    if (!w || w == WM().Desktop() || w->destroying)
        return FALSE;
    w->destroying = true;
    if (w->IsChild() && !(w->exStyle & WS_EX_NOPARENTNOTIFY) && w->parent)
        SendMessage(w->parent->hwnd, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, w->id), reinterpret_cast<LPARAM>(hwnd));
    if (!FromHandle(hwnd))
        return TRUE;
    if (w->Visible())
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!FromHandle(hwnd))
        return TRUE;
    // Owned windows go before their owner.
    if (!w->IsChild()) {
        for (Window* t : WM().TopLevel())
            if (t->owner == w && FromHandle(t->hwnd))
                DestroyWindow(t->hwnd);
    }
    if (!FromHandle(hwnd))
        return TRUE;
    bool topLevel = !w->IsChild();
    if (topLevel)
        TraceDestroy(w);
    SendDestroy(w);
    if (!FromHandle(hwnd))
        return TRUE;
    if (topLevel)
        ScreenWindowGone(w);
    for (Window* t : WM().TopLevel())
        if (t->owner == w)
            t->owner = nullptr;
    DestroyTree(w);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) { return FromHandle(hwnd) != nullptr; }
