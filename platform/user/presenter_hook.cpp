// The presenter's hook into the message loops, and the choice of it: a real
// window when a display is there and no script drives the program. It lives
// in its own library (SDL stays out of this one), loaded from beside this one
// when a message loop first waits for input; without it the screen stays
// off-screen, and nothing above this layer can tell the two apart.
#include "queue.h"
#include "window.h"

#include <user/screen.h>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <mutex>

namespace platform::user {

namespace {

constexpr const char* kPresenterLibrary = "libtw_presenter.so";
constexpr const char* kPresenterEntry = "tw_presenter_start";

struct PresenterState {
    std::mutex mutex;  // wake is called from any thread
    PresenterHooks hooks;
    DWORD thread = 0;
};

PresenterState& ThePresenter()
{
    static auto* p = new PresenterState();
    return *p;
}

bool Set(const char* name)
{
    const char* v = std::getenv(name);
    return v && *v;
}

bool PresenterWanted()
{
    if (HasIdleHook() || Set("TIDEWICK_AUTOMATION"))
        return false;  // a script (or a test's driver) runs the program
    const char* headless = std::getenv("TIDEWICK_HEADLESS");
    if (headless && std::strcmp(headless, "1") == 0)
        return false;
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

}  // namespace

void SetPresenter(PresenterHooks hooks)
{
    PresenterState& p = ThePresenter();
    std::lock_guard lock(p.mutex);
    p.thread = hooks.wait ? CurrentThreadId() : 0;
    p.hooks = std::move(hooks);
}

// A program whose windows are all hidden or minimised (a scheduler that only
// waits) has nothing to show: a host window of its own would only cover the
// programs that do.
bool HasWindowToShow()
{
    for (Window* w : WindowManager::Get().TopLevel())
        if (w->Visible() && !w->minimized)
            return true;
    return false;
}

void EnsurePresenter()
{
    static bool tried = false;
    if (tried)
        return;
    if (!PresenterWanted())
        return;
    if (!HasWindowToShow())
        return;  // asked again the next time the program waits
    tried = true;
    Dl_info self{};
    if (!dladdr(reinterpret_cast<void*>(&EnsurePresenter), &self) || !self.dli_fname)
        return;
    auto path = std::filesystem::path(self.dli_fname).parent_path() / kPresenterLibrary;
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return;  // not built or not installed: the screen stays off-screen
    auto start = reinterpret_cast<bool (*)()>(dlsym(library, kPresenterEntry));
    if (!start || !start())
        SetPresenter({});  // no display after all
}

bool PresenterOnThisThread()
{
    PresenterState& p = ThePresenter();
    return p.thread && p.thread == CurrentThreadId();
}

void PresenterWait(int timeoutMs) { ThePresenter().hooks.wait(timeoutMs); }

void PresenterPoll()
{
    if (PresenterOnThisThread() && ThePresenter().hooks.poll)
        ThePresenter().hooks.poll();
}

void PresenterWake(DWORD queueThread)
{
    PresenterState& p = ThePresenter();
    std::function<void()> wake;
    {
        std::lock_guard lock(p.mutex);
        if (!p.thread || p.thread != queueThread || queueThread == CurrentThreadId())
            return;
        wake = p.hooks.wake;
    }
    if (wake)
        wake();
}

}  // namespace platform::user
