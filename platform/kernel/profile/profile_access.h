// The private-profile functions on a host file: the same arguments, buffer rules
// and results as the public functions, which only turn a Windows file name into
// the host file and call these. Tools use them directly for host files.
#pragma once

#include "locked_file.h"

#include <windef.h>

#include <filesystem>

namespace platform::kernel::profile {

DWORD GetString(const std::filesystem::path& file, LPCSTR section, LPCSTR key, LPCSTR defaultText,
                LPSTR buffer, DWORD size);
UINT GetInt(const std::filesystem::path& file, LPCSTR section, LPCSTR key, INT defaultValue);
DWORD GetSection(const std::filesystem::path& file, LPCSTR section, LPSTR buffer, DWORD size);
DWORD GetSectionNames(const std::filesystem::path& file, LPSTR buffer, DWORD size);
BOOL WriteString(const std::filesystem::path& file, LPCSTR section, LPCSTR key, LPCSTR value);
BOOL WriteSection(const std::filesystem::path& file, LPCSTR section, LPCSTR entries);

}  // namespace platform::kernel::profile
