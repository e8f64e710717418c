#include "control.h"

#include <algorithm>
#include <cstring>

#include "../surface.h"

namespace platform::user {

void Notify(HWND control, WORD code)
{
    Window* w = FromHandle(control);
    if (!w || !w->IsChild() || !w->parent)
        return;
    SendMessage(w->parent->hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(w->id), code),
                reinterpret_cast<LPARAM>(control));
}

HBRUSH ParentColors(HWND control, HDC dc, UINT message)
{
    Window* w = FromHandle(control);
    HBRUSH brush = nullptr;
    if (w && w->IsChild() && w->parent)
        brush = reinterpret_cast<HBRUSH>(
            SendMessage(w->parent->hwnd, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    if (!brush)
        brush = DefaultControlColor(dc, message);
    return brush;
}

void OwnerDraw(HWND control, UINT type, UINT itemId, UINT action, UINT state, HDC dc, const RECT& r, ULONG_PTR data)
{
    Window* w = FromHandle(control);
    if (!w || !w->parent)
        return;
    // A combo box's drop-down list asks the combo box, which asks its parent.
    HWND target = w->IsChild() ? w->parent->hwnd : static_cast<HWND>(GetProp(control, "TwComboBox"));
    DRAWITEMSTRUCT dis{type, static_cast<UINT>(w->id), itemId, action, state, control, dc, r, data};
    if (target)
        SendMessage(target, WM_DRAWITEM, w->id, reinterpret_cast<LPARAM>(&dis));
}

LRESULT CommonControlProc(HWND hwnd, CommonState* s, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        if (Window* w = FromHandle(hwnd))
            s->FontChanged(w);
        if (lParam)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT CopyText(std::string_view text, WPARAM room, char* out)
{
    if (!out || room == 0)
        return 0;
    size_t n = std::min<size_t>(room - 1, text.size());
    std::memcpy(out, text.data(), n);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

bool EndTracking(HWND control, bool& tracking)
{
    if (!tracking)
        return false;
    tracking = false;
    if (GetCapture() == control)
        ReleaseCapture();
    return true;
}

UINT PickMessage()
{
    static UINT message = RegisterWindowMessage("TidewickAutomationPick");
    return message;
}

}  // namespace platform::user
