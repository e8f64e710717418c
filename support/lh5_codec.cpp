#include "lh5_codec.h"

#include "xexception.h"
#include "compress_method.h"

#include <algorithm>
#include <cstring>
#include <queue>

namespace {

constexpr int kLiteralNodes = 2 * CLh5Codec::kLiteralCodes - 1;
// The symbol buffer of one block: a flag byte before every 8 symbols, one
// byte a literal and three a match; a block is sent when fewer than 24 bytes
// are left free.
constexpr UINT kSymbolBufferSize = 16384;
constexpr UINT kSymbolBufferReserve = 24;
// How far the encoder's match finder follows one hash chain.
constexpr int kMaxChain = 256;
constexpr int kHashBits = 15;
// The farthest match the encoder writes: distance 8191, position 8190.
constexpr UINT kMaxDistance = CLh5Codec::kWindowSize - 1;

inline uint64_t LoadBigEndian64(const BYTE* p)
{
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return __builtin_bswap64(v);
}

inline int BitLength(UINT v)
{
    return v == 0 ? 0 : 32 - __builtin_clz(v);
}

}  // namespace

CLh5Codec::CLh5Codec(CCompressMethod& method) : m_method(method) {}

// ---------------------------------------------------------------- decoder

void CLh5Codec::StartDecoding(DWORD storedSize)
{
    m_storedSize = storedSize;
    m_compressedLeft = storedSize;
    m_zeroBytes = 0;
    m_inPos = m_inEnd = 0;
    m_bits = 0;
    m_bitCount = 0;
    m_blockRemaining = 0;
    Refill();
}

void CLh5Codec::Refill()
{
    while (m_bitCount <= 56) {
        if (m_inEnd - m_inPos >= 8) {
            // Bits below the whole bytes taken are the following stream bits
            // themselves, so a later refill ORs in the same values.
            m_bits |= LoadBigEndian64(m_in + m_inPos) >> m_bitCount;
            int take = (63 - m_bitCount) >> 3;
            m_inPos += take;
            m_bitCount += take * 8;
            return;
        }
        BYTE b = 0;
        if (m_inPos < m_inEnd) {
            b = m_in[m_inPos++];
        } else if (m_compressedLeft > 0) {
            // The reader takes exactly the stored bytes: a volume that ends
            // early gives zero bytes in their place.
            UINT n = std::min<DWORD>(m_compressedLeft, sizeof m_in);
            UINT got = m_method.Read(m_in, n);
            if (got < n) std::memset(m_in + got, 0, n - got);
            m_compressedLeft -= n;
            m_inPos = 0;
            m_inEnd = n;
            b = m_in[m_inPos++];
        } else {
            ++m_zeroBytes;
        }
        m_bits |= static_cast<uint64_t>(b) << (56 - m_bitCount);
        m_bitCount += 8;
    }
}

uint64_t CLh5Codec::ConsumedBits() const
{
    uint64_t fed = uint64_t(m_storedSize - m_compressedLeft) - (m_inEnd - m_inPos) + m_zeroBytes;
    return fed * 8 - m_bitCount;
}

BOOL CLh5Codec::ReadPastEnd() const
{
    return ConsumedBits() > uint64_t(m_storedSize) * 8;
}

DWORD CLh5Codec::UnreadStoredBytes() const
{
    uint64_t stored = uint64_t(m_storedSize) * 8, consumed = ConsumedBits();
    return consumed >= stored ? 0 : static_cast<DWORD>((stored - consumed) / 8);
}

UINT CLh5Codec::WalkTree(UINT c, UINT symbols, UINT mask) const
{
    UINT bits = PeekBits16();
    while (c >= symbols) {
        if (mask == 0) throw new CMultiFileException(CMultiFileException::corruptTable);
        c = (bits & mask) ? m_right[c] : m_left[c];
        mask >>= 1;
    }
    return c;
}

void CLh5Codec::MakeTable(int count, const BYTE* lengths, int tableBits, WORD* table)
{
    const UINT tableSize = 1u << tableBits;
    uint32_t counts[kMaxCodeLength + 1] = {};
    for (int s = 0; s < count; ++s) {
        if (lengths[s] > kMaxCodeLength) throw new CMultiFileException(CMultiFileException::corruptTable);
        ++counts[lengths[s]];
    }
    // Summed in 32 bits: in 16 an over-full code can wrap to look complete
    // and the fill below would run past the table.
    uint32_t start[kMaxCodeLength + 2] = {};
    for (int i = 1; i <= kMaxCodeLength; ++i) start[i + 1] = start[i] + (counts[i] << (kMaxCodeLength - i));
    if (start[kMaxCodeLength + 1] != (1u << kMaxCodeLength)) {
        if (start[kMaxCodeLength + 1] != 0) throw new CMultiFileException(CMultiFileException::corruptTable);
        // No code at all: every lookup gives symbol 0 and takes no bits,
        // rather than whatever an earlier block left in the table.
        std::fill(table, table + tableSize, 0);
        return;
    }
    const int shift = kMaxCodeLength - tableBits;
    uint32_t weight[kMaxCodeLength + 1] = {};
    for (int i = 1; i <= tableBits; ++i) {
        start[i] >>= shift;
        weight[i] = 1u << (tableBits - i);
    }
    for (int i = tableBits + 1; i <= kMaxCodeLength; ++i) weight[i] = 1u << (kMaxCodeLength - i);
    UINT j = start[tableBits + 1] >> shift;
    if (j != 0) std::fill(table + j, table + tableSize, 0);

    UINT nextNode = count;
    const uint32_t mask = 1u << (kMaxCodeLength - 1 - tableBits);
    for (int s = 0; s < count; ++s) {
        int len = lengths[s];
        if (len == 0) continue;
        uint32_t end = start[len] + weight[len];
        if (len <= tableBits) {
            std::fill(table + start[len], table + end, static_cast<WORD>(s));
        } else {
            uint32_t code = start[len];
            WORD* slot = &table[code >> shift];
            for (int i = len - tableBits; i > 0; --i) {
                if (*slot == 0) {
                    if (nextNode >= static_cast<UINT>(kLiteralNodes)) throw new CMultiFileException(CMultiFileException::corruptTable);
                    m_left[nextNode] = m_right[nextNode] = 0;
                    *slot = static_cast<WORD>(nextNode++);
                }
                slot = (code & mask) ? &m_right[*slot] : &m_left[*slot];
                code <<= 1;
            }
            *slot = static_cast<WORD>(s);
        }
        start[len] = end;
    }
}

void CLh5Codec::ReadSmallLengths(int entries, int countBits, int escape)
{
    int n = GetBits(countBits);
    if (n == 0) {
        // One code in use, which then takes no bits.
        UINT c = GetBits(countBits);
        if (c >= static_cast<UINT>(entries)) throw new CMultiFileException(CMultiFileException::corruptTable);
        std::memset(m_smallLengths, 0, sizeof m_smallLengths);
        std::fill(std::begin(m_smallTable), std::end(m_smallTable), static_cast<WORD>(c));
        return;
    }
    if (n > entries) throw new CMultiFileException(CMultiFileException::corruptTable);
    int i = 0;
    while (i < n) {
        UINT bits = PeekBits16();
        UINT c = bits >> 13;
        if (c == 7) {
            for (UINT mask = 1u << 12; mask & bits; mask >>= 1) ++c;
        }
        if (c > static_cast<UINT>(kMaxCodeLength)) throw new CMultiFileException(CMultiFileException::corruptTable);
        FillBits(c < 7 ? 3 : c - 3);
        m_smallLengths[i++] = static_cast<BYTE>(c);
        if (i == escape) {
            int zeros = GetBits(2);
            if (i + zeros > entries) throw new CMultiFileException(CMultiFileException::corruptTable);
            while (zeros-- > 0) m_smallLengths[i++] = 0;
        }
    }
    while (i < entries) m_smallLengths[i++] = 0;
    MakeTable(entries, m_smallLengths, kSmallTableBits, m_smallTable);
}

void CLh5Codec::ReadLiteralLengths()
{
    int n = GetBits(kLiteralCountBits);
    if (n == 0) {
        UINT c = GetBits(kLiteralCountBits);
        if (c >= static_cast<UINT>(kLiteralCodes)) throw new CMultiFileException(CMultiFileException::corruptTable);
        std::memset(m_literalLengths, 0, sizeof m_literalLengths);
        std::fill(std::begin(m_literalTable), std::end(m_literalTable), static_cast<WORD>(c));
        return;
    }
    if (n > kLiteralCodes) throw new CMultiFileException(CMultiFileException::corruptTable);
    int i = 0;
    while (i < n) {
        UINT c = m_smallTable[PeekBits16() >> (16 - kSmallTableBits)];
        if (c >= static_cast<UINT>(kLengthCodes)) c = WalkTree(c, kLengthCodes, 1u << (15 - kSmallTableBits));
        FillBits(m_smallLengths[c]);
        if (c <= 2) {
            int zeros = c == 0 ? 1 : c == 1 ? GetBits(4) + 3 : GetBits(9) + 20;
            if (i + zeros > kLiteralCodes) throw new CMultiFileException(CMultiFileException::corruptTable);
            std::memset(m_literalLengths + i, 0, zeros);
            i += zeros;
        } else {
            m_literalLengths[i++] = static_cast<BYTE>(c - 2);
        }
    }
    std::memset(m_literalLengths + i, 0, kLiteralCodes - i);
    MakeTable(kLiteralCodes, m_literalLengths, kLiteralTableBits, m_literalTable);
}

void CLh5Codec::ReadBlockHeader()
{
    m_blockRemaining = GetBits(16);
    ReadSmallLengths(kLengthCodes, kLengthCountBits, kLengthEscapeIndex);
    ReadLiteralLengths();
    ReadSmallLengths(kPositionCodes, kPositionCountBits, -1);
}

UINT CLh5Codec::DecodeLiteralLength()
{
    if (m_blockRemaining == 0) ReadBlockHeader();
    // A declared count of 0 runs as 65536 symbols, as the 16-bit counter did.
    m_blockRemaining = (m_blockRemaining - 1) & 0xFFFF;
    UINT c = m_literalTable[PeekBits16() >> (16 - kLiteralTableBits)];
    if (c >= static_cast<UINT>(kLiteralCodes)) c = WalkTree(c, kLiteralCodes, 1u << (15 - kLiteralTableBits));
    FillBits(m_literalLengths[c]);
    return c;
}

UINT CLh5Codec::DecodePosition()
{
    UINT c = m_smallTable[PeekBits16() >> (16 - kSmallTableBits)];
    if (c >= static_cast<UINT>(kPositionCodes)) c = WalkTree(c, kPositionCodes, 1u << (15 - kSmallTableBits));
    FillBits(m_smallLengths[c]);
    if (c == 0) return 0;
    return (1u << (c - 1)) + GetBits(c - 1);
}

void CLh5Codec::DecodeStep(UINT count, BYTE* window, int& copyCount, WORD& copyPosition)
{
    UINT r = 0;
    UINT from = copyPosition;
    auto copy = [&]() -> bool {
        // Byte by byte: a match may overlap its own output and wrap at 8192.
        int left = copyCount;
        UINT room = count - r;
        UINT n = static_cast<UINT>(left) < room ? static_cast<UINT>(left) : room;
        if (from + n <= kWindowSize && (from >= r + n || from + 8 <= r)) {
            // No wrap and a source at least 8 back (or wholly ahead): whole words.
            BYTE* dst = window + r;
            const BYTE* src = window + from;
            UINT k = 0;
            if (from + 8 <= r) {
                for (; k + 8 <= n && src + k + 8 <= dst + k; k += 8) std::memcpy(dst + k, src + k, 8);
            }
            for (; k < n; ++k) dst[k] = src[k];
            from = (from + n) & kWindowMask;
        } else {
            for (UINT k = 0; k < n; ++k) {
                window[r + k] = window[from];
                from = (from + 1) & kWindowMask;
            }
        }
        r += n;
        copyCount = left - static_cast<int>(n);
        return r == count;
    };
    if (copyCount > 0 && copy()) {
        copyPosition = static_cast<WORD>(from);
        return;
    }
    if (m_method.IsCancelled()) {
        copyPosition = static_cast<WORD>(from);
        return;
    }
    for (;;) {
        UINT c = DecodeLiteralLength();
        if (c <= 255) {
            window[r++] = static_cast<BYTE>(c);
            if (r == count) break;
        } else {
            copyCount = static_cast<int>(c) - (256 - kThreshold);
            from = (r - DecodePosition() - 1) & kWindowMask;
            if (copy()) break;
        }
        if (m_method.IsCancelled()) break;
    }
    copyPosition = static_cast<WORD>(from);
}

// ---------------------------------------------------------------- encoder

void CLh5Codec::StartEncoding()
{
    m_symbols.clear();
    m_symbols.reserve(kSymbolBufferSize);
    m_symbolBytes = 0;
    std::memset(m_literalFreq, 0, sizeof m_literalFreq);
    std::memset(m_positionFreq, 0, sizeof m_positionFreq);
    std::memset(m_lengthFreq, 0, sizeof m_lengthFreq);
    m_outBits = 0;
    m_outCount = 0;
    m_out.clear();
    m_written = 0;
}

void CLh5Codec::PutBits(int n, UINT value)
{
    if (n == 0) return;
    m_outBits = (m_outBits << n) | (value & ((1u << n) - 1));
    m_outCount += n;
    while (m_outCount >= 8) {
        m_outCount -= 8;
        m_out.push_back(static_cast<BYTE>(m_outBits >> m_outCount));
    }
    if (m_out.size() >= 4096) FlushOutput();
}

void CLh5Codec::FlushOutput()
{
    if (m_out.empty()) return;
    m_method.Write(m_out.data(), static_cast<UINT>(m_out.size()));
    m_written += static_cast<DWORD>(m_out.size());
    m_out.clear();
}

void CLh5Codec::Output(UINT code, UINT position)
{
    if (kSymbolBufferSize - m_symbolBytes < kSymbolBufferReserve) SendBlock();
    if (m_symbols.size() % 8 == 0) ++m_symbolBytes;  // the flag byte
    m_symbols.push_back({static_cast<WORD>(code), static_cast<WORD>(position)});
    ++m_literalFreq[code];
    if (code >= 256) {
        m_symbolBytes += 3;
        ++m_positionFreq[BitLength(position)];
    } else {
        m_symbolBytes += 1;
    }
}

int CLh5Codec::MakeTree(int n, const WORD* freq, BYTE* lengths, WORD* codes)
{
    std::vector<int> used;
    for (int i = 0; i < n; ++i) {
        lengths[i] = 0;
        codes[i] = 0;
        if (freq[i]) used.push_back(i);
    }
    if (used.size() < 2) return used.empty() ? 0 : used[0];

    // The two least frequent merge first; ties go to the lower number.
    std::vector<uint32_t> weight(2 * n);
    std::vector<int> parent(2 * n, -1);
    using Item = std::pair<uint32_t, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> heap;
    for (int s : used) {
        weight[s] = freq[s];
        heap.push({weight[s], s});
    }
    std::vector<int> leafOrder;  // least frequent first, as they leave the heap
    int next = n;
    while (heap.size() > 1) {
        int a = heap.top().second;
        heap.pop();
        int b = heap.top().second;
        heap.pop();
        if (a < n) leafOrder.push_back(a);
        if (b < n) leafOrder.push_back(b);
        weight[next] = weight[a] + weight[b];
        parent[a] = parent[b] = next;
        heap.push({weight[next], next});
        ++next;
    }
    int root = next - 1;

    uint32_t lenCount[kMaxCodeLength + 1] = {};
    for (int s : used) {
        int depth = 0;
        for (int p = s; p != root; p = parent[p]) ++depth;
        ++lenCount[std::min(depth, kMaxCodeLength)];
    }
    // Depths cut to 16 leave the code over-full: drop one 16-bit code and
    // split a shorter one until the code is exactly complete.
    uint32_t sum = 0;
    for (int i = 1; i <= kMaxCodeLength; ++i) sum += lenCount[i] << (kMaxCodeLength - i);
    while (sum > (1u << kMaxCodeLength)) {
        --lenCount[kMaxCodeLength];
        for (int i = kMaxCodeLength - 1; i > 0; --i) {
            if (lenCount[i]) {
                --lenCount[i];
                lenCount[i + 1] += 2;
                break;
            }
        }
        --sum;
    }
    size_t k = 0;
    for (int len = kMaxCodeLength; len >= 1; --len)
        for (uint32_t c = 0; c < lenCount[len]; ++c) lengths[leafOrder[k++]] = static_cast<BYTE>(len);

    uint32_t start[kMaxCodeLength + 1] = {};
    for (int i = 1; i < kMaxCodeLength; ++i) start[i + 1] = start[i] + (lenCount[i] << (kMaxCodeLength - i));
    for (int s = 0; s < n; ++s) {
        int len = lengths[s];
        if (len == 0) continue;
        codes[s] = static_cast<WORD>(start[len] >> (kMaxCodeLength - len));
        start[len] += 1u << (kMaxCodeLength - len);
    }
    return root;
}

void CLh5Codec::CountLengthFrequencies()
{
    std::memset(m_lengthFreq, 0, sizeof m_lengthFreq);
    int n = kLiteralCodes;
    while (n > 0 && m_literalLengths[n - 1] == 0) --n;
    for (int i = 0; i < n;) {
        int k = m_literalLengths[i++];
        if (k != 0) {
            ++m_lengthFreq[k + 2];
            continue;
        }
        int run = 1;
        while (i < n && m_literalLengths[i] == 0) ++i, ++run;
        if (run <= 2) {
            m_lengthFreq[0] += run;
        } else if (run <= 18) {
            ++m_lengthFreq[1];
        } else if (run == 19) {
            ++m_lengthFreq[0];
            ++m_lengthFreq[1];
        } else {
            ++m_lengthFreq[2];
        }
    }
}

void CLh5Codec::WriteSmallLengths(int n, int countBits, int escape)
{
    // m_smallLengths holds the lengths to write.
    while (n > 0 && m_smallLengths[n - 1] == 0) --n;
    PutBits(countBits, n);
    for (int i = 0; i < n;) {
        int k = m_smallLengths[i++];
        if (k <= 6)
            PutBits(3, k);
        else
            PutBits(k - 3, (1u << (k - 3)) - 2);  // k - 4 one bits, then a zero
        if (i == escape) {
            while (i < 6 && m_smallLengths[i] == 0) ++i;
            PutBits(2, i - escape);
        }
    }
}

void CLh5Codec::WriteLiteralLengths()
{
    int n = kLiteralCodes;
    while (n > 0 && m_literalLengths[n - 1] == 0) --n;
    PutBits(kLiteralCountBits, n);
    auto code = [&](int c) { PutBits(m_smallLengths[c], m_smallCodes[c]); };
    for (int i = 0; i < n;) {
        int k = m_literalLengths[i++];
        if (k != 0) {
            code(k + 2);
            continue;
        }
        int run = 1;
        while (i < n && m_literalLengths[i] == 0) ++i, ++run;
        if (run <= 2) {
            for (int z = 0; z < run; ++z) code(0);
        } else if (run <= 18) {
            code(1);
            PutBits(4, run - 3);
        } else if (run == 19) {
            code(0);
            code(1);
            PutBits(4, 15);
        } else {
            code(2);
            PutBits(9, run - 20);
        }
    }
}

void CLh5Codec::SendBlock()
{
    if (m_symbols.empty()) return;
    int root = MakeTree(kLiteralCodes, m_literalFreq, m_literalLengths, m_literalCodes);
    PutBits(16, static_cast<UINT>(m_symbols.size()));
    if (root >= kLiteralCodes) {
        CountLengthFrequencies();
        int lengthRoot = MakeTree(kLengthCodes, m_lengthFreq, m_smallLengths, m_smallCodes);
        if (lengthRoot >= kLengthCodes) {
            WriteSmallLengths(kLengthCodes, kLengthCountBits, kLengthEscapeIndex);
        } else {
            PutBits(kLengthCountBits, 0);
            PutBits(kLengthCountBits, lengthRoot);
        }
        WriteLiteralLengths();
    } else {
        PutBits(kLengthCountBits, 0);
        PutBits(kLengthCountBits, 0);
        PutBits(kLiteralCountBits, 0);
        PutBits(kLiteralCountBits, root);
    }
    // The position code goes through the small arrays too, after the
    // code-length code has done its work.
    WORD positionCodes[kPositionCodes];
    int positionRoot = MakeTree(kPositionCodes, m_positionFreq, m_smallLengths, positionCodes);
    if (positionRoot >= kPositionCodes) {
        WriteSmallLengths(kPositionCodes, kPositionCountBits, -1);
    } else {
        PutBits(kPositionCountBits, 0);
        PutBits(kPositionCountBits, positionRoot);
    }
    for (const Symbol& s : m_symbols) {
        PutBits(m_literalLengths[s.code], m_literalCodes[s.code]);
        if (s.code >= 256) {
            int bits = BitLength(s.position);
            PutBits(m_smallLengths[bits], positionCodes[bits]);
            if (bits > 1) PutBits(bits - 1, s.position);
        }
    }
    m_symbols.clear();
    m_symbolBytes = 0;
    std::memset(m_literalFreq, 0, sizeof m_literalFreq);
    std::memset(m_positionFreq, 0, sizeof m_positionFreq);
}

DWORD CLh5Codec::EndEncoding()
{
    SendBlock();
    PutBits(7, 0);  // completes the last byte; the bits left over are never written
    FlushOutput();
    m_compressedLeft = m_written;
    return m_written;
}

DWORD CLh5Codec::Encode()
{
    std::vector<BYTE> text;
    BYTE chunk[16384];
    for (UINT got; (got = m_method.Read(chunk, sizeof chunk)) != 0;) text.insert(text.end(), chunk, chunk + got);

    StartEncoding();
    const size_t size = text.size();
    std::vector<int32_t> head(1u << kHashBits, -1);
    std::vector<int32_t> prev(kWindowSize, -1);
    auto hash = [&](size_t p) {
        return ((text[p] << 10) ^ (text[p + 1] << 5) ^ text[p + 2]) & ((1u << kHashBits) - 1);
    };
    auto insert = [&](size_t p) {
        if (p + kThreshold > size) return;
        UINT h = hash(p);
        prev[p & kWindowMask] = head[h];
        head[h] = static_cast<int32_t>(p);
    };
    struct Match { UINT length = 0, distance = 0; };
    auto find = [&](size_t p) {
        Match best;
        if (p + kThreshold > size) return best;
        UINT longest = static_cast<UINT>(std::min<size_t>(kMaxMatch, size - p));
        int32_t candidate = head[hash(p)];
        for (int chain = kMaxChain; candidate >= 0 && chain > 0; --chain) {
            size_t distance = p - candidate;
            if (distance > kMaxDistance) break;
            const BYTE* a = &text[p];
            const BYTE* b = &text[candidate];
            if (b[best.length] == a[best.length] || best.length == 0) {
                UINT len = 0;
                while (len < longest && a[len] == b[len]) ++len;
                if (len > best.length) {
                    best = {len, static_cast<UINT>(distance)};
                    if (len == longest) break;
                }
            }
            int32_t before = prev[candidate & kWindowMask];
            if (before >= candidate) break;  // the slot was reused by a later position
            candidate = before;
        }
        return best;
    };

    size_t pos = 0;
    Match current = find(0);
    insert(0);
    while (pos < size) {
        Match next;
        if (pos + 1 < size) next = find(pos + 1);
        if (next.length > current.length || current.length < kThreshold) {
            Output(text[pos], 0);
            ++pos;
            if (pos < size) insert(pos);
            current = next;
        } else {
            // Measured from the match's first byte the value written is the
            // distance minus 1.
            Output(current.length + (256 - kThreshold), current.distance - 1);
            for (size_t q = pos + 1; q < pos + current.length; ++q) insert(q);
            pos += current.length;
            if (pos < size) {
                current = find(pos);
                insert(pos);
            }
        }
    }
    return EndEncoding();
}
