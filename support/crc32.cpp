#include "crc32.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <mutex>

#if defined(__x86_64__)
// GCC 12 takes the intrinsics' undefined starting values for uninitialised
// reads when it inlines them; the warning points into the header.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <cpuid.h>
#define TW_CRC32_WIDE 1
#endif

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

// The running value after 2^k zero bytes: the images of the 32 single bits
// for every k, squared from the one before when first needed, and four byte
// tables for a power once it is used (4 KiB, one page, each).
class PowerTables {
public:
    PowerTables()
    {
        for (int b = 0; b < 32; ++b) m_bits[0][b] = Step(1u << b, 0);
        for (int k = 1; k < 32; ++k)
            for (int b = 0; b < 32; ++b) m_bits[k][b] = Image(m_bits[k - 1], m_bits[k - 1][b]);
    }

    DWORD Apply(int k, DWORD c) const
    {
        std::call_once(m_made[k], [this, k] {
            for (int i = 0; i < 4; ++i) {
                m_table[k][i][0] = 0;
                for (DWORD v = 1; v < 256; ++v)
                    m_table[k][i][v] = m_table[k][i][v & (v - 1)] ^ m_bits[k][8 * i + std::countr_zero(v)];
            }
        });
        const DWORD(&t)[4][256] = m_table[k];
        return t[0][c & 0xFF] ^ t[1][(c >> 8) & 0xFF] ^ t[2][(c >> 16) & 0xFF] ^ t[3][c >> 24];
    }

private:
    static DWORD Image(const DWORD (&bits)[32], DWORD c)
    {
        DWORD out = 0;
        for (int b = 0; b < 32; ++b) out ^= bits[b] & (0u - ((c >> b) & 1));
        return out;
    }

    DWORD m_bits[32][32];
    mutable DWORD m_table[32][4][256];
    mutable std::once_flag m_made[32];
};

const PowerTables& Powers()
{
    static const PowerTables* tables = new PowerTables;  // made on first use, kept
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
            if (n & 1) c = p.Apply(k, c);
        }
        // Beyond 2^32 zero bytes: the rest in steps of 2^31.
        for (; n != 0; --n) c = p.Apply(31, p.Apply(31, c));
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

#if TW_CRC32_WIDE
namespace {

// The wide run, on processors with byte matrix products (GFNI) and AVX-512:
// a group is eight blocks side by side, each block a run of its own whose
// value is folded in at the end. Every byte of a block reaches the block's
// value through an 8x8 bit matrix per byte of the value, fixed by its
// position in the block; one product applies eight such matrices, one per
// 64-bit lane, to the eight bytes of the lane, so the bytes of one position
// in the eight blocks are gathered into one lane first.
constexpr size_t kBlock = 256;
constexpr size_t kGroup = 8 * kBlock;

struct WideTables {
    // [q][k][t]: the matrix from the byte at position 8q+t of a block to byte
    // k of the block's value.
    alignas(64) uint64_t data[kBlock / 8][4][8];
    // [k][k'] (lanes 4..7 empty): from byte k' of a block's value to byte k
    // of that value after the next group.
    alignas(64) uint64_t state[4][8];

    // The matrix from an input byte whose bit e becomes image[e] to byte k
    // of the value: row r (in byte 7 - r) says which input bits make bit r.
    static uint64_t Matrix(const DWORD (&image)[8], int k)
    {
        // Byte e of x is byte k of image[e]; turned over (bit r of byte e to
        // bit e of byte r), byte r is row r.
        uint64_t x = 0;
        for (int e = 0; e < 8; ++e) x |= static_cast<uint64_t>((image[e] >> (8 * k)) & 0xFF) << (8 * e);
        uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
        x ^= t ^ (t << 7);
        t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
        x ^= t ^ (t << 14);
        t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
        x ^= t ^ (t << 28);
        return __builtin_bswap64(x);
    }

    WideTables()
    {
        // A byte at the end of a block is one table step; each position
        // before it takes one step of zeros more.
        DWORD image[8];
        for (int e = 0; e < 8; ++e) image[e] = kTable[1u << e];
        for (size_t j = kBlock; j-- > 0;) {
            for (int k = 0; k < 4; ++k) data[j / 8][k][j % 8] = Matrix(image, k);
            for (DWORD& v : image) v = Step(v, 0);
        }
        std::memset(state, 0, sizeof state);
        static_assert(kGroup == 1u << 11);
        for (int from = 0; from < 4; ++from) {
            for (int e = 0; e < 8; ++e) image[e] = Powers().Apply(11, 1u << (8 * from + e));
            for (int k = 0; k < 4; ++k) state[k][from] = Matrix(image, k);
        }
    }
};

const WideTables& Wide()
{
    static const WideTables* tables = new WideTables;  // 8 KiB: made on first use, kept
    return *tables;
}

// Asked of the processor on first use only: a program that never checks a
// large buffer pays nothing at its start.
bool HasWide()
{
    static const bool has = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid_count(1, 0, &a, &b, &c, &d) || !(c & bit_OSXSAVE)) return false;
        // The system keeps the AVX-512 registers (opmask, upper halves, upper sixteen).
        unsigned lo = 0, hi = 0;
        __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
        if ((lo & 0xE6) != 0xE6) return false;
        if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
        return (b & bit_AVX512F) && (b & bit_AVX512BW) && (c & bit_AVX512VBMI) && (c & bit_GFNI);
    }();
    return has;
}

#define TW_WIDE_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi,gfni")))

// The eight 64-bit lanes of a value XORed into one.
TW_WIDE_TARGET inline uint64_t FoldLanes(__m512i v)
{
    __m256i half = _mm256_xor_si256(_mm512_castsi512_si256(v), _mm512_extracti64x4_epi64(v, 1));
    __m128i quarter = _mm_xor_si128(_mm256_castsi256_si128(half), _mm256_extracti128_si256(half, 1));
    return static_cast<uint64_t>(_mm_cvtsi128_si64(quarter)) ^ static_cast<uint64_t>(_mm_extract_epi64(quarter, 1));
}

// The values of groups x kGroup bytes at p: the eight blocks' runs, each
// from 0 over its block of every group, folded together.
TW_WIDE_TARGET DWORD WideRuns(const BYTE* p, size_t groups)
{
    const WideTables& w = Wide();
    // Byte 8s+t of a lane-per-block value to byte 8t+s: lane t then holds
    // position t of every block.
    alignas(64) static const BYTE kCross[64] = {
        0, 8,  16, 24, 32, 40, 48, 56, 1, 9,  17, 25, 33, 41, 49, 57, 2, 10, 18, 26, 34, 42,
        50, 58, 3, 11, 19, 27, 35, 43, 51, 59, 4, 12, 20, 28, 36, 44, 52, 60, 5, 13, 21, 29,
        37, 45, 53, 61, 6, 14, 22, 30, 38, 46, 54, 62, 7, 15, 23, 31, 39, 47, 55, 63};
    const __m512i cross = _mm512_load_si512(kCross);
    // Lane k, byte s: byte k of block s's run so far.
    __m512i runs = _mm512_setzero_si512();
    for (size_t g = 0; g < groups; ++g, p += kGroup) {
        __m512i acc[4];
        for (int k = 0; k < 4; ++k) acc[k] = _mm512_gf2p8affine_epi64_epi8(runs, _mm512_load_si512(w.state[k]), 0);
        for (size_t column = 0; column < kBlock / 64; ++column) {
            __m512i z[8];
            for (int s = 0; s < 8; ++s) z[s] = _mm512_loadu_si512(p + s * kBlock + column * 64);
            // Eight by eight 64-bit words turned over: word q of each block
            // into lane s of register q.
            __m512i t[8], u[8], v[8];
            for (int i = 0; i < 8; i += 2) {
                t[i] = _mm512_unpacklo_epi64(z[i], z[i + 1]);
                t[i + 1] = _mm512_unpackhi_epi64(z[i], z[i + 1]);
            }
            for (int i = 0; i < 8; i += 4) {
                u[i] = _mm512_shuffle_i64x2(t[i], t[i + 2], 0x88);
                u[i + 1] = _mm512_shuffle_i64x2(t[i + 1], t[i + 3], 0x88);
                u[i + 2] = _mm512_shuffle_i64x2(t[i], t[i + 2], 0xDD);
                u[i + 3] = _mm512_shuffle_i64x2(t[i + 1], t[i + 3], 0xDD);
            }
            for (int i = 0; i < 4; ++i) {
                v[i] = _mm512_shuffle_i64x2(u[i], u[i + 4], 0x88);
                v[i + 4] = _mm512_shuffle_i64x2(u[i], u[i + 4], 0xDD);
            }
            for (int q = 0; q < 8; ++q) {
                __m512i bytes = _mm512_permutexvar_epi8(cross, v[q]);
                const uint64_t(&m)[4][8] = w.data[column * 8 + q];
                for (int k = 0; k < 4; ++k)
                    acc[k] = _mm512_xor_si512(acc[k], _mm512_gf2p8affine_epi64_epi8(bytes, _mm512_load_si512(m[k]), 0));
            }
        }
        runs = _mm512_set_epi64(0, 0, 0, 0, static_cast<long long>(FoldLanes(acc[3])), static_cast<long long>(FoldLanes(acc[2])),
                                static_cast<long long>(FoldLanes(acc[1])), static_cast<long long>(FoldLanes(acc[0])));
    }
    alignas(64) BYTE lanes[64];
    _mm512_store_si512(lanes, runs);
    // Block s's run, then the next block's appended to it, and so on.
    CCrc32 all(0);
    for (int s = 0; s < 8; ++s) {
        DWORD run = lanes[s] | static_cast<DWORD>(lanes[8 + s]) << 8 | static_cast<DWORD>(lanes[16 + s]) << 16 |
                    static_cast<DWORD>(lanes[24 + s]) << 24;
        all.Append(run, kBlock);
    }
    return all.m_value;
}

}  // namespace
#endif

void CCrc32::Update(const void* bytes, size_t n)
{
    const BYTE* p = static_cast<const BYTE*>(bytes);
    const StrideTables& t = kStrideTables;
#if TW_CRC32_WIDE
    if (n >= kGroup && HasWide()) {
        // The groups' value from 0, appended to the value so far; the rest
        // as below.
        size_t groups = n / kGroup;
        Append(WideRuns(p, groups), groups * kGroup);
        p += groups * kGroup;
        n -= groups * kGroup;
    }
#endif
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
