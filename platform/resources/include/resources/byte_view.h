// The layer's format readers (the .res stream, version blocks, PE and ELF
// files) look at bytes through the base layer's bounded view.
#pragma once

#include <base/bytes.h>

#include <cstdint>

namespace platform::resources {

using ByteView = platform::base::ByteView;

inline constexpr uint64_t AlignUp4(uint64_t value) { return (value + 3) & ~uint64_t{3}; }

}  // namespace platform::resources
