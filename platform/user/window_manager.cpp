// The window table: the manager that owns every window and hands out their
// handles, and the desktop at the root of the tree.
#include "window.h"

#include "internal.h"
#include "queue.h"

#include <algorithm>
#include <functional>

namespace platform::user {

WindowManager& WindowManager::Get()
{
    // Lives as long as the process: windows may outlive other statics.
    static WindowManager* manager = nullptr;
    if (!manager) {
        manager = new WindowManager();
        RegisterSystemClasses();
    }
    return *manager;
}

WindowManager::WindowManager()
{
    desktop_ = std::make_unique<Window>();
    desktop_->hwnd = reinterpret_cast<HWND>(nextHandle_);
    nextHandle_ += 4;
    desktop_->style = WS_VISIBLE | WS_CLIPCHILDREN;
    desktop_->rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    desktop_->client = desktop_->rect;
    desktop_->text = "";
    static WindowClass desktopClass;
    desktopClass.name = "#32769";
    desktopClass.atom = 0x8001;
    desktopClass.system = true;
    desktop_->cls = &desktopClass;
}

Window* WindowManager::Find(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    std::lock_guard lock(mutex);
    if (hwnd == desktop_->hwnd)
        return desktop_.get();
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second.get();
}

Window* WindowManager::Create(WindowClass* cls)
{
    auto w = std::make_unique<Window>();
    std::lock_guard lock(mutex);
    w->hwnd = reinterpret_cast<HWND>(nextHandle_);
    nextHandle_ += 4;
    w->cls = cls;
    w->proc = cls->proc;
    w->extra.assign(std::max(cls->windowExtra, 0), 0);
    w->threadId = CurrentThreadId();
    Window* raw = w.get();
    windows_[raw->hwnd] = std::move(w);
    return raw;
}

void WindowManager::Free(Window* w)
{
    std::lock_guard lock(mutex);
    windows_.erase(w->hwnd);
}

std::vector<Window*> WindowManager::AllWindows()
{
    std::vector<Window*> out;
    std::function<void(Window*)> walk = [&](Window* w) {
        for (Window* c : w->children) {
            out.push_back(c);
            walk(c);
        }
    };
    walk(desktop_.get());
    return out;
}

}  // namespace platform::user
