// Text of resources is UTF-16; programs read it in the machine's code page.
// The conversion is a hook, so that the layer that knows the machine's code page
// (1252 or a double-byte one) can install its own; until then Windows-1252.
#pragma once

#include <string>
#include <string_view>

namespace platform::resources {

struct TextCodec {
    // UTF-16 to the code page; a character without a form there becomes '?'.
    std::string (*narrow)(std::u16string_view text) = nullptr;
    // The code page to UTF-16.
    std::u16string (*widen)(std::string_view text) = nullptr;
};

// Installs a codec; a null member keeps Windows-1252 for that direction.
void SetTextCodec(const TextCodec& codec);

std::string NarrowText(std::u16string_view text);
// The same, cut to at most maxBytes at a character boundary, so that a
// double-byte character is never split.
std::string NarrowTextWithin(std::u16string_view text, size_t maxBytes);
std::u16string WidenText(std::string_view text);

// The Windows-1252 forms, the default.
std::string NarrowCp1252(std::u16string_view text);
std::u16string WidenCp1252(std::string_view text);

}  // namespace platform::resources
