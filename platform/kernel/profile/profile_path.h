// Where a program's INI file name lives on the host.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::kernel::profile {

// The name of the file that the Profile functions use, in the Windows directory.
inline constexpr std::string_view kWinIni = "WIN.INI";

// The full Windows path of a profile file name: a bare file name is in the
// Windows directory; a name with a drive letter stands as it is; any other
// path is taken from the current directory (or its drive, for a path from the
// root) when the process runs inside a drive, else from the Windows directory.
std::string FullProfilePath(std::string_view fileName);

// The host file of a profile file name; empty when the path leaves the machine.
// With forWriting, also empty when the file's drive is read-only (a CD-ROM).
std::optional<std::filesystem::path> ResolveProfilePath(std::string_view fileName, bool forWriting = false);

}  // namespace platform::kernel::profile
