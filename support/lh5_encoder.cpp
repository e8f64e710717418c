#include "lh5_encoder.h"

#include "compress_method.h"

#include <algorithm>
#include <cstring>
#include <queue>

using namespace lh5;

namespace {

// The symbol buffer of one block: a flag byte before every 8 symbols, one
// byte a literal and three a match; a block is sent when fewer than 24 bytes
// are left free.
constexpr UINT kSymbolBufferSize = 16384;
constexpr UINT kSymbolBufferReserve = 24;
// How far the match finder follows one hash chain.
constexpr int kMaxChain = 256;
constexpr int kHashBits = 15;
// The farthest match the encoder writes: distance 8191, position 8190.
constexpr UINT kMaxDistance = kWindowSize - 1;
// Two windows and one longest match.
constexpr size_t kTextSize = 2 * kWindowSize + kMaxMatch;

inline int BitLength(UINT v)
{
    return v == 0 ? 0 : 32 - __builtin_clz(v);
}

}  // namespace

CLh5Encoder::CLh5Encoder(CCompressMethod& method)
    : m_method(method), m_text(kTextSize), m_head(1u << kHashBits, -1), m_prev(kWindowSize, -1)
{
}

void CLh5Encoder::StartEncoding()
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

void CLh5Encoder::PutBits(int n, UINT value)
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

void CLh5Encoder::FlushOutput()
{
    if (m_out.empty()) return;
    m_method.Write(m_out.data(), static_cast<UINT>(m_out.size()));
    m_written += static_cast<DWORD>(m_out.size());
    m_out.clear();
}

void CLh5Encoder::Output(UINT code, UINT position)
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

int CLh5Encoder::MakeTree(int n, const WORD* freq, BYTE* lengths, WORD* codes)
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

void CLh5Encoder::CountLengthFrequencies()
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

void CLh5Encoder::WriteSmallLengths(int n, int countBits, int escape)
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

void CLh5Encoder::WriteLiteralLengths()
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

void CLh5Encoder::SendBlock()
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

DWORD CLh5Encoder::EndEncoding()
{
    SendBlock();
    PutBits(7, 0);  // completes the last byte; the bits left over are never written
    FlushOutput();
    return m_written;
}

void CLh5Encoder::FillText(uint64_t pos)
{
    while (!m_inputEnded && m_end < pos + kMaxMatch + 2) {
        if (m_end - m_base == kTextSize) {
            // Slide: keep one window behind pos, which is as far as a match reaches.
            uint64_t keep = pos > kWindowSize ? pos - kWindowSize : 0;
            size_t drop = static_cast<size_t>(keep - m_base);
            std::memmove(m_text.data(), m_text.data() + drop, static_cast<size_t>(m_end - keep));
            m_base = keep;
        }
        size_t filled = static_cast<size_t>(m_end - m_base);
        UINT got = m_method.Read(m_text.data() + filled, static_cast<UINT>(kTextSize - filled));
        if (got == 0) m_inputEnded = true;
        m_end += got;
    }
}

UINT CLh5Encoder::Hash(uint64_t p) const
{
    return ((At(p) << 10) ^ (At(p + 1) << 5) ^ At(p + 2)) & ((1u << kHashBits) - 1);
}

void CLh5Encoder::Insert(uint64_t p)
{
    if (p + kThreshold > m_end) return;
    UINT h = Hash(p);
    m_prev[p & kWindowMask] = m_head[h];
    m_head[h] = static_cast<int64_t>(p);
}

CLh5Encoder::Match CLh5Encoder::Find(uint64_t p) const
{
    Match best;
    if (p + kThreshold > m_end) return best;
    UINT longest = static_cast<UINT>(std::min<uint64_t>(kMaxMatch, m_end - p));
    const BYTE* a = &m_text[static_cast<size_t>(p - m_base)];
    int64_t candidate = m_head[Hash(p)];
    for (int chain = kMaxChain; candidate >= 0 && chain > 0; --chain) {
        uint64_t distance = p - static_cast<uint64_t>(candidate);
        if (distance > kMaxDistance) break;
        const BYTE* b = &m_text[static_cast<size_t>(static_cast<uint64_t>(candidate) - m_base)];
        if (b[best.length] == a[best.length] || best.length == 0) {
            UINT len = 0;
            while (len < longest && a[len] == b[len]) ++len;
            if (len > best.length) {
                best = {len, static_cast<UINT>(distance)};
                if (len == longest) break;
            }
        }
        int64_t before = m_prev[static_cast<uint64_t>(candidate) & kWindowMask];
        if (before >= candidate) break;  // the slot was reused by a later position
        candidate = before;
    }
    return best;
}

DWORD CLh5Encoder::Encode()
{
    StartEncoding();
    m_base = m_end = 0;
    m_inputEnded = false;
    std::fill(m_head.begin(), m_head.end(), -1);
    std::fill(m_prev.begin(), m_prev.end(), -1);

    uint64_t pos = 0;
    FillText(pos);
    Match current = Find(0);
    Insert(0);
    while (pos < m_end) {
        FillText(pos);
        Match next;
        if (pos + 1 < m_end) next = Find(pos + 1);
        if (next.length > current.length || current.length < kThreshold) {
            Output(At(pos), 0);
            ++pos;
            if (pos < m_end) Insert(pos);
            current = next;
        } else {
            // Measured from the match's first byte the value written is the
            // distance minus 1.
            Output(current.length + kLengthBias, current.distance - 1);
            for (uint64_t q = pos + 1; q < pos + current.length; ++q) Insert(q);
            pos += current.length;
            FillText(pos);
            if (pos < m_end) {
                current = Find(pos);
                Insert(pos);
            }
        }
    }
    return EndEncoding();
}
