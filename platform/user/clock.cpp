#include "clock.h"

#include <kernel/clock.h>

namespace platform::user::clock {

// The kernel owns the clock, so that GetTickCount, Sleep, time and timers agree.
DWORD Now() { return static_cast<DWORD>(platform::kernel::clock::Ticks()); }
bool IsVirtual() { return platform::kernel::clock::IsVirtual(); }
void SetVirtual(bool on) { platform::kernel::clock::SetVirtual(on); }
void Advance(DWORD ms) { platform::kernel::clock::Advance(ms); }

}  // namespace platform::user::clock
