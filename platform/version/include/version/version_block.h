// The tree of a version resource (VS_VERSIONINFO): blocks of wLength,
// wValueLength, wType, a UTF-16 key, a value and child blocks, each 4-byte aligned.
#pragma once

#include <windef.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::version {

struct VersionBlock {
    std::u16string key;
    bool text = false;             // wType 1: the value is UTF-16 text
    size_t valueOffset = 0;        // from the start of the resource
    std::span<const BYTE> value;   // the value's bytes, cut to the block
    std::vector<VersionBlock> children;
};

// Reads the whole tree; nothing when the root is damaged or is no
// "VS_VERSION_INFO" block. A damaged child ends its parent's list of children.
std::optional<VersionBlock> ParseVersionResource(std::span<const BYTE> resource);

// The root's length as its header gives it (0 when it cannot be read).
size_t DeclaredLength(std::span<const BYTE> resource);

// The block at a path such as "\\StringFileInfo\\040904E4\\FileVersion"; keys
// compare without regard to case; "\\" is the root.
const VersionBlock* FindBlock(const VersionBlock& root, std::u16string_view path);

// The text of a text value up to its terminator.
std::u16string TextOf(const VersionBlock& block);

}  // namespace platform::version
