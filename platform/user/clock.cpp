#include "clock.h"

#include <atomic>
#include <chrono>

namespace platform::user::clock {

namespace {

std::atomic<bool> virtualOn{false};
std::atomic<DWORD> virtualNow{0};

DWORD RealNow()
{
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    // Windows' tick count starts well above zero; keep clear of wrap-around edge cases.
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

}  // namespace platform::user::clock
