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

void CCrc32::Update(const void* bytes, size_t n)
{
    const BYTE* p = static_cast<const BYTE*>(bytes);
    const StrideTables& t = kStrideTables;
    DWORD c = m_value;
    while (n >= kStride) {
        c = t.value[0][c & 0xFF] ^ t.value[1][(c >> 8) & 0xFF] ^ t.value[2][(c >> 16) & 0xFF] ^ t.value[3][c >> 24] ^
            t.data[0][p[0]] ^ t.data[1][p[1]] ^ t.data[2][p[2]] ^ t.data[3][p[3]] ^
            t.data[4][p[4]] ^ t.data[5][p[5]] ^ t.data[6][p[6]] ^ t.data[7][p[7]] ^
            t.data[8][p[8]] ^ t.data[9][p[9]] ^ t.data[10][p[10]] ^ t.data[11][p[11]] ^
            t.data[12][p[12]] ^ t.data[13][p[13]] ^ t.data[14][p[14]] ^ t.data[15][p[15]];
        p += kStride;
        n -= kStride;
    }
    while (n--) c = Step(c, *p++);
    m_value = c;
}
