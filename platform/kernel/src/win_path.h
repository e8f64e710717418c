// Windows paths inside the kernel: full paths with a current directory per
// drive, and their resolution to host files with Win32 error codes.
#pragma once

#include <windef.h>

#include <machine/machine.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::kernel {

// The current machine; on failure the reason goes to standard error once and
// the MachineError propagates.
machine::Machine& TheMachine();

// The process's current directory ("C:\\APP", "C:\\") and each drive's.
std::string CurrentDirectory();
std::string CurrentDirectoryOf(char drive);
// Makes a full path the current directory of its drive and that drive current.
void SetCurrentDirectoryTo(const std::string& fullPath);

// A path made full as GetFullPathName makes it: a drive, backslashes, "." and
// ".." resolved (never above the root), relative paths taken from the current
// directory of their drive. A trailing backslash stays. Empty for a UNC path or
// an empty one. Text is scanned in the machine's code page, so a trail byte
// 0x5C is never a separator.
std::optional<std::string> FullPath(std::string_view path);

struct HostFile {
    std::string windows;          // the full Windows path
    std::filesystem::path host;
    const machine::Drive* drive;  // never null
};

// A Windows path to its host file. On failure sets the last error
// (ERROR_PATH_NOT_FOUND, ERROR_INVALID_NAME, ERROR_NOT_READY, ERROR_BAD_NETPATH,
// ERROR_ACCESS_DENIED for a path that leaves the drive) and returns nothing.
std::optional<HostFile> Resolve(LPCSTR path);

// The position of the last backslash of a full Windows path, by whole
// characters of the machine's code page (npos when there is none).
size_t LastSeparator(std::string_view fullPath);
// The last component of a full Windows path, and everything before it.
std::string_view FileNamePart(std::string_view fullPath);
std::string ParentOf(std::string_view fullPath);

// Win32 error for a failed host call; ENOENT becomes ERROR_PATH_NOT_FOUND when
// the file's folder is missing too.
DWORD ErrorFromErrno(int err, const std::filesystem::path& host = {});
// errno as the last error; always FALSE, for "return Fail(errno, host);".
BOOL Fail(int err, const std::filesystem::path& host = {});
BOOL FailWith(DWORD error);
// The letter of the drive that holds the host path, opened through the drive
// of openedLetter, when its table counts its free space from what it holds
// (such a drive can be full), else 0. Canonicalises the path only when
// another drive's folder lies inside the one it was opened through.
char LimitingDrive(const std::filesystem::path& host, char openedLetter);
// Whether a file on that drive may grow from size to newSize bytes.
bool RoomToGrow(char driveLetter, uint64_t size, uint64_t newSize);

// Copies text into a caller's buffer with the common Windows return rule: the
// length without the terminator when it fits, else the size needed with it.
DWORD CopyOut(std::string_view text, LPSTR buffer, DWORD size);

}  // namespace platform::kernel
