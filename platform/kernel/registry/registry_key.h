// One key of a registry hive in memory: its name as created, its values and
// subkeys in the order they were added. Names match without regard to case.
#pragma once

#include <windef.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::kernel::registry {

struct RegistryValue {
    std::string name;  // empty: the key's default value
    DWORD type = 0;
    std::string data;  // the bytes as stored, a string's terminating NUL included
};

struct RegistryKey {
    std::string name;
    std::vector<RegistryValue> values;
    std::vector<std::unique_ptr<RegistryKey>> subkeys;

    RegistryKey* Subkey(std::string_view child);
    const RegistryKey* Subkey(std::string_view child) const;
    // The subkey, made when missing; *created says which.
    RegistryKey& AddSubkey(std::string_view child, bool* created = nullptr);
    bool RemoveSubkey(std::string_view child);
    const RegistryValue* Value(std::string_view valueName) const;
    void SetValue(RegistryValue value);
    bool RemoveValue(std::string_view valueName);

    RegistryKey* Walk(const std::vector<std::string>& path);
    const RegistryKey* Walk(const std::vector<std::string>& path) const;
};

// A key path split at backslashes; empty components (doubled or trailing
// separators) are dropped.
std::vector<std::string> SplitKeyPath(std::string_view path);

}  // namespace platform::kernel::registry
