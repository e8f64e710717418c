// The error mode, and the privilege calls a program makes before it asks NT
// to restart: they are answered as an administrator's session would, and
// the privilege asked for is recorded in the machine's journal, since the
// layer never restarts or shuts down the host.
#include "win_path.h"

#include <winbase.h>

#include <cstring>
#include <string>

using namespace platform::kernel;

namespace {

UINT g_errorMode = 0;

// A token is a fixed pseudo handle: there is one user and one process token.
HANDLE const kProcessToken = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-12));

struct KnownPrivilege {
    const char* name;
    DWORD luid;
};
// The numbers NT gives these privileges.
const KnownPrivilege kPrivileges[] = {
    {"SeShutdownPrivilege", 19},
    {"SeBackupPrivilege", 17},
    {"SeRestorePrivilege", 18},
    {"SeSystemtimePrivilege", 12},
};

bool OnNT()
{
    try {
        return TheMachine().IsNT();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

UINT SetErrorMode(UINT mode)
{
    UINT old = g_errorMode;
    g_errorMode = mode;
    return old;
}

BOOL LookupPrivilegeValue(LPCSTR systemName, LPCSTR name, PLUID luid)
{
    if (!OnNT()) return FailWith(ERROR_CALL_NOT_IMPLEMENTED);
    if (systemName != nullptr && *systemName) return FailWith(ERROR_NOT_SUPPORTED);
    if (!name || !luid) return FailWith(ERROR_INVALID_PARAMETER);
    for (const KnownPrivilege& p : kPrivileges) {
        if (lstrcmpi(p.name, name) == 0) {
            luid->LowPart = p.luid;
            luid->HighPart = 0;
            return TRUE;
        }
    }
    return FailWith(ERROR_NO_SUCH_PRIVILEGE);
}

BOOL OpenProcessToken(HANDLE process, DWORD access, PHANDLE token)
{
    if (!OnNT()) return FailWith(ERROR_CALL_NOT_IMPLEMENTED);
    if (process != GetCurrentProcess() || !token) return FailWith(ERROR_INVALID_HANDLE);
    *token = kProcessToken;
    return TRUE;
}

BOOL AdjustTokenPrivileges(HANDLE token, BOOL disableAll, PTOKEN_PRIVILEGES newState, DWORD bufferLength,
                           PTOKEN_PRIVILEGES previousState, PDWORD returnLength)
{
    if (!OnNT()) return FailWith(ERROR_CALL_NOT_IMPLEMENTED);
    if (token != kProcessToken) return FailWith(ERROR_INVALID_HANDLE);
    if (!disableAll && !newState) return FailWith(ERROR_INVALID_PARAMETER);
    if (previousState != nullptr && returnLength != nullptr) *returnLength = 0;
    std::string line = "AdjustTokenPrivileges";
    if (disableAll) {
        line += " disable-all";
    } else {
        for (DWORD i = 0; i < newState->PrivilegeCount; ++i) {
            const LUID_AND_ATTRIBUTES& p = newState->Privileges[i];
            const char* name = "?";
            for (const KnownPrivilege& k : kPrivileges)
                if (k.luid == p.Luid.LowPart && p.Luid.HighPart == 0) name = k.name;
            line += std::string(" ") + name + ((p.Attributes & SE_PRIVILEGE_ENABLED) ? " enabled" : " disabled");
        }
    }
    try {
        TheMachine().Journal(line);
    } catch (const std::exception&) {
    }
    // Success leaves ERROR_SUCCESS behind: callers tell a partial grant
    // (ERROR_NOT_ALL_ASSIGNED) by the last error.
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
