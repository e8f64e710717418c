#include "attributes.h"

#include "win_path.h"

#include <winbase.h>

#include <machine/metadata.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace platform::kernel {
namespace {

constexpr DWORD kStored = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                          FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY;

}  // namespace

DWORD AttributesOf(const HostFile& file) {
    struct stat st {};
    if (::stat(file.host.c_str(), &st) != 0) {
        SetLastError(ErrorFromErrno(errno, file.host));
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(file, st.st_mode);
}

DWORD AttributesOf(const HostFile& file, mode_t mode) {
    bool dir = S_ISDIR(mode);
    DWORD attributes = dir ? 0 : FILE_ATTRIBUTE_ARCHIVE;
    if (auto stored = machine::metadata::Get(file.host, "attributes")) {
        attributes = static_cast<DWORD>(std::strtoul(stored->c_str(), nullptr, 16)) & kStored;
    }
    // A file the host will not let us write is read-only to Windows too.
    if (file.drive->readOnly || (!dir && (mode & 0222) == 0)) attributes |= FILE_ATTRIBUTE_READONLY;
    if (dir) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
    return attributes;
}

bool StoreAttributes(const std::filesystem::path& host, DWORD attributes) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(attributes & kStored));
    return machine::metadata::Set(host, "attributes", text);
}

}  // namespace platform::kernel
