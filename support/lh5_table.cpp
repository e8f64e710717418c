#include "lh5_table.h"

#include "xexception.h"

#include <algorithm>
#include <cstdint>

namespace {

[[noreturn]] void ThrowCorrupt()
{
    throw new CMultiFileException(CMultiFileException::corruptTable);
}

}  // namespace

void CLh5Table::Fill(UINT symbol, int tableBits)
{
    m_tableBits = tableBits;
    std::fill(m_lookup, m_lookup + (1u << tableBits), Leaf(symbol, 0));
}

WORD CLh5Table::Walk(WORD e, uint64_t bits) const
{
    uint64_t mask = uint64_t(1) << (63 - m_tableBits);
    while (e & kNode) {
        if (mask == 0) ThrowCorrupt();
        UINT node = e & ~kNode;
        e = (bits & mask) ? m_right[node] : m_left[node];
        mask >>= 1;
    }
    return e;
}

void CLh5Table::Build(int count, const BYTE* lengths, int tableBits)
{
    using lh5::kMaxCodeLength;
    m_tableBits = tableBits;
    const UINT tableSize = 1u << tableBits;
    if (count > lh5::kLiteralCodes) ThrowCorrupt();
    uint32_t counts[kMaxCodeLength + 1] = {};
    for (int s = 0; s < count; ++s) {
        if (lengths[s] > kMaxCodeLength) ThrowCorrupt();
        ++counts[lengths[s]];
    }
    // Summed in 32 bits: in 16 an over-full code can wrap to look complete
    // and the fill below would run past the table.
    uint32_t start[kMaxCodeLength + 2] = {};
    for (int i = 1; i <= kMaxCodeLength; ++i) start[i + 1] = start[i] + (counts[i] << (kMaxCodeLength - i));
    if (start[kMaxCodeLength + 1] != (1u << kMaxCodeLength)) {
        if (start[kMaxCodeLength + 1] != 0) ThrowCorrupt();
        // No code at all: every lookup gives symbol 0 and takes no bits,
        // rather than whatever an earlier block left in the table.
        Fill(0, tableBits);
        return;
    }
    const int shift = kMaxCodeLength - tableBits;
    uint32_t weight[kMaxCodeLength + 1] = {};
    for (int i = 1; i <= tableBits; ++i) {
        start[i] >>= shift;
        weight[i] = 1u << (tableBits - i);
    }
    for (int i = tableBits + 1; i <= kMaxCodeLength; ++i) weight[i] = 1u << (kMaxCodeLength - i);
    // Slots of long codes start empty; a complete code fills every one.
    UINT j = start[tableBits + 1] >> shift;
    std::fill(m_lookup + j, m_lookup + tableSize, static_cast<WORD>(0));

    UINT nextNode = 0;
    const uint32_t mask = 1u << (kMaxCodeLength - 1 - tableBits);
    for (int s = 0; s < count; ++s) {
        int len = lengths[s];
        if (len == 0) continue;
        uint32_t end = start[len] + weight[len];
        if (len <= tableBits) {
            std::fill(m_lookup + start[len], m_lookup + end, Leaf(s, len));
        } else {
            uint32_t code = start[len];
            WORD* slot = &m_lookup[code >> shift];
            for (int i = len - tableBits; i > 0; --i) {
                if (*slot == 0) {
                    if (nextNode >= static_cast<UINT>(lh5::kTreeNodes)) ThrowCorrupt();
                    m_left[nextNode] = m_right[nextNode] = 0;
                    *slot = static_cast<WORD>(kNode | nextNode++);
                }
                UINT node = *slot & ~kNode;
                slot = (code & mask) ? &m_right[node] : &m_left[node];
                code <<= 1;
            }
            *slot = Leaf(s, len);
        }
        start[len] = end;
    }
}
