#include "xexception.h"
#include "lh5_encoder.h"
#include "lh5_lzh_wrap.h"
#include "lh5_memory.h"

#include <afx.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace {

std::vector<BYTE> Bytes(const std::string& s)
{
    return std::vector<BYTE>(s.begin(), s.end());
}

std::vector<BYTE> RandomBytes(size_t n, unsigned seed, int alphabet = 256)
{
    std::mt19937 rng(seed);
    std::vector<BYTE> v(n);
    for (BYTE& b : v) b = static_cast<BYTE>(rng() % alphabet);
    return v;
}

// Text-like data with long and short repeats at every distance up to the window.
std::vector<BYTE> MixedBytes(size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<BYTE> v;
    while (v.size() < n) {
        if (v.size() > 16 && rng() % 3) {
            size_t dist = 1 + rng() % std::min<size_t>(v.size(), 8191);
            size_t len = 3 + rng() % (rng() % 4 ? 20 : 300);
            for (size_t i = 0; i < len; ++i) v.push_back(v[v.size() - dist]);
        } else {
            v.push_back(static_cast<BYTE>("etaoin shrdlu\n"[rng() % 14]));
        }
    }
    v.resize(n);
    return v;
}

struct Inputs {
    const char* name;
    std::vector<BYTE> data;
};

std::vector<Inputs> RoundTripInputs()
{
    return {
        {"empty", {}},
        {"one byte", Bytes("a")},
        {"abc", Bytes("abc")},
        {"run of one byte", std::vector<BYTE>(100000, 'z')},
        {"two-byte period", [] { std::vector<BYTE> v; for (int i = 0; i < 50000; ++i) v.push_back(i & 1 ? 'b' : 'a'); return v; }()},
        {"random", RandomBytes(70000, 1)},
        {"small alphabet", RandomBytes(200000, 2, 3)},
        {"mixed", MixedBytes(300000, 3)},
        {"window-wide repeat", [] { auto v = RandomBytes(8191, 4); auto w = v; w.insert(w.end(), v.begin(), v.end()); w.insert(w.end(), v.begin(), v.end()); return w; }()},
    };
}

// The cause of the CMultiFileException that body throws, or -1.
template <typename Body>
int ArchiveCause(Body body)
{
    try {
        body();
    } catch (CMultiFileException* e) {
        int cause = e->m_nCause;
        e->Delete();
        return cause;
    }
    return -1;
}

// MSB-first bit writer for hand-made streams.
struct Bits {
    std::vector<BYTE> bytes;
    int used = 0;
    Bits& Put(int n, UINT v)
    {
        for (int i = n - 1; i >= 0; --i) {
            if (used % 8 == 0) bytes.push_back(0);
            if ((v >> i) & 1) bytes.back() |= static_cast<BYTE>(0x80 >> (used % 8));
            ++used;
        }
        return *this;
    }
};

TEST(Lh5Codec, EncoderOutputDecodesToTheInput)
{
    for (const Inputs& in : RoundTripInputs()) {
        std::vector<BYTE> packed = Lh5Encode(in.data);
        EXPECT_EQ(Lh5Decode(packed, static_cast<DWORD>(in.data.size())), in.data) << in.name;
        if (in.data.size() >= 100000 && std::string(in.name) != "random") {
            EXPECT_LT(packed.size(), in.data.size() / 2) << in.name;
        }
    }
}

// Hands its input over a few bytes a read, as a stream cut at odd places.
class TrickleLh5Method : public CMemoryLh5Method {
public:
    TrickleLh5Method(std::vector<BYTE> input, UINT most) : CMemoryLh5Method(std::move(input)), m_most(most) {}
    UINT Read(void* buffer, UINT n) override { return CMemoryLh5Method::Read(buffer, std::min(n, m_most)); }
    UINT m_most;
};

TEST(Lh5Codec, TheEncoderStreamsWhateverPiecesItsInputComesIn)
{
    // Its text buffer of two windows slides many times over this.
    std::vector<BYTE> data = MixedBytes(100000, 9);
    std::vector<BYTE> packed = Lh5Encode(data);
    EXPECT_EQ(Lh5Decode(packed, static_cast<DWORD>(data.size())), data);
    for (UINT most : {1u, 7u, 4097u}) {
        TrickleLh5Method encoder(data, most);
        encoder.Compress();
        EXPECT_TRUE(encoder.m_output == packed) << most;
    }
}

TEST(Lh5Codec, IndependentDecoderAcceptsTheEncoderOutput)
{
    if (access("/usr/bin/lha", X_OK) != 0) GTEST_SKIP() << "lha is not installed";
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("lh5-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (const Inputs& in : RoundTripInputs()) {
        if (in.data.empty()) continue;
        std::vector<BYTE> archive = WrapLevel0Lzh("member.bin", Lh5Encode(in.data), in.data);
        std::filesystem::path file = dir / "test.lzh";
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(archive.data()), archive.size());
        std::string command = "lha pq " + file.string() + " member.bin 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::vector<BYTE> printed;
        BYTE buffer[65536];
        for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) printed.insert(printed.end(), buffer, buffer + got);
        EXPECT_EQ(pclose(pipe), 0) << in.name;
        EXPECT_TRUE(printed == in.data) << in.name << ": lha printed " << printed.size() << " bytes";
    }
    std::filesystem::remove_all(dir);
}

TEST(Lh5Codec, OneSymbolCodesTakeNoBits)
{
    // 5 symbols; code-length code: one symbol (0); literal code: only 'x';
    // position code: only 0. Nothing follows the header.
    Bits s;
    s.Put(16, 5).Put(5, 0).Put(5, 0).Put(9, 0).Put(9, 'x').Put(4, 0).Put(4, 0);
    EXPECT_EQ(Lh5Decode(s.bytes, 5), Bytes("xxxxx"));

    // Literal code only the match of length 3, position code only code 1
    // (distance 2): two matches that take no bits copy from the zeroed window.
    Bits m;
    m.Put(16, 2).Put(5, 0).Put(5, 0).Put(9, 0).Put(9, 256).Put(4, 0).Put(4, 1);
    EXPECT_EQ(Lh5Decode(m.bytes, 6), std::vector<BYTE>(6, 0));
}

TEST(Lh5Codec, MatchesRunAcrossDecodeSteps)
{
    // A repeat that straddles the 8192-byte step and reaches back into the
    // previous step's output.
    std::vector<BYTE> data = RandomBytes(8000, 5);
    std::vector<BYTE> again(data.begin() + 100, data.end());
    data.insert(data.end(), again.begin(), again.end());
    data.insert(data.end(), again.begin(), again.end());
    EXPECT_EQ(Lh5Decode(Lh5Encode(data), static_cast<DWORD>(data.size())), data);
}

TEST(Lh5Codec, DamagedTablesAreRejectedBeforeAnySymbol)
{
    struct Case {
        const char* name;
        Bits bits;
    };
    auto header = [] { Bits b; b.Put(16, 1); return b; };
    std::vector<Case> cases;
    // Code-length code over-full: four lengths of 1.
    cases.push_back({"over-full small code", header().Put(5, 4).Put(3, 1).Put(3, 1).Put(3, 1).Put(2, 0).Put(3, 1)});
    // Incomplete: one length of 1.
    cases.push_back({"incomplete small code", header().Put(5, 1).Put(3, 1)});
    cases.push_back({"small count above 19", header().Put(5, 20)});
    cases.push_back({"small single symbol 19", header().Put(5, 0).Put(5, 19)});
    // A length of 17: seven, then ten more ones and a zero.
    cases.push_back({"length above 16", header().Put(5, 1).Put(3, 7).Put(10, 0x3FF).Put(1, 0)});
    // With a one-symbol code-length code of symbol 3 (length 1 each):
    // four literal lengths of 1 overflow the 12-bit table when summed in 16 bits.
    cases.push_back({"over-full literal code", header().Put(5, 0).Put(5, 3).Put(9, 4)});
    cases.push_back({"literal count above 510", header().Put(5, 0).Put(5, 3).Put(9, 511)});
    cases.push_back({"literal single symbol 510", header().Put(5, 0).Put(5, 0).Put(9, 0).Put(9, 510)});
    // Code 2 (a run of 20 + 9 bits) of 491 zeros after one length: past 510.
    cases.push_back({"zero run past the end", header().Put(5, 0).Put(5, 2).Put(9, 2).Put(9, 490).Put(9, 491)});
    cases.push_back({"position count above 14", header().Put(5, 0).Put(5, 0).Put(9, 0).Put(9, 'a').Put(4, 15)});
    cases.push_back({"position single symbol 14", header().Put(5, 0).Put(5, 0).Put(9, 0).Put(9, 'a').Put(4, 0).Put(4, 14)});
    for (Case& c : cases) {
        c.bits.Put(32, 0);
        CMemoryLh5Method method(c.bits.bytes);
        EXPECT_EQ(ArchiveCause([&] { method.Decompress(static_cast<DWORD>(c.bits.bytes.size()), 100); }), CMultiFileException::corruptTable) << c.name;
        EXPECT_TRUE(method.m_output.empty()) << c.name;
    }
}

TEST(Lh5Codec, ForgedUnpackedSizeEndsAtTheStoredData)
{
    std::vector<BYTE> packed = Lh5Encode(Bytes("a short member"));
    CMemoryLh5Method method(packed);
    int cause = -1;
    try {
        method.Decompress(static_cast<DWORD>(packed.size()), 0x7FFFFFFF);
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::endOfFile);
    EXPECT_LE(method.m_output.size(), 8192u);
    // The reader never takes more than the stored bytes from its input.
    std::vector<BYTE> withTail = packed;
    withTail.push_back(0xAA);
    CMemoryLh5Method exact(withTail);
    exact.Decompress(static_cast<DWORD>(packed.size()), 14);
    EXPECT_EQ(exact.m_pos, packed.size());
}

TEST(Lh5Codec, TreeBuilderLimitsLengthsTo16AndStaysComplete)
{
    // Fibonacci frequencies give a Huffman tree 22 deep.
    WORD freq[lh5::kLiteralCodes] = {};
    WORD a = 1, b = 1;
    for (int i = 0; i < 23; ++i) {
        freq[i * 7] = a;
        WORD next = static_cast<WORD>(a + b);
        a = b;
        b = next;
    }
    BYTE lengths[lh5::kLiteralCodes];
    WORD codes[lh5::kLiteralCodes];
    EXPECT_GE(CLh5Encoder::MakeTree(lh5::kLiteralCodes, freq, lengths, codes), lh5::kLiteralCodes);
    uint32_t kraft = 0;
    for (int i = 0; i < lh5::kLiteralCodes; ++i) {
        EXPECT_LE(lengths[i], 16);
        EXPECT_EQ(lengths[i] != 0, freq[i] != 0);
        if (lengths[i]) kraft += 1u << (16 - lengths[i]);
    }
    EXPECT_EQ(kraft, 1u << 16);
}

}  // namespace
