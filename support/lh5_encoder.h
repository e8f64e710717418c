// CLh5Encoder: packs a stream in the -lh5- format. The input streams through
// a text buffer of two windows and one longest match, so memory stays the
// same whatever the size of the member; a hash-chain match finder with lazy
// matching feeds the symbols, which go out in blocks of canonical Huffman
// codes.
#pragma once

#include "lh5_format.h"

#include <windef.h>

#include <cstdint>
#include <vector>

class CCompressMethod;

class CLh5Encoder {
public:
    explicit CLh5Encoder(CCompressMethod& method);
    CLh5Encoder(const CLh5Encoder&) = delete;
    CLh5Encoder& operator=(const CLh5Encoder&) = delete;

    // Packs the method's whole input into its output; returns the number of
    // bytes written.
    DWORD Encode();

    // Code lengths (at most 16) and canonical codes for an alphabet of n
    // symbols; returns the only used symbol (or 0) with all lengths 0 when
    // fewer than two are used, else a number of at least n.
    static int MakeTree(int n, const WORD* freq, BYTE* lengths, WORD* codes);

private:
    struct Match {
        UINT length = 0, distance = 0;
    };

    // The text buffer holds what the match finder needs from pos on: the
    // window behind it and a longest match (and one byte) ahead.
    void FillText(uint64_t pos);
    BYTE At(uint64_t p) const { return m_text[static_cast<size_t>(p - m_base)]; }
    UINT Hash(uint64_t p) const;
    void Insert(uint64_t p);
    Match Find(uint64_t p) const;

    void StartEncoding();
    // A literal (code below 256) or a match (code = length + 253) whose
    // position is the distance minus 1.
    void Output(UINT code, UINT position);
    void SendBlock();
    DWORD EndEncoding();
    void PutBits(int n, UINT value);
    void FlushOutput();
    void CountLengthFrequencies();
    void WriteSmallLengths(int n, int countBits, int escape);
    void WriteLiteralLengths();

    CCompressMethod& m_method;

    // Match finder: absolute positions of the input, -1 for none.
    std::vector<BYTE> m_text;
    uint64_t m_base = 0;   // the input position of m_text[0]
    uint64_t m_end = 0;    // the input position behind the last byte read
    bool m_inputEnded = false;
    std::vector<int64_t> m_head;
    std::vector<int64_t> m_prev;

    // Symbols of the block being gathered, with their frequencies.
    struct Symbol {
        WORD code;
        WORD position;
    };
    std::vector<Symbol> m_symbols;
    UINT m_symbolBytes = 0;
    WORD m_literalFreq[lh5::kTreeNodes] = {};
    WORD m_positionFreq[2 * lh5::kPositionCodes - 1] = {};
    WORD m_lengthFreq[2 * lh5::kLengthCodes - 1] = {};
    BYTE m_literalLengths[lh5::kLiteralCodes] = {};
    BYTE m_smallLengths[lh5::kLengthCodes] = {};
    WORD m_literalCodes[lh5::kLiteralCodes] = {};
    WORD m_smallCodes[lh5::kLengthCodes] = {};

    // Bit writer.
    uint64_t m_outBits = 0;
    int m_outCount = 0;
    std::vector<BYTE> m_out;
    DWORD m_written = 0;
};
