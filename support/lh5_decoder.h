// CLh5Decoder: unpacks one -lh5- stream. Its method calls Start at the head
// of each member, then Step until the member's unpacked size is produced;
// blocks open and close as their headers say, and a match may run on from
// one step into the next.
#pragma once

#include "lh5_bit_reader.h"
#include "lh5_format.h"
#include "lh5_table.h"

#include <windef.h>

class CCompressMethod;

class CLh5Decoder {
public:
    // Bytes behind a step's output that Step may overwrite: matches are
    // copied up to 16 bytes at a time.
    static constexpr UINT kSlack = 16;

    explicit CLh5Decoder(CCompressMethod& method) : m_in(method) {}

    // Primes the reader for a member of storedSize stored bytes; no block is
    // open and no match pending.
    void Start(DWORD storedSize);
    // Produces count bytes (at most 8192) at out. The 8192 bytes before out
    // hold the output that came before (zeros before the first byte); the
    // kSlack bytes behind out + count may be overwritten.
    void Step(BYTE* out, UINT count);
    BOOL ReadPastEnd() const { return m_in.ReadPastEnd(); }
    DWORD UnreadStoredBytes() const { return m_in.UnreadStoredBytes(); }

private:
    void ReadBlockHeader();
    void ReadSmallLengths(int entries, int countBits, int escape);
    void ReadLiteralLengths();
    // Copies n bytes from distance back; returns out + n.
    static inline BYTE* CopyMatch(BYTE* out, UINT distance, UINT n);

    CLh5BitReader m_in;
    CLh5Table m_literals;
    CLh5Table m_small;  // the code-length code, then the position code
    BYTE m_literalLengths[lh5::kLiteralCodes] = {};
    BYTE m_smallLengths[lh5::kLengthCodes] = {};
    UINT m_blockRemaining = 0;
    // A match that the previous step left unfinished.
    UINT m_copyCount = 0;
    UINT m_copyDistance = 0;
};
