// The public registry functions: each finds the registry of the current
// machine and hands the call to it.
#include <winreg.h>

#include "machine_name_folding.h"
#include "registry.h"
#include "registry_errors.h"

#include <machine/machine.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace platform::kernel::registry {

// The registry of the machine in use, made again when a program (a test, a
// tool) switches machines. It is never destroyed: static objects of programs
// (an application object closing its keys) still call in while the process
// exits.
Registry& Current()
{
    struct State {
        std::mutex mutex;
        std::unique_ptr<Registry> registry;
        std::filesystem::path root;
    };
    static State* state = new State();
    std::lock_guard lock(state->mutex);
    const machine::Machine& m = machine::Machine::Current();
    UseMachineNameFolding(m);
    if (!state->registry || m.Root() != state->root) {
        state->registry = std::make_unique<Registry>(
            RegistryFiles{m.RegistryFile("system"), m.RegistryFile("user"), m.IsNT(),
                          m.Version() == machine::WindowsVersion::Win31});
        state->root = m.Root();
    }
    return *state->registry;
}

}  // namespace platform::kernel::registry

using platform::kernel::registry::Current;

LONG RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR, DWORD, REGSAM samDesired, LPSECURITY_ATTRIBUTES,
                    PHKEY phkResult, LPDWORD lpdwDisposition)
{
    return Current().CreateKey(hKey, lpSubKey, samDesired, phkResult, lpdwDisposition);
}

LONG RegCreateKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult)
{
    return Current().CreateKey(hKey, lpSubKey, KEY_ALL_ACCESS, phkResult, nullptr);
}

LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult)
{
    return Current().OpenKey(hKey, lpSubKey, samDesired, phkResult);
}

LONG RegOpenKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult)
{
    return Current().OpenKey(hKey, lpSubKey, KEY_ALL_ACCESS, phkResult);
}

LONG RegCloseKey(HKEY hKey) { return Current().CloseKey(hKey); }

LONG RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData)
{
    return Current().SetValue(hKey, lpValueName, dwType, lpData, cbData);
}

LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    return Current().QueryValue(hKey, lpValueName, lpType, lpData, lpcbData);
}

LONG RegDeleteValue(HKEY hKey, LPCSTR lpValueName) { return Current().DeleteValue(hKey, lpValueName); }

LONG RegDeleteKey(HKEY hKey, LPCSTR lpSubKey) { return Current().DeleteKey(hKey, lpSubKey); }

LONG RegQueryInfoKey(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD, LPDWORD lpcSubKeys,
                     LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                     LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                     PFILETIME lpftLastWriteTime)
{
    LONG error = Current().QueryInfoKey(hKey, lpcSubKeys, lpcbMaxSubKeyLen, lpcValues, lpcbMaxValueNameLen,
                                        lpcbMaxValueLen);
    if (error != ERROR_SUCCESS) return error;
    if (lpClass && lpcchClass && *lpcchClass > 0) lpClass[0] = '\0';
    if (lpcchClass) *lpcchClass = 0;
    if (lpcbMaxClassLen) *lpcbMaxClassLen = 0;
    if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
    if (lpftLastWriteTime) *lpftLastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
}

LONG RegSetValue(HKEY hKey, LPCSTR lpSubKey, DWORD dwType, LPCSTR lpData, DWORD)
{
    if (dwType != REG_SZ || !lpData) return ERROR_INVALID_PARAMETER;
    HKEY key = nullptr;
    if (LONG error = RegCreateKey(hKey, lpSubKey, &key)) return error;
    // The text decides the size; the size argument is not looked at.
    LONG error = RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpData),
                               static_cast<DWORD>(std::strlen(lpData) + 1));
    RegCloseKey(key);
    return error;
}

LONG RegQueryValue(HKEY hKey, LPCSTR lpSubKey, LPSTR lpValue, PLONG lpcbValue)
{
    HKEY key = nullptr;
    if (LONG error = RegOpenKey(hKey, lpSubKey, &key)) return error;
    DWORD type = 0;
    DWORD size = lpcbValue ? static_cast<DWORD>(*lpcbValue) : 0;
    LONG error = RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(lpValue), lpValue || lpcbValue ? &size : nullptr);
    RegCloseKey(key);
    if (error == ERROR_FILE_NOT_FOUND) {
        // A key without a default value reads as the empty text.
        error = ERROR_SUCCESS;
        size = 1;
        if (lpValue) {
            if (!lpcbValue || *lpcbValue < 1) error = ERROR_MORE_DATA;
            else lpValue[0] = '\0';
        }
    }
    if (lpcbValue) *lpcbValue = static_cast<LONG>(size);
    return error;
}
