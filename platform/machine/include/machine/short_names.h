// The 8.3 aliases of long names, made as Windows makes them (first six usable
// characters, "~N", the first three of the extension, all upper case) and
// remembered per folder, so that an alias stays the same while its file lives
// and never depends on the order in which names were asked for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::machine {

// True when name (Unicode) is already a valid 8.3 name and needs no alias.
bool IsShortName(std::u32string_view name);

// The alias of the entry `name` (host UTF-8) in host folder `dir`. A valid
// 8.3 name is its own alias: in upper case on the FAT of Windows 95 and 3.1,
// as given on NT. A new alias is stored with the folder.
std::string ShortNameOf(const std::filesystem::path& dir, const std::string& name);

// The entry of host folder `dir` whose stored alias is `alias` (compared
// without regard to case), as its host UTF-8 name.
std::optional<std::string> LongNameOf(const std::filesystem::path& dir, std::u32string_view alias);

}  // namespace platform::machine
