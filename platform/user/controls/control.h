// What every standard control shares: its state object, the font it was given,
// notifications to its parent and the parent's colours.
#pragma once

#include "../draw.h"
#include "../internal.h"
#include "../window.h"

namespace platform::user {

template <typename State>
State* StateOf(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    return w ? dynamic_cast<State*>(w->control.get()) : nullptr;
}

template <typename State>
State* MakeState(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return nullptr;
    if (!dynamic_cast<State*>(w->control.get()))
        w->control = std::make_unique<State>();
    return static_cast<State*>(w->control.get());
}

// WM_COMMAND with the control's id and the notification code.
void Notify(HWND control, WORD code);
// The brush the parent gives for WM_CTLCOLOR*, with the colours it set in dc.
HBRUSH ParentColors(HWND control, HDC dc, UINT ctlColorMessage);
// WM_DRAWITEM to the parent.
void OwnerDraw(HWND control, UINT type, UINT itemId, UINT action, UINT state, HDC dc, const RECT& r, ULONG_PTR data);

// The private message the automation driver sends a list or combo box to pick
// an entry as a click would (wParam: the index).
UINT PickMessage();

LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ScrollBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TabControlProc(HWND, UINT, WPARAM, LPARAM);

}  // namespace platform::user
