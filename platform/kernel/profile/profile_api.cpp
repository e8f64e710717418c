// The public private-profile functions: each finds the host file and hands the
// work to profile_access.
#include <winprofile.h>

#include "machine_name_folding.h"
#include "profile_access.h"
#include "profile_path.h"

#include <winbase.h>

#include <machine/machine.h>
#include <machine/metadata.h>

#include <cstdlib>

#include <string>

namespace platform::kernel::profile {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The directory that relative paths start from, as a Windows path.
std::string CurrentDirectory(const machine::Machine& m)
{
    std::error_code ec;
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (!ec)
        if (std::optional<std::string> windows = m.ToWindows(cwd)) return *windows;
    return m.WindowsDirectory();
}

}  // namespace

std::string FullProfilePath(std::string_view fileName)
{
    const machine::Machine& m = machine::Machine::Current();
    if (fileName.size() >= 2 && fileName[1] == ':') return std::string(fileName);
    bool hasDirectory = false;
    for (char c : fileName) hasDirectory = hasDirectory || IsSeparator(c);
    if (!hasDirectory) return m.WindowsDirectory() + "\\" + std::string(fileName);
    std::string base = CurrentDirectory(m);
    if (IsSeparator(fileName.front())) return base.substr(0, 2) + std::string(fileName);
    return base + "\\" + std::string(fileName);
}

std::optional<std::filesystem::path> ResolveProfilePath(std::string_view fileName, bool forWriting)
{
    if (fileName.empty()) return std::nullopt;
    const machine::Machine& m = machine::Machine::Current();
    UseMachineNameFolding(m);
    std::string full = FullProfilePath(fileName);
    if (forWriting) {
        const machine::Drive* drive = m.FindDrive(full[0]);
        if (!drive || drive->readOnly) return std::nullopt;
    }
    return m.ToHost(full);
}

}  // namespace platform::kernel::profile

namespace profile = platform::kernel::profile;

namespace {

// The host file, or the empty path when the name leaves the machine; reading
// an empty path finds nothing and writing it fails, as for a missing directory.
std::filesystem::path HostFile(LPCSTR fileName, bool forWriting = false)
{
    return profile::ResolveProfilePath(fileName ? fileName : "", forWriting).value_or(std::filesystem::path());
}

const char* const kWinIniName = profile::kWinIni.data();

// The name under which the kernel keeps a file's Windows attributes.
constexpr std::string_view kAttributes = "attributes";

bool IsReadOnly(const std::filesystem::path& file)
{
    std::optional<std::string> stored = platform::machine::metadata::Get(file, kAttributes);
    return stored && (std::strtoul(stored->c_str(), nullptr, 16) & FILE_ATTRIBUTE_READONLY);
}


}  // namespace

DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                              DWORD nSize, LPCSTR lpFileName)
{
    return profile::GetString(HostFile(lpFileName), lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize);
}

UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName)
{
    return profile::GetInt(HostFile(lpFileName), lpAppName, lpKeyName, nDefault);
}

DWORD GetPrivateProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName)
{
    return profile::GetSection(HostFile(lpFileName), lpAppName, lpReturnedString, nSize);
}

BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName)
{
    std::filesystem::path file = HostFile(lpFileName, true);
    // A read-only file is not written, as Windows refuses to.
    if (file.empty() || IsReadOnly(file)) return FALSE;
    return profile::WriteString(file, lpAppName, lpKeyName, lpString);
}

DWORD GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString, DWORD nSize)
{
    return GetPrivateProfileString(lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize, kWinIniName);
}

UINT GetProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault)
{
    return GetPrivateProfileInt(lpAppName, lpKeyName, nDefault, kWinIniName);
}

BOOL WriteProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString)
{
    return WritePrivateProfileString(lpAppName, lpKeyName, lpString, kWinIniName);
}
