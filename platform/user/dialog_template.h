// Dialog templates as the resource compiler writes them (DIALOG and DIALOGEX),
// read byte by byte. Texts come out in the machine's code page.
#pragma once

#include <windef.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform::user {

// A class, menu or text that is either a name or an ordinal (0xFFFF, id).
struct NameOrOrdinal {
    std::string name;
    WORD ordinal = 0;
    bool isOrdinal = false;
    bool empty() const { return !isOrdinal && name.empty(); }
};

struct DialogItemTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    NameOrOrdinal windowClass;  // ordinals 0x80..0x85 name the standard controls
    NameOrOrdinal text;
    std::vector<BYTE> creationData;
};

struct DialogTemplate {
    bool extended = false;
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;
    std::string caption;
    bool hasFont = false;
    WORD pointSize = 0;
    WORD weight = 0;
    bool italic = false;
    BYTE charset = 0;
    std::string faceName;
    std::vector<DialogItemTemplate> items;
};

// Empty when the bytes are not a whole template.
std::optional<DialogTemplate> ParseDialogTemplate(const BYTE* data, size_t size);

// The class name of a standard-control ordinal ("Button" for 0x80), or "".
const char* StandardClassName(WORD ordinal);

// UTF-16 to the Windows-1252 code page; characters outside it become '?'.
std::string FromUtf16(const std::u16string& text);

}  // namespace platform::user
