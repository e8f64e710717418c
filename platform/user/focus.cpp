// The keyboard focus, the active window, mouse capture and the key state.
#include "internal.h"
#include "queue.h"
#include "window.h"

#include <user/screen.h>

using namespace platform::user;

namespace {

bool AppActive = false;

void BroadcastActivateApp(bool active)
{
    std::vector<HWND> tops;
    for (Window* t : WM().TopLevel())
        tops.push_back(t->hwnd);
    for (HWND h : tops)
        if (IsWindow(h))
            SendMessage(h, WM_ACTIVATEAPP, active, 0);
}

}  // namespace

namespace platform::user {

void Activate(Window* w, bool byMouse)
{
    WindowManager& m = WM();
    if (w)
        w = TopLevelOf(w);
    Window* old = m.active;
    if (old == w) {
        if (w)
            SetWindowPos(w->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    HWND oldHandle = old ? old->hwnd : nullptr;
    HWND newHandle = w ? w->hwnd : nullptr;
    m.active = w;
    if (old && IsWindow(oldHandle)) {
        SendMessage(oldHandle, WM_NCACTIVATE, FALSE, 0);
        SendMessage(oldHandle, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, old->minimized), reinterpret_cast<LPARAM>(newHandle));
    }
    if (!w || !IsWindow(newHandle)) {
        m.active = nullptr;
        if (m.focus)
            SetFocus(nullptr);
        if (AppActive) {
            AppActive = false;
            BroadcastActivateApp(false);
        }
        return;
    }
    if (!AppActive) {
        AppActive = true;
        BroadcastActivateApp(true);
        if (!IsWindow(newHandle))
            return;
    }
    SetWindowPos(newHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessage(newHandle, WM_NCACTIVATE, TRUE, 0);
    // A window coming forward may realise its palette first, as Windows asks it to.
    SendMessage(newHandle, WM_QUERYNEWPALETTE, 0, 0);
    if (!IsWindow(newHandle))
        return;
    SendMessage(newHandle, WM_ACTIVATE, MAKEWPARAM(byMouse ? WA_CLICKACTIVE : WA_ACTIVE, w->minimized),
                reinterpret_cast<LPARAM>(oldHandle));
    if (IsWindow(newHandle) && m.active == w && (!m.focus || TopLevelOf(m.focus) != w) && m.focus)
        SetFocus(nullptr);
}

void ActivateAnotherThan(Window* leaving)
{
    WindowManager& m = WM();
    Window* next = nullptr;
    if (leaving->owner && leaving->owner->Visible() && leaving->owner->Enabled() && !leaving->owner->destroying)
        next = leaving->owner;
    if (!next)
        for (Window* t : m.TopLevel())
            if (t != leaving && t->Visible() && t->Enabled() && !t->minimized && !t->destroying && !t->layerInternal) {
                next = t;
                break;
            }
    if (m.active == leaving || m.active == nullptr)
        Activate(next, false);
}

void SetApplicationActive(bool active)
{
    WindowManager& m = WM();
    static HWND leftActive = nullptr;  // the window that was active when the host window lost the focus
    if (!active) {
        leftActive = m.active ? m.active->hwnd : nullptr;
        if (m.active)
            Activate(nullptr, false);
        return;
    }
    if (m.active)
        return;
    Window* next = FromHandle(leftActive);
    if (next && (!next->Visible() || !next->Enabled() || next->destroying))
        next = nullptr;
    if (!next)
        for (Window* t : m.TopLevel())
            if (t->Visible() && t->Enabled() && !t->minimized && !t->destroying && !t->layerInternal) {
                next = t;
                break;
            }
    leftActive = nullptr;
    if (next)
        Activate(next, false);
}

HWND FocusToRestore(Window* top)
{
    Window* last = FromHandle(top->lastFocus);
    if (!last || last == top || !IsDescendant(top, last) || last->destroying || !TrulyVisible(last))
        return top->hwnd;
    for (Window* a = last; a && a != top; a = a->parent)
        if (!a->Enabled() || a->minimized)
            return top->hwnd;
    return last->hwnd;
}

void ForgetFocus(Window* w)
{
    WindowManager& m = WM();
    if (m.focus == w)
        m.focus = nullptr;
    if (m.active == w)
        m.active = nullptr;
    if (m.capture == w)
        m.capture = nullptr;
    if (m.leaveTrack == w)
        m.leaveTrack = nullptr;
}

}  // namespace platform::user

HWND WINAPI SetFocus(HWND hwnd)
{
    WindowManager& m = WM();
    Window* w = nullptr;
    if (hwnd) {
        w = FromHandle(hwnd);
        if (!w)
            return nullptr;
        for (Window* a = w; a && a != m.Desktop(); a = a->IsChild() ? a->parent : nullptr)
            if (!a->Enabled() || a->minimized)
                return nullptr;
        Window* top = TopLevelOf(w);
        if (top != m.active)
            Activate(top, false);
        if (!IsWindow(hwnd))
            return nullptr;
    }
    Window* old = m.focus;
    HWND oldHandle = old ? old->hwnd : nullptr;
    if (old == w)
        return oldHandle;
    m.focus = w;
    if (old && IsWindow(oldHandle))
        SendMessage(oldHandle, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (w && m.focus == w && IsWindow(hwnd))
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(oldHandle), 0);
    if (w && m.focus == w && IsWindow(hwnd)) {
        NoteDialogFocus(w);
        // Activation gives the focus back to where it was (see WM_ACTIVATE).
        TopLevelOf(w)->lastFocus = hwnd;
    }
    return oldHandle;
}

HWND WINAPI GetFocus() { return WM().focus ? WM().focus->hwnd : nullptr; }

HWND WINAPI SetActiveWindow(HWND hwnd)
{
    HWND old = GetActiveWindow();
    Window* w = FromHandle(hwnd);
    if (hwnd && !w)
        return nullptr;
    Activate(w, false);
    return old;
}

HWND WINAPI GetActiveWindow() { return WM().active ? WM().active->hwnd : nullptr; }

BOOL WINAPI SetForegroundWindow(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    Activate(w, false);
    return TRUE;
}

HWND WINAPI GetForegroundWindow() { return GetActiveWindow(); }

HWND WINAPI SetCapture(HWND hwnd)
{
    WindowManager& m = WM();
    HWND old = m.capture ? m.capture->hwnd : nullptr;
    Window* w = FromHandle(hwnd);
    if (old && old != hwnd)
        SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    m.capture = w;
    return old;
}

BOOL WINAPI TrackMouseEvent(LPTRACKMOUSEEVENT track)
{
    WindowManager& m = WM();
    if (!track || track->cbSize != sizeof *track)
        return FALSE;
    Window* w = FromHandle(track->hwndTrack);
    if (!w)
        return FALSE;
    if (!(track->dwFlags & TME_LEAVE))
        return TRUE;
    if (track->dwFlags & TME_CANCEL) {
        if (m.leaveTrack == w)
            m.leaveTrack = nullptr;
        return TRUE;
    }
    // A mouse that is not over the window has left it already.
    if (WindowFromPoint(m.cursorPos) != w->hwnd) {
        PostMessage(w->hwnd, WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    if (m.leaveTrack && m.leaveTrack != w)
        PostMessage(m.leaveTrack->hwnd, WM_MOUSELEAVE, 0, 0);
    m.leaveTrack = w;
    return TRUE;
}

HWND WINAPI GetCapture() { return WM().capture ? WM().capture->hwnd : nullptr; }

BOOL WINAPI ReleaseCapture()
{
    WindowManager& m = WM();
    if (m.capture) {
        HWND old = m.capture->hwnd;
        m.capture = nullptr;
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

SHORT WINAPI GetKeyState(int virtualKey) { return KeyStateOf(virtualKey); }

BOOL WINAPI GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    *point = WM().cursorPos;
    return TRUE;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor)
{
    HCURSOR old = WM().cursor;
    WM().cursor = cursor;
    return old;
}

UINT WINAPI GetDoubleClickTime() { return 500; }
