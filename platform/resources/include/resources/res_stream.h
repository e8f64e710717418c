// The .res stream that windres writes: a sequence of entries, each a header
// (sizes, type, name, language) and its data, every entry 4-byte aligned.
#pragma once

#include <windef.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::resources {

// A resource type or name: a 16-bit id or a string. Strings compare without
// regard to case, as Windows compares resource names.
class ResId {
public:
    ResId() = default;
    explicit ResId(WORD id) : id_(id) {}
    explicit ResId(std::u16string name);

    // The MAKEINTRESOURCE-aware form the API takes: an integer resource, "#123"
    // meaning id 123, or a name in the machine's code page.
    static ResId FromApi(LPCSTR value);

    bool IsId() const { return name_.empty(); }
    WORD Id() const { return id_; }
    const std::u16string& Name() const { return name_; }  // upper case

    bool operator==(const ResId& other) const { return id_ == other.id_ && name_ == other.name_; }
    // Ids sort before names, as a resource directory orders them.
    bool operator<(const ResId& other) const;

private:
    WORD id_ = 0;
    std::u16string name_;  // folded to upper case; empty for an id
};

struct ResEntry {
    ResId type;
    ResId name;
    WORD language = 0;
    WORD memoryFlags = 0;
    std::span<const BYTE> data;  // into the stream
};

struct ResParseOptions {
    // Zero bytes after the last entry are padding (a section of a linked file
    // may be longer than the stream it holds), not damage.
    bool allowTrailingZeros = false;
};

struct ResParseResult {
    std::vector<ResEntry> entries;  // in stream order, without the empty marker entries
    std::string error;              // empty when the whole stream was read
    bool Ok() const { return error.empty(); }
};

// Reads every entry of the stream. Damaged input (sizes past the end, names
// without their terminator, misaligned headers) stops the reading with an error.
ResParseResult ParseResStream(std::span<const BYTE> stream, const ResParseOptions& options = {});

// String index (0..15) of a string-table block: the block holds 16 counted
// UTF-16 strings. Empty when the string is empty or the block is cut short.
std::u16string StringOfBlock(std::span<const BYTE> block, UINT index);

// Picks one of the entries of one type and name. Without a language (0) the
// order is Windows' default search: neutral, the process default (0x0400), US
// English (the machine's user language), English of any kind, then the first
// entry. With a language: that language, the same primary language, neutral;
// otherwise none.
const ResEntry* SelectLanguage(std::span<const ResEntry* const> candidates, WORD language);

}  // namespace platform::resources
