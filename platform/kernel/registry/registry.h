// The registry of one machine: its two hives, the predefined keys mapped onto
// them as Windows maps them, and the open key handles of this process. Every
// operation has the arguments and results of the Win32 function of that name.
#pragma once

#include "hive.h"

#include <winreg.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::kernel::registry {

// The user that HKEY_CURRENT_USER stands for under HKEY_USERS on Windows NT;
// Windows 95 without user profiles maps it to .Default.
inline constexpr std::string_view kNtUserKey = "S-1-5-21-1000";
inline constexpr std::string_view kDefaultUserKey = ".Default";

struct RegistryFiles {
    std::filesystem::path system;  // HKEY_LOCAL_MACHINE
    std::filesystem::path user;    // HKEY_USERS
    bool windowsNT = false;        // RegDeleteKey and access rights follow NT
    // Windows 3.1's registration database: HKEY_CLASSES_ROOT alone, and in it
    // only the default (unnamed) text value of each key.
    bool classesOnly = false;
};

class Registry {
public:
    explicit Registry(const RegistryFiles& files);

    LONG CreateKey(HKEY key, LPCSTR subKey, REGSAM access, PHKEY result, LPDWORD disposition);
    LONG OpenKey(HKEY key, LPCSTR subKey, REGSAM access, PHKEY result);
    LONG CloseKey(HKEY key);
    LONG SetValue(HKEY key, LPCSTR valueName, DWORD type, const BYTE* data, DWORD size);
    LONG QueryValue(HKEY key, LPCSTR valueName, LPDWORD type, LPBYTE data, LPDWORD size);
    LONG DeleteValue(HKEY key, LPCSTR valueName);
    LONG DeleteKey(HKEY key, LPCSTR subKey);
    LONG EnumKey(HKEY key, DWORD index, LPSTR name, LPDWORD nameChars);
    LONG EnumValue(HKEY key, DWORD index, LPSTR name, LPDWORD nameChars, LPDWORD type, LPBYTE data,
                   LPDWORD size);
    LONG QueryInfoKey(HKEY key, LPDWORD subKeys, LPDWORD maxSubKeyLen, LPDWORD values, LPDWORD maxValueNameLen,
                      LPDWORD maxValueLen);

    // REGEDIT4 text of one key (a full name such as
    // "HKEY_CURRENT_USER\Software\X") and its subkeys; empty when it does not exist.
    std::optional<std::string> Export(std::string_view fullName);
    // REGEDIT4 text of both hives.
    std::string ExportAll();

private:
    struct Location {
        Hive* hive = nullptr;
        std::vector<std::string> path;  // from the hive's root
        REGSAM access = KEY_ALL_ACCESS;
        bool predefined = false;        // its key is made on demand
    };
    std::optional<Location> Resolve(HKEY key);
    std::optional<Location> ResolveRoot(std::string_view rootName, std::string* canonical);
    bool Allowed(const Location& at, REGSAM right) const;
    HKEY NewHandle(Location at, REGSAM access);
    // The key of a handle for reading, its right checked; nullptr with *error
    // set when there is none. A predefined key not made yet reads as empty.
    const RegistryKey* ReadKey(HKEY key, REGSAM right, LONG* error);

    bool nt_;
    bool classesOnly_;
    Hive system_, user_;
    std::string userKey_;
    std::unordered_map<uintptr_t, Location> handles_;
    uintptr_t nextHandle_ = 0x1000;
    std::mutex mutex_;
};

// The registry of the current machine, which the public functions use.
Registry& Current();

}  // namespace platform::kernel::registry
