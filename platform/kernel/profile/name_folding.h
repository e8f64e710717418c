// How the profile functions and the registry compare section, key and value
// names: letters without regard to case, by the rules of the machine's code
// page, and never folding the second byte of a double-byte character (which
// may look like an ASCII letter).
#pragma once

#include <array>
#include <string_view>

namespace platform::kernel {

struct NameFolding {
    std::array<unsigned char, 256> upper{};  // each single byte's upper-case byte
    std::array<bool, 256> lead{};            // bytes that lead a double-byte character
    static NameFolding Ascii();
};

// Makes the rules of a code page the ones SameName uses; ASCII rules until then.
void UseNameFolding(const NameFolding& folding);

bool SameName(std::string_view a, std::string_view b);

}  // namespace platform::kernel
