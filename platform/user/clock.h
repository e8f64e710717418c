// The clock behind timers, message times and the automation's waits. Under a
// script it is virtual: it moves only when the program sleeps or waits for time.
#pragma once

#include <windef.h>

namespace platform::user::clock {

DWORD Now();
bool IsVirtual();
void SetVirtual(bool on);
// Moves the virtual clock forward; nothing on the real clock.
void Advance(DWORD ms);

}  // namespace platform::user::clock
