#include "control.h"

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
