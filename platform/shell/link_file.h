// A shortcut file's contents and their binary form: the 76-byte header, a
// LinkInfo naming the target by its local path, and the string data, all in
// the machine's ANSI code page (no Unicode flag).
#pragma once

#include <windef.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::shell {

struct LinkFile {
    std::string target;  // a Windows path, "C:\\DIR\\FILE.EXE"
    std::string description;
    std::string relativePath;
    std::string workingDirectory;
    std::string arguments;
    std::string iconLocation;
    int32_t iconIndex = 0;
    uint32_t showCommand = 1;  // SW_SHOWNORMAL
    uint16_t hotkey = 0;
    uint32_t fileAttributes = 0;  // the target's, when it was found
    uint32_t fileSize = 0;

    std::vector<uint8_t> Encode() const;
    // Empty when the bytes are not a shortcut file; reads what Encode writes
    // and skips an item-id list and extra data written by others.
    static std::optional<LinkFile> Decode(const std::vector<uint8_t>& bytes);
};

}  // namespace platform::shell
