// Whole-file reads and locked, atomic rewrites of small text files that several
// of the layer's processes share (INI files, the registry hives). Readers never
// lock: a rewrite goes to a temporary file that is renamed over the old one, so
// a reader sees either the old text or the new, never half of each.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform::kernel {

// The text of a file; empty when it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Identifies one version of a file, so that a cached copy can tell when another
// process has replaced it. Every rewrite renames a new inode into place.
struct FileStamp {
    bool exists = false;
    unsigned long long inode = 0, size = 0;
    long long mtimeNs = 0, ctimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::filesystem::path& file);

enum class Durability { Rename, Fsync };

// Called with the file and its finished replacement just before the rename, so
// that what the layer keeps with a file (its Windows attributes) can move to
// the new inode.
using ReplaceHook = std::function<void(const std::filesystem::path& file, const std::filesystem::path& replacement)>;

// Holds an exclusive lock on the file's directory (shared by every process of
// the layer), hands the current text (empty when missing) to edit, and when edit
// returns a text writes it to a temporary file in the same directory and renames
// it over the file. With Durability::Fsync the data and the directory are synced
// first. False when the lock, the write or the rename fails; the file is then
// unchanged. The stamp of the written file is stored in *written when given.
bool EditFileLocked(const std::filesystem::path& file,
                    const std::function<std::optional<std::string>(const std::optional<std::string>&)>& edit,
                    Durability durability, FileStamp* written = nullptr, const ReplaceHook& beforeRename = {});

}  // namespace platform::kernel
