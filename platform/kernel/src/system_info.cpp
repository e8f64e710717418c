// The Windows version and the environment the machine gives its programs.
#include "win_path.h"

#include <winbase.h>

#include <cstdlib>
#include <cstring>

using namespace platform::kernel;

DWORD GetVersion() {
    try {
        platform::machine::Machine& m = TheMachine();
        DWORD version = m.MajorVersion() | (m.MinorVersion() << 8);
        // The high bit marks the non-NT platforms, which report no build number there.
        if (m.IsNT()) return version | ((m.BuildNumber() & 0x7FFF) << 16);
        return version | 0x80000000u;
    } catch (const std::exception&) {
        return 0x80000004u;
    }
}

BOOL GetVersionEx(LPOSVERSIONINFO info) {
    if (!info || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFO)) return FailWith(ERROR_INSUFFICIENT_BUFFER);
    platform::machine::Machine* m;
    try {
        m = &TheMachine();
    } catch (const std::exception&) {
        return FailWith(ERROR_GEN_FAILURE);
    }
    info->dwMajorVersion = m->MajorVersion();
    info->dwMinorVersion = m->MinorVersion();
    info->dwBuildNumber = m->IsNT() ? m->BuildNumber() : (m->MajorVersion() << 24 | m->MinorVersion() << 16 | m->BuildNumber());
    info->dwPlatformId = m->IsNT() ? VER_PLATFORM_WIN32_NT
                       : m->Version() == platform::machine::WindowsVersion::Win31 ? VER_PLATFORM_WIN32s
                                                                                : VER_PLATFORM_WIN32_WINDOWS;
    std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
    return TRUE;
}

DWORD GetEnvironmentVariable(LPCSTR name, LPSTR buffer, DWORD size) {
    if (!name) return FailWith(ERROR_INVALID_PARAMETER);
    try {
        platform::machine::Machine& m = TheMachine();
        for (auto& [key, value] : m.Environment()) {
            if (::strcasecmp(key.c_str(), name) == 0) return CopyOut(value, buffer, size);
        }
        // Beyond the machine's own variables, the host's show through in the
        // machine's code page.
        if (const char* host = std::getenv(name)) {
            if (auto text = m.Text().FromUtf8(host)) return CopyOut(*text, buffer, size);
        }
    } catch (const std::exception&) {
    }
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
}
