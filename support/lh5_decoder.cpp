#include "lh5_decoder.h"

#include "xexception.h"

#include <algorithm>
#include <cstring>

using namespace lh5;

namespace {

[[noreturn]] void ThrowCorrupt()
{
    throw new CMultiFileException(CMultiFileException::corruptTable);
}

}  // namespace

void CLh5Decoder::Start(DWORD storedSize)
{
    m_in.Start(storedSize);
    m_blockRemaining = 0;
    m_copyCount = 0;
    m_copyDistance = 0;
}

void CLh5Decoder::ReadSmallLengths(int entries, int countBits, int escape)
{
    int n = static_cast<int>(m_in.Get(countBits));
    if (n == 0) {
        // One code in use, which then takes no bits.
        UINT c = m_in.Get(countBits);
        if (c >= static_cast<UINT>(entries)) ThrowCorrupt();
        std::memset(m_smallLengths, 0, sizeof m_smallLengths);
        m_small.Fill(c, kSmallTableBits);
        return;
    }
    if (n > entries) ThrowCorrupt();
    int i = 0;
    while (i < n) {
        m_in.Refill();
        UINT bits = m_in.Peek(16);
        UINT c = bits >> 13;
        if (c == 7) {
            for (UINT mask = 1u << 12; mask & bits; mask >>= 1) ++c;
        }
        if (c > static_cast<UINT>(kMaxCodeLength)) ThrowCorrupt();
        m_in.Skip(c < 7 ? 3 : static_cast<int>(c) - 3);
        m_smallLengths[i++] = static_cast<BYTE>(c);
        if (i == escape) {
            int zeros = static_cast<int>(m_in.Get(2));
            if (i + zeros > entries) ThrowCorrupt();
            while (zeros-- > 0) m_smallLengths[i++] = 0;
        }
    }
    while (i < entries) m_smallLengths[i++] = 0;
    m_small.Build(entries, m_smallLengths, kSmallTableBits);
}

void CLh5Decoder::ReadLiteralLengths()
{
    int n = static_cast<int>(m_in.Get(kLiteralCountBits));
    if (n == 0) {
        UINT c = m_in.Get(kLiteralCountBits);
        if (c >= static_cast<UINT>(kLiteralCodes)) ThrowCorrupt();
        std::memset(m_literalLengths, 0, sizeof m_literalLengths);
        m_literals.Fill(c, kLiteralTableBits);
        return;
    }
    if (n > kLiteralCodes) ThrowCorrupt();
    int i = 0;
    while (i < n) {
        m_in.Refill();
        UINT c = m_small.Decode<kSmallTableBits>(m_in);
        if (c <= 2) {
            int zeros = c == 0 ? 1 : c == 1 ? static_cast<int>(m_in.Get(4)) + 3 : static_cast<int>(m_in.Get(9)) + 20;
            if (i + zeros > kLiteralCodes) ThrowCorrupt();
            std::memset(m_literalLengths + i, 0, static_cast<size_t>(zeros));
            i += zeros;
        } else {
            m_literalLengths[i++] = static_cast<BYTE>(c - 2);
        }
    }
    std::memset(m_literalLengths + i, 0, static_cast<size_t>(kLiteralCodes - i));
    m_literals.Build(kLiteralCodes, m_literalLengths, kLiteralTableBits);
}

void CLh5Decoder::ReadBlockHeader()
{
    m_blockRemaining = m_in.Get(kBlockSizeBits);
    // A declared count of 0 runs as 65536 symbols, as the 16-bit counter did.
    if (m_blockRemaining == 0) m_blockRemaining = 1u << kBlockSizeBits;
    ReadSmallLengths(kLengthCodes, kLengthCountBits, kLengthEscapeIndex);
    ReadLiteralLengths();
    ReadSmallLengths(kPositionCodes, kPositionCountBits, -1);
}

BYTE* CLh5Decoder::CopyMatch(BYTE* out, UINT distance, UINT n)
{
    const BYTE* from = out - distance;
    // Each piece read lies wholly before the piece written, even when the
    // match overlaps its own output.
    if (distance >= 16) {
        for (UINT k = 0; k < n; k += 16) std::memcpy(out + k, from + k, 16);
    } else if (distance >= 8) {
        for (UINT k = 0; k < n; k += 8) std::memcpy(out + k, from + k, 8);
    } else if (distance == 1) {
        std::memset(out, *from, n);
    } else {
        for (UINT k = 0; k < n; ++k) out[k] = from[k];
    }
    return out + n;
}

void CLh5Decoder::Step(BYTE* out, UINT count)
{
    BYTE* const end = out + count;
    if (m_copyCount > 0) {
        UINT n = std::min<UINT>(m_copyCount, count);
        out = CopyMatch(out, m_copyDistance, n);
        m_copyCount -= n;
    }
    // The reader's position and the block's count stay in locals: the
    // stores to the output may alias any field.
    CLh5BitReader::Cursor c = m_in.Take();
    UINT remaining = m_blockRemaining;
    while (out < end) {
        // 56 bits ahead cover a literal/length code, a position code and its
        // extra bits.
        if (!c.Refill()) {
            m_in.Put(c);
            m_in.Refill();
            c = m_in.Take();
        }
        if (remaining == 0) {
            m_in.Put(c);
            ReadBlockHeader();
            m_in.Refill();
            c = m_in.Take();
            remaining = m_blockRemaining;
        }
        --remaining;
        UINT sym = m_literals.Decode<kLiteralTableBits>(c);
        if (sym < 256) {
            *out++ = static_cast<BYTE>(sym);
            // A second literal needs no refill: 40 bits are still ahead.
            if (out == end || remaining == 0) continue;
            --remaining;
            sym = m_literals.Decode<kLiteralTableBits>(c);
            if (sym < 256) {
                *out++ = static_cast<BYTE>(sym);
                continue;
            }
            if (!c.Refill()) {
                m_in.Put(c);
                m_in.Refill();
                c = m_in.Take();
            }
        }
        UINT length = sym - kLengthBias;
        UINT p = m_small.Decode<kSmallTableBits>(c);
        UINT distance = 1;
        if (p != 0) {
            int extra = static_cast<int>(p) - 1;
            distance += (1u << extra) + c.Peek(extra);
            c.Skip(extra);
        }
        UINT room = static_cast<UINT>(end - out);
        UINT n = std::min(length, room);
        out = CopyMatch(out, distance, n);
        if (n < length) {
            m_copyCount = length - n;
            m_copyDistance = distance;
        }
    }
    m_in.Put(c);
    m_blockRemaining = remaining;
}
