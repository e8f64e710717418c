// Hooks: the CBT hook that hears of windows made and destroyed.
#include "window.h"

#include "internal.h"

#include <algorithm>

namespace platform::user {

LRESULT CallCbtHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto hooks = WindowManager::Get().hooks;
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it)
        if (it->kind == WH_CBT)
            return it->proc(code, wParam, lParam);
    return 0;
}

}  // namespace platform::user

using namespace platform::user;

namespace {

WindowManager& WM() { return WindowManager::Get(); }

}  // namespace

HHOOK WINAPI SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE instance, DWORD threadId)
{
    if (idHook != WH_CBT || !proc)
        return nullptr;
    static UINT_PTR next = 0x100;
    HHOOK h = reinterpret_cast<HHOOK>(next++);
    WM().hooks.push_back({h, idHook, proc});
    return h;
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hook)
{
    auto& hooks = WM().hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
    if (it == hooks.end())
        return FALSE;
    hooks.erase(it);
    return TRUE;
}

LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    auto hooks = WM().hooks;
    // The hook installed before this one, if any.
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
        if (it->handle != hook)
            continue;
        for (auto next = it + 1; next != hooks.rend(); ++next)
            if (next->kind == it->kind)
                return next->proc(code, wParam, lParam);
        break;
    }
    return 0;
}
