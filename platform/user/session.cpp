// What a program asks of the session that the layer records instead of doing:
// the host is never shut down or restarted.
#include "internal.h"
#include "trace.h"

#include <user/session_end.h>
#include <winuser.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <machine/machine.h>

namespace platform::user {

void Journal(const std::string& line)
{
    try {
        platform::machine::Machine::Current().Journal(line);
        return;
    } catch (...) {
        // No machine: the trace alone keeps the record.
    }
    TraceLine("journal " + line);
}

namespace {

SessionEndHook g_sessionEnd = nullptr;

bool Windows31()
{
    try {
        return platform::machine::Machine::Current().Version() == platform::machine::WindowsVersion::Win31;
    } catch (...) {
    }
    return false;
}

BOOL CALLBACK QueryEnd(HWND hwnd, LPARAM agreed)
{
    if (!SendMessage(hwnd, WM_QUERYENDSESSION, 0, 0)) {
        *reinterpret_cast<bool*>(agreed) = false;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK TellEnd(HWND hwnd, LPARAM ending)
{
    SendMessage(hwnd, WM_ENDSESSION, WPARAM(ending), 0);
    return TRUE;
}

// Windows 3.1 asks every top-level window first; one that answers FALSE
// keeps the session, and the call returns FALSE.
bool EveryWindowAgrees()
{
    bool agreed = true;
    EnumWindows(QueryEnd, reinterpret_cast<LPARAM>(&agreed));
    EnumWindows(TellEnd, agreed ? TRUE : FALSE);
    return agreed;
}

void EndSession()
{
    if (g_sessionEnd != nullptr) {
        g_sessionEnd();
        return;
    }
    std::exit(0);
}

}  // namespace

void SetSessionEndHook(SessionEndHook hook) { g_sessionEnd = hook; }

}  // namespace platform::user

BOOL WINAPI ExitWindowsEx(UINT flags, DWORD reserved)
{
    platform::user::Journal("ExitWindowsEx " + std::to_string(flags));
    return TRUE;
}

BOOL WINAPI ExitWindows(DWORD reserved, UINT code)
{
    using namespace platform::user;
    if (!Windows31()) {
        Journal("ExitWindows " + std::to_string(code));
        return TRUE;
    }
    if (!EveryWindowAgrees())
        return FALSE;
    Journal("ExitWindows " + std::to_string(code));
    EndSession();
    return TRUE;
}

BOOL WINAPI ExitWindowsExec(LPCSTR exe, LPCSTR params)
{
    using namespace platform::user;
    if (exe == nullptr)
        return FALSE;
    if (!EveryWindowAgrees())
        return FALSE;
    // The program runs after Windows has gone, outside every program the
    // layer starts: the journal keeps the command line, nothing runs it.
    std::string line = "ExitWindowsExec " + std::string(exe);
    if (params != nullptr && *params != '\0')
        line += " " + std::string(params);
    Journal(line);
    EndSession();
    return TRUE;
}

namespace platform::user {
void LayerBeep(UINT) {}
}  // namespace platform::user

// There is no sound here; a test hears the program's beeps in the trace.
BOOL WINAPI MessageBeep(UINT type)
{
    platform::user::TraceLine("beep " + std::to_string(type));
    return TRUE;
}

