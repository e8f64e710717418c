// The Windows attributes of host files (read-only, hidden, system, archive,
// temporary), kept with each file through the machine's metadata store.
#pragma once

#include <windef.h>

#include <sys/types.h>

#include <filesystem>

namespace platform::kernel {

struct HostFile;

// The attributes as GetFileAttributes reports them; INVALID_FILE_ATTRIBUTES
// (with the last error set) when the file does not exist. A file on a
// read-only drive is read-only; a file that never had attributes set is
// ARCHIVE, as a new file on Windows is. A file without any write permission
// on the host is read-only.
DWORD AttributesOf(const HostFile& file);
// The same for a file whose mode the caller has just read.
DWORD AttributesOf(const HostFile& file, mode_t mode);
bool StoreAttributes(const std::filesystem::path& host, DWORD attributes);

}  // namespace platform::kernel
