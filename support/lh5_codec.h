// CLh5Codec: the LHA -lh5- stream: LZ77 over an 8192-byte window with matches
// of 3 to 256 bytes, coded in blocks of canonical Huffman codes whose code
// lengths open each block. The decoder takes exactly the member's stored
// bytes from its method and feeds zero bits after them; the encoder writes
// the same stream. The bit reader keeps 64 bits ahead and refills in whole
// words, but it consumes bits exactly as the format's 16-bit reader does.
#pragma once

#include <windef.h>

#include <cstdint>
#include <vector>

class CCompressMethod;

class CLh5Codec {
public:
    static constexpr int kWindowBits = 13;
    static constexpr UINT kWindowSize = 1u << kWindowBits;   // 8192
    static constexpr UINT kWindowMask = kWindowSize - 1;
    static constexpr UINT kMaxMatch = 256;
    static constexpr UINT kThreshold = 3;
    static constexpr int kLiteralCodes = 256 + kMaxMatch - kThreshold + 1;  // 510
    static constexpr int kPositionCodes = kWindowBits + 1;                   // 14
    static constexpr int kLengthCodes = 16 + 3;                              // 19
    static constexpr int kLiteralCountBits = 9;
    static constexpr int kLengthCountBits = 5;
    static constexpr int kPositionCountBits = 4;
    static constexpr int kLiteralTableBits = 12;
    static constexpr int kSmallTableBits = 8;
    static constexpr int kMaxCodeLength = 16;
    // The code-length alphabet's zero-run escape follows this many lengths.
    static constexpr int kLengthEscapeIndex = 3;

    explicit CLh5Codec(CCompressMethod& method);
    CLh5Codec(const CLh5Codec&) = delete;
    CLh5Codec& operator=(const CLh5Codec&) = delete;

    // Decoder. StartDecoding primes the reader with 16 bits of a member whose
    // stored data is storedSize bytes; no block is open.
    void StartDecoding(DWORD storedSize);
    UINT DecodeLiteralLength();
    // The next match distance minus 1 (0-8191).
    UINT DecodePosition();
    // n from 0 to 16; GetBits(0) is 0 and consumes nothing.
    UINT GetBits(int n)
    {
        if (n == 0) return 0;
        UINT v = static_cast<UINT>(m_bits >> (64 - n));
        FillBits(n);
        return v;
    }
    void FillBits(int n)
    {
        m_bits <<= n;
        m_bitCount -= n;
        if (m_bitCount < 16) Refill();
    }
    UINT PeekBits16() const { return static_cast<UINT>(m_bits >> 48); }
    // Builds a lookup table of 2^tableBits entries, and branch nodes for the
    // longer codes, from count code lengths. A code that is not exactly
    // complete, or a length above 16, throws the corrupt-table error.
    void MakeTable(int count, const BYTE* lengths, int tableBits, WORD* table);
    // Produces count bytes (at most 8192) into the window, resuming the match
    // that the previous step left open in copyCount and copyPosition.
    void DecodeStep(UINT count, BYTE* window, int& copyCount, WORD& copyPosition);
    // TRUE once the reader has consumed bits beyond the member's stored
    // bytes: the stream is damaged and would otherwise run on zero bits.
    BOOL ReadPastEnd() const;
    // The whole stored bytes of which the decoder has used no bit; a
    // conforming encoder leaves at most seven bits of its last byte over.
    DWORD UnreadStoredBytes() const;

    // Encoder: packs the method's whole input into its output; returns the
    // number of bytes written.
    DWORD Encode();
    void StartEncoding();
    // A literal (code below 256) or a match (code = length + 253) whose
    // position is the distance minus 1.
    void Output(UINT code, UINT position);
    void SendBlock();
    DWORD EndEncoding();
    void PutBits(int n, UINT value);
    // Code lengths (at most 16) and canonical codes for an alphabet; returns
    // the only used symbol (or 0) with all lengths 0 when fewer than two are used.
    static int MakeTree(int n, const WORD* freq, BYTE* lengths, WORD* codes);

    DWORD GetCompressedLeft() const { return m_compressedLeft; }

private:
    void Refill();
    uint64_t ConsumedBits() const;
    void ReadBlockHeader();
    void ReadSmallLengths(int entries, int countBits, int escape);
    void ReadLiteralLengths();
    UINT WalkTree(UINT c, UINT symbols, UINT mask) const;

    void CountLengthFrequencies();
    void WriteSmallLengths(int n, int countBits, int escape);
    void WriteLiteralLengths();
    void FlushOutput();

    CCompressMethod& m_method;

    // Bit reader: the next bits of the stream at the top of m_bits.
    uint64_t m_bits = 0;
    int m_bitCount = 0;
    DWORD m_storedSize = 0;
    DWORD m_compressedLeft = 0;
    uint64_t m_zeroBytes = 0;
    BYTE m_in[4096] = {};
    UINT m_inPos = 0, m_inEnd = 0;

    WORD m_left[2 * kLiteralCodes - 1] = {};
    WORD m_right[2 * kLiteralCodes - 1] = {};
    BYTE m_literalLengths[kLiteralCodes] = {};
    BYTE m_smallLengths[kLengthCodes] = {};
    UINT m_blockRemaining = 0;
    WORD m_literalTable[1 << kLiteralTableBits] = {};
    WORD m_smallTable[1 << kSmallTableBits] = {};

    // Encoder state.
    struct Symbol { WORD code; WORD position; };
    std::vector<Symbol> m_symbols;
    UINT m_symbolBytes = 0;
    WORD m_literalFreq[2 * kLiteralCodes - 1] = {};
    WORD m_positionFreq[2 * kPositionCodes - 1] = {};
    WORD m_lengthFreq[2 * kLengthCodes - 1] = {};
    WORD m_literalCodes[kLiteralCodes] = {};
    WORD m_smallCodes[kLengthCodes] = {};
    uint64_t m_outBits = 0;
    int m_outCount = 0;
    std::vector<BYTE> m_out;
    DWORD m_written = 0;
};
