#include "stored_method.h"

#include <afx.h>

#include <algorithm>

CStoredMethod::CStoredMethod() : m_buffer(kBufferSize) {}

DWORD CStoredMethod::Compress()
{
    for (UINT got; (got = Read(m_buffer.data(), kBufferSize)) != 0;) Write(m_buffer.data(), got);
    return 0;
}

void CStoredMethod::Decompress(DWORD storedSize, DWORD unpackedSize)
{
    DWORD remaining = storedSize;
    while (remaining > 0) {
        UINT got = Read(m_buffer.data(), std::min<DWORD>(remaining, kBufferSize));
        if (got == 0) ThrowInputEnded();
        WriteAsRead(m_buffer.data(), got);
        remaining -= got;
    }
}
