#include "wait_seconds.h"

#include <windows.h>

namespace {
const DWORD kStepMilliseconds = 50;
}  // namespace

void WaitSeconds(int nSeconds)
{
    time_t end = time(NULL) + nSeconds;
    DWORD start = ::GetTickCount();
    DWORD limit = DWORD(nSeconds > 0 ? nSeconds : 0) * 1000u;
    while (end - time(NULL) > 0 && ::GetTickCount() - start < limit)
        ::Sleep(kStepMilliseconds);
}
