// The buffer GetFileVersionInfo fills and VerQueryValue reads.
//
// It holds the version resource as the file has it (its root block's length,
// R bytes), then, from the next 4-byte boundary A, a 4-byte mark and a
// conversion area of A + 4 bytes. VerQueryValue converts a UTF-16 string value
// into the machine's code page in that area, at the string's own offset: a
// string of n UTF-16 units takes 2n bytes in the resource and its code-page form
// never more, so conversions never overlap and live as long as the buffer.
#pragma once

#include <windef.h>

#include <optional>
#include <span>
#include <vector>

namespace platform::version {

inline constexpr BYTE kConversionAreaMark[4] = {'T', 'W', 'V', 'A'};

// The buffer for a version resource, cut to its root block's length; nothing
// when the root is damaged or claims more bytes than there are.
std::optional<std::vector<BYTE>> MakeVersionBuffer(std::span<const BYTE> resource);

}  // namespace platform::version
