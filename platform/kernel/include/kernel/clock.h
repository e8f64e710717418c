// The clock behind Sleep, GetTickCount, GetSystemTimeAsFileTime and time.
// It runs with the host's clock until the automation driver switches it to
// virtual: then time stands still except when Advance moves it, and Sleep
// hands control to the driver's hook instead of sleeping.
#pragma once

#include <windef.h>

#include <cstdint>
#include <functional>

namespace platform::kernel::clock {

// Switches between the host's clock and the virtual one. The virtual clock
// starts where the real one stands at the switch (or at SetNow's time).
void SetVirtual(bool on);
bool IsVirtual();
// Moves the virtual clock on; ignored under the real clock.
void Advance(uint64_t milliseconds);
// Sets the virtual clock's date and time (milliseconds since 1970-01-01 UTC).
void SetNow(int64_t unixMilliseconds);
// Milliseconds since 1970-01-01 00:00 UTC, by whichever clock runs.
int64_t Now();
// Milliseconds since the process (or the virtual clock) started, as GetTickCount counts.
uint64_t Ticks();

// Called by Sleep under the virtual clock with the time asked for. The hook
// runs the driver's steps and must move the clock (Advance) as far as it
// lets the program sleep. Without a hook, Sleep just advances the clock.
using SleepHook = std::function<void(DWORD milliseconds)>;
void SetSleepHook(SleepHook hook);

}  // namespace platform::kernel::clock
