// OpenFile's parse of a file name (OF_PARSE): the fully qualified name, and
// whether MS-DOS would take it, without touching the file.
#include "win_path.h"

#include <winbase.h>

#include <cstring>

using namespace platform::kernel;

namespace {

// Characters no MS-DOS name may hold.
constexpr std::string_view kBadNameCharacters = "\"*+,/:;<=>?[]|";

// One component of a path: a name of at most eight characters and an
// extension of at most three (Windows 3.1), or any length below 256 on the
// systems with long names; never a bad character, a control character or,
// on MS-DOS, a blank.
bool ValidComponent(std::string_view part, bool shortNames)
{
    if (part.empty() || part == "." || part == "..") return part == "." || part == "..";
    for (unsigned char c : part)
        if (c < 0x20 || kBadNameCharacters.find(static_cast<char>(c)) != std::string_view::npos ||
            (shortNames && c == ' '))
            return false;
    if (!shortNames) return part.size() < 256;
    size_t dot = part.find('.');
    std::string_view base = part.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view() : part.substr(dot + 1);
    return !base.empty() && base.size() <= 8 && ext.size() <= 3 && ext.find('.') == std::string_view::npos;
}

}  // namespace

HFILE OpenFile(LPCSTR fileName, LPOFSTRUCT reOpenBuff, UINT style)
{
    if (!fileName || !reOpenBuff || !(style & OF_PARSE)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HFILE_ERROR;
    }
    std::memset(reOpenBuff, 0, sizeof *reOpenBuff);
    reOpenBuff->cBytes = static_cast<BYTE>(sizeof *reOpenBuff);
    std::optional<std::string> full;
    bool shortNames = false;
    try {
        full = FullPath(fileName);
        shortNames = TheMachine().Version() == platform::machine::WindowsVersion::Win31;
    } catch (const std::exception&) {
    }
    bool valid = full && full->size() < OFS_MAXPATHNAME && full->size() > 3;
    if (valid) {
        // After "X:\", components between backslashes; the drive must be a letter.
        std::string_view rest = std::string_view(*full).substr(3);
        valid = std::isalpha(static_cast<unsigned char>((*full)[0])) && !rest.empty() && rest.back() != '\\';
        while (valid && !rest.empty()) {
            size_t slash = rest.find('\\');
            valid = ValidComponent(rest.substr(0, slash), shortNames);
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        }
    }
    if (!valid) {
        reOpenBuff->nErrCode = ERROR_INVALID_NAME;
        SetLastError(ERROR_INVALID_NAME);
        return HFILE_ERROR;
    }
    std::strcpy(reOpenBuff->szPathName, full->c_str());
    try {
        const platform::machine::Drive* drive = TheMachine().FindDrive((*full)[0]);
        reOpenBuff->fFixedDisk = drive && drive->type != DRIVE_REMOVABLE;
    } catch (const std::exception&) {
    }
    return 0;
}
