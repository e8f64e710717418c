// Whole-file reads and locked rewrites of small text files that several of the
// layer's processes share (INI files, the registry hives). Every writer holds
// an exclusive lock on the file's directory. The hives' readers never lock: a
// rewrite of a hive goes to a temporary file that is renamed over the old one,
// so a reader sees either the old text or the new, never half of each. The INI
// files are rewritten where they stand, as Windows rewrites them, and their
// readers hold the directory's lock shared while they read: no new inode a
// write, which on a host disk costs more than the write itself when a setup
// writes its log line after line.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform::kernel {

// The text of a file; empty when it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);
// The same, read under the directory's lock held shared, for the files that
// are rewritten in place.
std::optional<std::string> ReadWholeFileShared(const std::filesystem::path& file);

// Identifies one version of a file, so that a cached copy can tell when another
// process has replaced it. Every rewrite renames a new inode into place.
struct FileStamp {
    bool exists = false;
    unsigned long long inode = 0, size = 0;
    long long mtimeNs = 0, ctimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::filesystem::path& file);

// Rename: a new inode renamed over the file; Fsync: the same, synced first;
// InPlace: the file rewritten and cut to its new length where it stands (its
// readers use ReadWholeFileShared).
enum class Durability { Rename, Fsync, InPlace };

// Holds an exclusive lock on the file's directory (shared by every process of
// the layer), hands the current text (empty when missing) to edit, and when edit
// returns a text writes it to a temporary file in the same directory and renames
// it over the file. With Durability::Fsync the data and the directory are synced
// first. False when the lock, the write or the rename fails; the file is then
// unchanged (InPlace: a failed write may leave it cut short). The stamp of the
// written file is stored in *written when given.
bool EditFileLocked(const std::filesystem::path& file,
                    const std::function<std::optional<std::string>(const std::optional<std::string>&)>& edit,
                    Durability durability, FileStamp* written = nullptr);

}  // namespace platform::kernel
