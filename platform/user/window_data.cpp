// What a window holds: its long values and extra bytes, properties, text
// and whether it is enabled.
#include "window.h"

#include "internal.h"
#include "remote_windows.h"

#include <algorithm>
#include <cstring>

using namespace platform::user;

LONG_PTR WINAPI GetWindowLongPtr(HWND hwnd, int index)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(GetParent(hwnd));
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWL_USERDATA: return w->userData;
    case GWL_ID: return static_cast<LONG_PTR>(w->id);
    default: return ReadExtra<LONG_PTR>(w->extra, index);
    }
}

LONG_PTR WINAPI SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWL_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWL_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWL_HWNDPARENT:
        if (!w->IsChild())
            w->owner = TopLevelOf(FromHandle(reinterpret_cast<HWND>(value)));
        break;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        DWORD& field = index == GWL_STYLE ? w->style : w->exStyle;
        DWORD keepVisible = index == GWL_STYLE ? (w->style & WS_VISIBLE) : 0;
        field = static_cast<DWORD>(value);
        if (index == GWL_STYLE)
            field = (field & ~WS_VISIBLE) | keepVisible;  // visibility changes only through ShowWindow
        RecalcClient(w);
        SendMessage(hwnd, WM_STYLECHANGED, index, 0);
        break;
    }
    case GWL_USERDATA: w->userData = value; break;
    case GWL_ID: w->id = static_cast<UINT_PTR>(value); break;
    default: return WriteExtra<LONG_PTR>(w->extra, index, value);
    }
    return old;
}

LONG WINAPI GetWindowLong(HWND hwnd, int index)
{
    Window* w = FromHandle(hwnd);
    if (w && index >= 0)
        return ReadExtra<LONG>(w->extra, index);
    return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG WINAPI SetWindowLong(HWND hwnd, int index, LONG value)
{
    Window* w = FromHandle(hwnd);
    if (w && index >= 0)
        return WriteExtra<LONG>(w->extra, index, value);
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

static std::string PropName(LPCSTR name) { return ClassNameOf(name); }

BOOL WINAPI SetProp(HWND hwnd, LPCSTR name, HANDLE data)
{
    Window* w = FromHandle(hwnd);
    if (!w || !name)
        return FALSE;
    w->props[PropName(name)] = data;
    return TRUE;
}

HANDLE WINAPI GetProp(HWND hwnd, LPCSTR name)
{
    Window* w = FromHandle(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(PropName(name));
    return it == w->props.end() ? nullptr : it->second;
}

HANDLE WINAPI RemoveProp(HWND hwnd, LPCSTR name)
{
    HANDLE old = GetProp(hwnd, name);
    if (Window* w = FromHandle(hwnd); w && name)
        w->props.erase(PropName(name));
    return old;
}

BOOL WINAPI SetWindowText(HWND hwnd, LPCSTR text)
{
    return FromHandle(hwnd) ? static_cast<BOOL>(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")))
                            : FALSE;
}

int WINAPI GetWindowText(HWND hwnd, LPSTR text, int size)
{
    if (!text || size <= 0)
        return 0;
    text[0] = 0;
    if (remote::IsOtherProcessWindow(hwnd)) {
        std::string title = remote::TextOf(hwnd);
        size_t n = std::min(title.size(), static_cast<size_t>(size - 1));
        std::memcpy(text, title.data(), n);
        text[n] = 0;
        return static_cast<int>(n);
    }
    if (!FromHandle(hwnd))
        return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, size, reinterpret_cast<LPARAM>(text)));
}

int WINAPI GetWindowTextLength(HWND hwnd)
{
    return FromHandle(hwnd) ? static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    BOOL wasDisabled = !w->Enabled();
    if (enable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        SendMessage(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        SendMessage(hwnd, WM_CANCELMODE, 0, 0);
        if (!FromHandle(hwnd))
            return FALSE;
        w->style |= WS_DISABLED;
        Window* focus = WM().focus;
        if (focus && IsDescendant(w, focus))
            SetFocus(nullptr);
        if (WM().capture && IsDescendant(w, WM().capture))
            ReleaseCapture();
        SendMessage(hwnd, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    return w && w->Enabled();
}
