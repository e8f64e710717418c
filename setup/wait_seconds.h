// A wait that keeps the page as it is: no messages are pumped.
#pragma once

// Returns when n seconds of calendar time have passed, or n seconds of the
// monotonic tick count, whichever comes first: a clock set back cannot
// stretch the wait. Sleeps in short steps.
void WaitSeconds(int nSeconds);
