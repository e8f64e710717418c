// Where a version resource comes from: a PE file (its resource directory), a
// .res stream, or an ELF program or library of ours (its ".tw_resources"
// section, which holds the module's .res stream).
#pragma once

#include <windef.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform::version {

// The version resource inside a PE image: the resource directory walked for type
// 16, name 1 (else the first name), language neutral, US English, else the first.
std::optional<std::span<const BYTE>> PeVersionResource(std::span<const BYTE> image);

// The version resource of a .res stream.
std::optional<std::span<const BYTE>> ResVersionResource(std::span<const BYTE> stream, bool allowTrailingZeros = false);

// The bytes of a named section of an ELF file (32 or 64-bit, little-endian).
std::optional<std::span<const BYTE>> ElfSection(std::span<const BYTE> image, std::string_view name);

// The version resource of a file image of any of the three kinds.
std::optional<std::span<const BYTE>> VersionResourceOf(std::span<const BYTE> image);

// Reads a host file and finds its version resource; nothing when the file
// cannot be read or carries none.
std::optional<std::vector<BYTE>> ReadVersionResource(const std::filesystem::path& file);

// How a file name given to the API becomes a host path: a name that begins
// with '/' is a host path (tests and tools name files so); any other is a
// Windows path of the machine, made full from the current directory of its
// drive. Nothing when it leaves the machine's drives or no machine can be read.
std::optional<std::filesystem::path> HostPathOf(std::string_view fileName);

}  // namespace platform::version
