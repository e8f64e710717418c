// Small named values kept with a host file or folder (its Windows attributes,
// a folder's 8.3 aliases): user extended attributes where the file system has
// them, else a sidecar store in the machine folder keyed by device and inode,
// so that either way the values follow the file through renames.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::machine::metadata {

std::optional<std::string> Get(const std::filesystem::path& file, std::string_view name);
bool Set(const std::filesystem::path& file, std::string_view name, std::string_view value);
void Remove(const std::filesystem::path& file, std::string_view name);
// Drops whatever the sidecar store holds for a file about to be deleted, so that
// a new file that reuses its inode starts clean.
void Forget(const std::filesystem::path& file);

// Keeps every value in the sidecar store, as on a file system without user
// extended attributes (tests of that road use it).
void UseSidecarOnly(bool on);

}  // namespace platform::machine::metadata
