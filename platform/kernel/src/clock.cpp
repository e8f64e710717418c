#include <kernel/clock.h>

#include <winbase.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace platform::kernel::clock {
namespace {

struct State {
    std::mutex mutex;
    bool virtualOn = false;
    int64_t virtualNow = 0;      // ms since 1970
    uint64_t virtualTicks = 0;   // ms
    SleepHook hook;
};

State& S() {
    static State* s = new State();
    return *s;
}

int64_t RealNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

uint64_t RealTicks() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

// Read once at load, so that real ticks count from the process's start.
const uint64_t kTicksAtLoad = RealTicks();

}  // namespace

void SetVirtual(bool on) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (on == s.virtualOn) return;
    if (on) {
        s.virtualNow = RealNow();
        s.virtualTicks = RealTicks();
    }
    s.virtualOn = on;
}

bool IsVirtual() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.virtualOn;
}

void Advance(uint64_t milliseconds) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.virtualOn) return;
    s.virtualNow += static_cast<int64_t>(milliseconds);
    s.virtualTicks += milliseconds;
}

void SetNow(int64_t unixMilliseconds) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.virtualNow = unixMilliseconds;
}

int64_t Now() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.virtualOn ? s.virtualNow : RealNow();
}

uint64_t Ticks() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    (void)kTicksAtLoad;
    return s.virtualOn ? s.virtualTicks : RealTicks();
}

void SetSleepHook(SleepHook hook) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.hook = std::move(hook);
}

}  // namespace platform::kernel::clock

using namespace platform::kernel;

void Sleep(DWORD milliseconds) {
    if (!clock::IsVirtual()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds == INFINITE ? 0x7FFFFFFF : milliseconds));
        return;
    }
    clock::SleepHook hook;
    {
        clock::State& s = clock::S();
        std::lock_guard<std::mutex> lock(s.mutex);
        hook = s.hook;
    }
    if (hook) hook(milliseconds);
    else clock::Advance(milliseconds == INFINITE ? 0 : milliseconds);
}

// GetTickCount wraps after 49.7 days, as a DWORD does.
DWORD GetTickCount() { return static_cast<DWORD>(clock::Ticks() & 0xFFFFFFFF); }
