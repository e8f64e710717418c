// What a program asks of the session that the layer records instead of doing:
// the host is never shut down or restarted.
#include "trace.h"

#include <shellapi.h>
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

HINSTANCE WINAPI ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT)
{
    if (!file || !*file)
        return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(2));  // SE_ERR_FNF
    std::string line = "ShellExecute ";
    line += operation && *operation ? operation : "open";
    line += " ";
    line += file;
    if (directory && *directory)
        line += std::string(" in ") + directory;
    if (parameters && *parameters)
        line += std::string(" ") + parameters;
    platform::user::Journal(line);
    // Above 32: success.
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));
}
