// The REGEDIT4 text form of registry keys: the header line "REGEDIT4", then
// each key as a "[full name]" line followed by its values: "name"="text" (or
// @= for the default value), dword:0000000a, hex:01,02 for binary data and
// hex(N):... for every other type, with \\ and \" escaped in quoted texts and
// long hex lists continued on the next line after a backslash.
#pragma once

#include "registry_key.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::kernel::registry {

inline constexpr std::string_view kRegedit4Header = "REGEDIT4";

struct Regedit4Key {
    std::string name;  // the full name, root key first
    std::vector<RegistryValue> values;
};

// Every key of the text in order. Lines that are not understood are skipped, so
// that a damaged file loses only what is damaged; deletion forms ("[-KEY]",
// "name"=-) name nothing to keep and are skipped too.
std::vector<Regedit4Key> ParseRegedit4(std::string_view text);

// Appends the key under fullName and all its subkeys below it. With includeSelf
// false the key's own header is left out unless it has values (a hive's root).
void FormatRegedit4(const RegistryKey& key, const std::string& fullName, bool includeSelf, std::string& out);

}  // namespace platform::kernel::registry
