// The names of host folders, folded for lookups without regard to case. A
// folder is listed once; its listing is kept true from the kernel's change
// notices (inotify), so that a change by any process, through the layer or
// not, shows at the next lookup, and a folder of n names costs one listing
// rather than one per name looked up. Where notices are not to be had the
// folder is listed on every lookup.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::machine {

// The entry of host folder dir whose name equals name without regard to case:
// of several (a host folder may hold names that differ only in case), the
// first in byte order. Nothing when there is none or dir cannot be listed.
std::optional<std::string> FindFolded(const std::filesystem::path& dir, std::u32string_view name);

// Every entry of dir whose name equals name without regard to case, in byte
// order; nothing when dir cannot be listed.
std::vector<std::string> FindAllFolded(const std::filesystem::path& dir, std::u32string_view name);

}  // namespace platform::machine
