#include "lh5_bit_reader.h"

#include "compress_method.h"

#include <algorithm>

void CLh5BitReader::Start(DWORD storedSize)
{
    m_storedSize = storedSize;
    m_left = storedSize;
    m_zeroBytes = 0;
    m_next = m_end = m_buffer;
    m_bits = 0;
    m_count = 0;
    Refill();
}

void CLh5BitReader::RefillSlowly()
{
    while (m_count < 56) {
        if (m_end - m_next >= 8) {
            Refill();
            return;
        }
        if (m_left > 0) {
            // Keeps the few bytes left and fetches more behind them. A volume
            // that ends early gives zero bytes in place of the missing ones.
            size_t kept = static_cast<size_t>(m_end - m_next);
            std::memmove(m_buffer, m_next, kept);
            UINT n = static_cast<UINT>(std::min<size_t>(m_left, kBufferSize - kept));
            UINT got = m_method.Read(m_buffer + kept, n);
            if (got < n) std::memset(m_buffer + kept + got, 0, n - got);
            m_left -= n;
            m_next = m_buffer;
            m_end = m_buffer + kept + n;
            continue;
        }
        if (m_next < m_end) {
            m_bits |= static_cast<uint64_t>(*m_next++) << (56 - m_count);
        } else {
            ++m_zeroBytes;
        }
        m_count += 8;
    }
}

uint64_t CLh5BitReader::ConsumedBits() const
{
    uint64_t fed = uint64_t(m_storedSize - m_left) - static_cast<uint64_t>(m_end - m_next) + m_zeroBytes;
    return fed * 8 - static_cast<uint64_t>(m_count);
}

BOOL CLh5BitReader::ReadPastEnd() const
{
    return ConsumedBits() > uint64_t(m_storedSize) * 8;
}

DWORD CLh5BitReader::UnreadStoredBytes() const
{
    uint64_t stored = uint64_t(m_storedSize) * 8, consumed = ConsumedBits();
    return consumed >= stored ? 0 : static_cast<DWORD>((stored - consumed) / 8);
}
