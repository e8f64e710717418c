#include "crc32.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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

constexpr DWORD Step(DWORD c, BYTE b)
{
    return kTable[(c ^ b) & 0xFF] ^ ((c & 0x3FFFFFC0u) >> 6);
}

// The step is linear over GF(2) in both the running value and the byte
// (the table is, and so is the masked shift), so sixteen steps are the XOR of
// a map of the old value and one map per byte. Tables of those maps take
// sixteen bytes with independent lookups instead of a chain of sixteen.
constexpr int kStride = 16;

constexpr DWORD Steps(DWORD c, int n)
{
    while (n-- > 0) c = Step(c, 0);
    return c;
}

struct StrideTables {
    DWORD value[4][256];        // the old value's byte i, after kStride steps
    DWORD data[kStride][256];   // byte j of the stride, after the steps that follow it
};

constexpr StrideTables MakeStrideTables()
{
    StrideTables t{};
    for (DWORD v = 0; v < 256; ++v) {
        for (int i = 0; i < 4; ++i) t.value[i][v] = Steps(v << (8 * i), kStride);
        for (int j = 0; j < kStride; ++j) t.data[j][v] = Steps(kTable[v], kStride - 1 - j);
    }
    return t;
}

constexpr StrideTables kStrideTables = MakeStrideTables();

static_assert([] {
    // The tables give what the byte steps give.
    const BYTE bytes[kStride] = {'a', 'b', 'c', 0, 0xFF, 0x80, 1, 'z', 7, 0x40, 'q', 3, 0xFE, 9, 'm', 0x11};
    DWORD c0 = 0x12345678u, slow = c0;
    for (BYTE b : bytes) slow = Step(slow, b);
    DWORD fast = kStrideTables.value[0][c0 & 0xFF] ^ kStrideTables.value[1][(c0 >> 8) & 0xFF] ^
                 kStrideTables.value[2][(c0 >> 16) & 0xFF] ^ kStrideTables.value[3][c0 >> 24];
    for (int j = 0; j < kStride; ++j) fast ^= kStrideTables.data[j][bytes[j]];
    return slow == fast;
}());

// The running value after 2^k zero bytes, as four byte tables each, made once.
struct PowerTables {
    DWORD table[32][4][256];

    static DWORD Apply(const DWORD (&t)[4][256], DWORD c)
    {
        return t[0][c & 0xFF] ^ t[1][(c >> 8) & 0xFF] ^ t[2][(c >> 16) & 0xFF] ^ t[3][c >> 24];
    }

    PowerTables()
    {
        for (int i = 0; i < 4; ++i)
            for (DWORD v = 0; v < 256; ++v) table[0][i][v] = Step(v << (8 * i), 0);
        for (int k = 1; k < 32; ++k)
            for (int i = 0; i < 4; ++i)
                for (DWORD v = 0; v < 256; ++v) table[k][i][v] = Apply(table[k - 1], Apply(table[k - 1], v << (8 * i)));
    }
};

const PowerTables& Powers()
{
    static const PowerTables* tables = new PowerTables;  // 4 KiB a power: made on first use, kept
    return *tables;
}

}  // namespace

CCrc32::CCrc32(DWORD initial) : m_value(initial) {}

DWORD CCrc32::Of(const void* bytes, size_t n)
{
    CCrc32 crc(0);
    crc.Update(bytes, n);
    return crc.m_value;
}

void CCrc32::Append(DWORD pieceCheck, size_t n)
{
    // The value after the piece is the old value run through n zero bytes,
    // plus the piece's own check value.
    DWORD c = m_value;
    if (c != 0) {
        const PowerTables& p = Powers();
        for (int k = 0; n != 0 && k < 32; ++k, n >>= 1) {
            if (n & 1) c = PowerTables::Apply(p.table[k], c);
        }
        // Beyond 2^32 zero bytes: the rest in steps of 2^31.
        for (; n != 0; --n) c = PowerTables::Apply(p.table[31], PowerTables::Apply(p.table[31], c));
    }
    m_value = c ^ pieceCheck;
}

namespace {

// Sixteen bytes at p folded into the running value c.
inline DWORD Stride(const StrideTables& t, DWORD c, const BYTE* p)
{
    // The bytes come in two words, taken apart in registers.
    uint64_t lo, hi;
    std::memcpy(&lo, p, 8);
    std::memcpy(&hi, p + 8, 8);
    DWORD d = 0;
    for (int j = 0; j < 8; ++j) d ^= t.data[j][(lo >> (8 * j)) & 0xFF] ^ t.data[8 + j][(hi >> (8 * j)) & 0xFF];
    return t.value[0][c & 0xFF] ^ t.value[1][(c >> 8) & 0xFF] ^ t.value[2][(c >> 16) & 0xFF] ^ t.value[3][c >> 24] ^ d;
}

static_assert(std::endian::native == std::endian::little, "Stride takes the bytes of a word from its low end");

// Below this a buffer is folded in one run; above, in four quarters side by
// side, so that the lookups of each wait less for those before them.
constexpr size_t kFourRuns = 4096;

}  // namespace

void CCrc32::Update(const void* bytes, size_t n)
{
    const BYTE* p = static_cast<const BYTE*>(bytes);
    const StrideTables& t = kStrideTables;
    DWORD c = m_value;
    if (n >= kFourRuns) {
        // The later quarters run from 0 and are appended in turn.
        size_t quarter = n / 4 / kStride * kStride;
        const BYTE *p1 = p + quarter, *p2 = p1 + quarter, *p3 = p2 + quarter;
        DWORD c1 = 0, c2 = 0, c3 = 0;
        for (size_t k = 0; k < quarter; k += kStride) {
            c = Stride(t, c, p + k);
            c1 = Stride(t, c1, p1 + k);
            c2 = Stride(t, c2, p2 + k);
            c3 = Stride(t, c3, p3 + k);
        }
        const BYTE* q = p3 + quarter;
        size_t rest = n - 4 * quarter;
        for (; rest >= kStride; q += kStride, rest -= kStride) c3 = Stride(t, c3, q);
        while (rest--) c3 = Step(c3, *q++);
        m_value = c;
        Append(c1, quarter);
        Append(c2, quarter);
        Append(c3, n - 3 * quarter);
        return;
    }
    while (n >= kStride) {
        c = Stride(t, c, p);
        p += kStride;
        n -= kStride;
    }
    while (n--) c = Step(c, *p++);
    m_value = c;
}
