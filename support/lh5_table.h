// CLh5Table: a decoding table of the -lh5- decoder, built from the code
// lengths of a canonical code. A direct lookup of the next tableBits bits
// gives the symbol and its code length in one step; codes longer than that
// go on through branch nodes, one bit a node.
#pragma once

#include "lh5_bit_reader.h"
#include "lh5_format.h"

#include <windef.h>

class CLh5Table {
public:
    // Builds the table from count code lengths. A code that is not exactly
    // complete, a length above 16, or a count of lengths that no alphabet
    // holds throws the corrupt-table error; no lengths at all give symbol 0
    // for every lookup, taking no bits.
    void Build(int count, const BYTE* lengths, int tableBits);
    // Every lookup gives symbol and takes no bits: a code of one symbol.
    void Fill(UINT symbol, int tableBits);

    // The next symbol, consumed; TableBits is the width the table was made
    // with. The reader must hold 16 bits ahead.
    template <int TableBits>
    UINT Decode(CLh5BitReader& in) const
    {
        CLh5BitReader::Cursor c = in.Take();
        UINT symbol = Decode<TableBits>(c);
        in.Put(c);
        return symbol;
    }
    template <int TableBits>
    UINT Decode(CLh5BitReader::Cursor& c) const
    {
        WORD e = m_lookup[c.bits >> (64 - TableBits)];
        if (e & kNode) e = Walk(e, c.bits);
        c.Skip(LengthOf(e));
        return SymbolOf(e);
    }

private:
    // An entry: a leaf holds the symbol (bits 0-9) and its code length
    // (bits 10-14); a node (bit 15) the number of a branch node.
    static constexpr WORD kNode = 0x8000;
    static WORD Leaf(UINT symbol, int length) { return static_cast<WORD>(symbol | length << 10); }
    static UINT SymbolOf(WORD e) { return e & 0x3FF; }
    static int LengthOf(WORD e) { return (e >> 10) & 0x1F; }

    WORD Walk(WORD e, uint64_t bits) const;

    int m_tableBits = lh5::kSmallTableBits;
    WORD m_lookup[1 << lh5::kLiteralTableBits] = {};
    WORD m_left[lh5::kTreeNodes] = {};
    WORD m_right[lh5::kTreeNodes] = {};
};
