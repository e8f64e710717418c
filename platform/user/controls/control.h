// What every standard control shares: its state object, the font it was given,
// notifications to its parent and the parent's colours.
#pragma once

#include "../draw.h"
#include "../internal.h"
#include "../window.h"

namespace platform::user {

// The part of a standard control's state that every control keeps the same way.
struct CommonState : ControlState {
    HFONT font = nullptr;  // what WM_SETFONT gave; null draws with the system font
    // Called after WM_SETFONT stores a new font, before any redraw it asks for,
    // for a control whose layout follows its font.
    virtual void FontChanged(Window*) {}
};

// What every standard control does alike: keeps the font WM_SETFONT gives and
// hands it back for WM_GETFONT, and redraws itself when it is enabled or
// disabled. Everything else goes on to DefWindowProc.
LRESULT CommonControlProc(HWND hwnd, CommonState* s, UINT message, WPARAM wParam, LPARAM lParam);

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

// Ends a drag the mouse began on the control: forgets it and lets the mouse
// go. Returns whether there was one.
bool EndTracking(HWND control, bool& tracking);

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
