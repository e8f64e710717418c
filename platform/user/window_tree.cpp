// The tree of windows: linking a window under its parent in z-order, and the
// relations a program asks about (parent, owner, siblings, top-level windows).
#include "window.h"

#include "remote_windows.h"

#include <algorithm>
#include <unistd.h>

namespace platform::user {

void Link(Window* w, Window* parent, HWND insertAfter)
{
    w->parent = parent;
    auto& list = parent->children;
    auto firstNonTopmost = [&] {
        return std::find_if(list.begin(), list.end(), [](Window* c) { return !(c->exStyle & WS_EX_TOPMOST); });
    };
    if (insertAfter == HWND_BOTTOM) {
        list.push_back(w);
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_NOTOPMOST) {
        list.insert((w->exStyle & WS_EX_TOPMOST) ? list.begin() : firstNonTopmost(), w);
    } else if (insertAfter == HWND_TOPMOST) {
        list.insert(list.begin(), w);
    } else {
        auto it = std::find_if(list.begin(), list.end(), [&](Window* c) { return c->hwnd == insertAfter; });
        list.insert(it == list.end() ? list.end() : it + 1, w);
    }
}

void Unlink(Window* w)
{
    if (!w->parent)
        return;
    auto& list = w->parent->children;
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

Window* TopLevelOf(Window* w)
{
    Window* desktop = WindowManager::Get().Desktop();
    while (w && w->parent && w->parent != desktop && w->IsChild())
        w = w->parent;
    return w;
}

bool IsDescendant(Window* ancestor, Window* w)
{
    for (; w; w = w->parent)
        if (w == ancestor)
            return true;
    return false;
}

}  // namespace platform::user

using namespace platform::user;

BOOL WINAPI IsChild(HWND parentHandle, HWND hwnd)
{
    Window* parent = FromHandle(parentHandle);
    Window* w = FromHandle(hwnd);
    if (!parent || !w)
        return FALSE;
    for (; w && w->IsChild(); w = w->parent)
        if (w->parent == parent)
            return TRUE;
    return FALSE;
}

HWND WINAPI GetDesktopWindow() { return WM().Desktop()->hwnd; }

HWND WINAPI GetParent(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return nullptr;
    if (w->IsChild())
        return w->parent ? w->parent->hwnd : nullptr;
    return w->owner ? w->owner->hwnd : nullptr;
}

HWND WINAPI SetParent(HWND hwnd, HWND parentHandle)
{
    Window* w = FromHandle(hwnd);
    Window* parent = parentHandle ? FromHandle(parentHandle) : WM().Desktop();
    if (!w || !parent || IsDescendant(w, parent))
        return nullptr;
    HWND old = w->parent ? w->parent->hwnd : nullptr;
    bool visible = w->Visible();
    if (visible)
        ShowWindow(hwnd, SW_HIDE);
    Unlink(w);
    Link(w, parent, HWND_TOP);
    if (visible)
        ShowWindow(hwnd, SW_SHOWNA);
    return old;
}

HWND WINAPI GetWindow(HWND hwnd, UINT cmd)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return nullptr;
    if (cmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front()->hwnd;
    if (cmd == GW_OWNER)
        return (!w->IsChild() && w->owner) ? w->owner->hwnd : nullptr;
    if (!w->parent)
        return nullptr;
    auto& list = w->parent->children;
    auto it = std::find(list.begin(), list.end(), w);
    switch (cmd) {
    case GW_HWNDFIRST: return list.front()->hwnd;
    case GW_HWNDLAST: return list.back()->hwnd;
    case GW_HWNDNEXT: return (it != list.end() && it + 1 != list.end()) ? (*(it + 1))->hwnd : nullptr;
    case GW_HWNDPREV: return (it != list.begin() && it != list.end()) ? (*(it - 1))->hwnd : nullptr;
    }
    return nullptr;
}

HWND WINAPI GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD); }
HWND WINAPI GetNextWindow(HWND hwnd, UINT cmd) { return GetWindow(hwnd, cmd); }

HWND WINAPI GetLastActivePopup(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    Window* active = WM().active;
    if (w && active && active->owner == w)
        return active->hwnd;
    return hwnd;
}

BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM param)
{
    std::vector<HWND> handles;
    for (Window* w : WM().TopLevel())
        handles.push_back(w->hwnd);
    for (HWND h : handles)
        if (IsWindow(h) && !proc(h, param))
            return FALSE;
    // Then the titled top-level windows of the machine's other processes.
    for (HWND h : remote::OtherProcessWindows())
        if (!proc(h, param))
            return FALSE;
    return TRUE;
}

DWORD WINAPI GetWindowThreadProcessId(HWND hwnd, LPDWORD processId)
{
    if (remote::IsOtherProcessWindow(hwnd)) {
        // Another process's thread id is not known here: its process id stands in.
        DWORD pid = remote::ProcessOf(hwnd);
        if (processId)
            *processId = pid;
        return pid;
    }
    Window* w = FromHandle(hwnd);
    if (processId)
        *processId = w ? static_cast<DWORD>(::getpid()) : 0;
    return w ? w->threadId : 0;
}
