// CLh5BitReader: the -lh5- decoder's input, most significant bit first. It
// keeps up to 64 bits of the stream ahead and refills them a word at a time,
// but it takes exactly the member's stored bytes from its method and feeds
// zero bits after them, as the format's 16-bit reader does.
#pragma once

#include <windef.h>

#include <cstdint>
#include <cstring>

class CCompressMethod;

class CLh5BitReader {
public:
    explicit CLh5BitReader(CCompressMethod& method) : m_method(method) {}
    CLh5BitReader(const CLh5BitReader&) = delete;
    CLh5BitReader& operator=(const CLh5BitReader&) = delete;

    // Starts on a member of storedSize bytes.
    void Start(DWORD storedSize);

    // The reader's position, for a decode loop to keep in registers: its
    // stores to the output could otherwise alias the reader's fields.
    struct Cursor {
        uint64_t bits;
        int count;
        const BYTE* next;
        const BYTE* end;

        // At least 56 bits ahead; false when the buffer holds too few bytes
        // for a refill in one word.
        bool Refill()
        {
            if (count >= 56) return true;
            if (end - next < 8) return false;
            // The bits below the whole bytes taken are the following stream
            // bits themselves, so the next refill ORs in the same values.
            uint64_t word;
            std::memcpy(&word, next, sizeof word);
            bits |= __builtin_bswap64(word) >> count;
            next += (63 - count) >> 3;
            count |= 56;
            return true;
        }
        UINT Peek(int n) const { return n == 0 ? 0 : static_cast<UINT>(bits >> (64 - n)); }
        void Skip(int n)
        {
            bits <<= n;
            count -= n;
        }
    };
    Cursor Take() const { return {m_bits, m_count, m_next, m_end}; }
    void Put(const Cursor& c)
    {
        m_bits = c.bits;
        m_count = c.count;
        m_next = c.next;
        m_end = c.end;
    }

    // At least 56 bits ahead after this.
    void Refill()
    {
        Cursor c = Take();
        if (c.Refill()) {
            Put(c);
            return;
        }
        RefillSlowly();
    }
    // The next n bits (n from 0 to 32, no more than are ahead), not consumed.
    UINT Peek(int n) const { return n == 0 ? 0 : static_cast<UINT>(m_bits >> (64 - n)); }
    void Skip(int n)
    {
        m_bits <<= n;
        m_count -= n;
    }
    // n from 0 to 16: the next n bits, consumed; refills first.
    UINT Get(int n)
    {
        Refill();
        UINT v = Peek(n);
        Skip(n);
        return v;
    }
    // TRUE once more bits were consumed than the member's stored bytes hold:
    // the stream is damaged and would otherwise run on zero bits.
    BOOL ReadPastEnd() const;
    // The whole stored bytes of which no bit was consumed; a conforming
    // encoder leaves at most seven bits of its last byte over.
    DWORD UnreadStoredBytes() const;

private:
    void RefillSlowly();
    uint64_t ConsumedBits() const;

    static constexpr UINT kBufferSize = 16384;

    CCompressMethod& m_method;
    uint64_t m_bits = 0;
    int m_count = 0;
    const BYTE* m_next = m_buffer;
    const BYTE* m_end = m_buffer;
    DWORD m_storedSize = 0;
    DWORD m_left = 0;  // stored bytes not yet taken from the method
    uint64_t m_zeroBytes = 0;
    BYTE m_buffer[kBufferSize];
};
