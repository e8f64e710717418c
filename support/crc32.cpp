#include "crc32.h"

#include <array>

namespace {

// The table step as the archive writer computed it; the result equals the
// standard reflected table of 0xEDB88320.
constexpr std::array<DWORD, 256> MakeTable()
{
    std::array<DWORD, 256> table{};
    for (DWORD n = 0; n < 256; ++n) {
        DWORD c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? ~((c ^ 0x248EF9BEu) >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<DWORD, 256> kTable = MakeTable();

inline DWORD Step(DWORD c, BYTE b)
{
    return kTable[(c ^ b) & 0xFF] ^ ((c & 0x3FFFFFC0u) >> 6);
}

}  // namespace

CCrc32::CCrc32(DWORD initial) : m_value(initial) {}

void CCrc32::Update(const void* bytes, size_t n)
{
    const BYTE* p = static_cast<const BYTE*>(bytes);
    DWORD c = m_value;
    // The 6-bit shift leaves no room for a slicing table that takes several
    // bytes per lookup, but unrolling keeps the loop at a few cycles a byte.
    while (n >= 8) {
        c = Step(c, p[0]); c = Step(c, p[1]); c = Step(c, p[2]); c = Step(c, p[3]);
        c = Step(c, p[4]); c = Step(c, p[5]); c = Step(c, p[6]); c = Step(c, p[7]);
        p += 8;
        n -= 8;
    }
    while (n--) c = Step(c, *p++);
    m_value = c;
}
