#include "clock.h"

#include <atomic>
#include <chrono>

#if TW_HAVE_KERNEL
#include <kernel/clock.h>
#endif

namespace platform::user::clock {

#if TW_HAVE_KERNEL

// The kernel owns the clock, so that GetTickCount, Sleep, time and timers agree.
DWORD Now() { return static_cast<DWORD>(platform::kernel::clock::Ticks()); }
bool IsVirtual() { return platform::kernel::clock::IsVirtual(); }
void SetVirtual(bool on) { platform::kernel::clock::SetVirtual(on); }
void Advance(DWORD ms) { platform::kernel::clock::Advance(ms); }

#else

namespace {

std::atomic<bool> virtualOn{false};
std::atomic<DWORD> virtualNow{0};

DWORD RealNow()
{
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now() - start).count()) + 100000;
}

}  // namespace

DWORD Now() { return virtualOn ? virtualNow.load() : RealNow(); }
bool IsVirtual() { return virtualOn; }

void SetVirtual(bool on)
{
    if (on && !virtualOn)
        virtualNow = RealNow();
    virtualOn = on;
}

void Advance(DWORD ms)
{
    if (virtualOn)
        virtualNow += ms;
}

#endif

}  // namespace platform::user::clock
