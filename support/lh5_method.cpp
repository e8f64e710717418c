#include "lh5_method.h"

#include "xexception.h"

#include <afx.h>

#include <algorithm>
#include <new>
#include <vector>

CLh5Method::CLh5Method() : m_codec(std::make_unique<CLh5Codec>(*this)) {}

CLh5Method::~CLh5Method() = default;

DWORD CLh5Method::Compress()
{
    try {
        return m_codec->Encode();
    } catch (const std::bad_alloc&) {
        // The encoder's working memory: the framework's memory exception.
        AfxThrowMemoryException();
    }
}

UINT CLh5Method::Read(void* buffer, UINT n)
{
    UINT got = CCompressMethod::Read(buffer, n);
    // The codec asks only for stored bytes: less than asked for means the
    // archive was cut or its next volume could not be opened.
    if (m_bDecoding && got < n) ThrowInputEnded();
    return got;
}

void CLh5Method::Decompress(DWORD storedSize, DWORD unpackedSize)
{
    struct Decoding {
        BOOL& flag;
        explicit Decoding(BOOL& f) : flag(f) { flag = TRUE; }
        ~Decoding() { flag = FALSE; }
    } decoding(m_bDecoding);
    m_bytesToProduce = unpackedSize;
    m_codec->StartDecoding(storedSize);
    m_copyCount = 0;
    m_copyPosition = 0;
    // The window is the output itself; it starts zeroed so that a match
    // reaching before the first byte copies zeros, not stale memory.
    std::vector<BYTE> window(CLh5Codec::kWindowSize, 0);
    while (m_bytesToProduce != 0) {
        if (IsCancelled()) return;
        UINT n = std::min<DWORD>(m_bytesToProduce, CLh5Codec::kWindowSize);
        m_codec->DecodeStep(n, window.data(), m_copyCount, m_copyPosition);
        if (m_codec->ReadPastEnd()) AfxThrowFileException(CFileException::endOfFile, -1, NULL);
        Write(window.data(), n);
        m_bytesToProduce -= n;
    }
    if (m_codec->UnreadStoredBytes() > 0) throw new CMultiFileException(CMultiFileException::corruptTable);
}
