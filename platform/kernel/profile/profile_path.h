// Where a program's INI file name lives on the host.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::kernel::profile {

// The name of the file that the Profile functions use, in the Windows directory.
inline constexpr std::string_view kWinIni = "WIN.INI";

// A bare file name is in the Windows directory; a name with a drive letter is
// that machine path; any other path is taken from the current directory (or
// its drive, for a path from the root) when the process runs inside a drive,
// else from the Windows directory. Empty when the path leaves the machine.
std::optional<std::filesystem::path> ResolveProfilePath(std::string_view fileName);

}  // namespace platform::kernel::profile
