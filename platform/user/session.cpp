// What a program asks of the session that the layer records instead of doing:
// the host is never shut down or restarted.
#include "trace.h"

#include <winuser.h>

#include <cstdio>
#include <string>

#if TW_HAVE_MACHINE
#include <machine/machine.h>
#endif

namespace platform::user {

void Journal(const std::string& line)
{
#if TW_HAVE_MACHINE
    try {
        platform::machine::Machine::Current().Journal(line);
        return;
    } catch (...) {
        // No machine: the trace alone keeps the record.
    }
#endif
    TraceLine("journal " + line);
}

}  // namespace platform::user

BOOL WINAPI ExitWindowsEx(UINT flags, DWORD reserved)
{
    platform::user::Journal("ExitWindowsEx " + std::to_string(flags));
    return TRUE;
}

BOOL WINAPI ExitWindows(DWORD reserved, UINT code)
{
    platform::user::Journal("ExitWindows " + std::to_string(code));
    return TRUE;
}

BOOL WINAPI MessageBeep(UINT type) { return TRUE; }

