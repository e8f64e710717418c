// Text of resources is UTF-16; programs read it in the machine's code page
// (1252 when no machine can be read), through the kernel's conversions.
#pragma once

#include <string>
#include <string_view>

namespace platform::resources {

// UTF-16 to the machine's code page; a character without a form there becomes '?'.
std::string NarrowText(std::u16string_view text);
// The same, cut to at most maxBytes at a character boundary, so that a
// double-byte character is never split.
std::string NarrowTextWithin(std::u16string_view text, size_t maxBytes);
// The machine's code page to UTF-16.
std::u16string WidenText(std::string_view text);

}  // namespace platform::resources
