#include "lh5_method.h"

#include "xexception.h"

#include <afx.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

CLh5Method::CLh5Method() : m_codec(std::make_unique<CLh5Codec>(*this)) {}

CLh5Method::~CLh5Method() = default;

DWORD CLh5Method::Compress()
{
    try {
        return m_codec->Encoder().Encode();
    } catch (const std::bad_alloc&) {
        // The encoder's working memory: the framework's memory exception.
        AfxThrowMemoryException();
    }
}

UINT CLh5Method::Read(void* buffer, UINT n)
{
    UINT got = CCompressMethod::Read(buffer, n);
    // The decoder asks only for stored bytes: less than asked for means the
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
    constexpr UINT kStep = lh5::kWindowSize;
    m_bytesToProduce = unpackedSize;
    CLh5Decoder& decoder = m_codec->Decoder();
    decoder.Start(storedSize);
    // The window that matches copy from stands before each step's output; it
    // starts zeroed so that a match reaching before the first byte copies
    // zeros, not stale memory.
    std::vector<BYTE> buffer(lh5::kWindowSize + kStep + CLh5Decoder::kSlack, 0);
    BYTE* out = buffer.data() + lh5::kWindowSize;
    while (m_bytesToProduce != 0) {
        if (IsCancelled()) return;
        UINT n = std::min<DWORD>(m_bytesToProduce, kStep);
        decoder.Step(out, n);
        if (decoder.ReadPastEnd()) AfxThrowFileException(CFileException::endOfFile, -1, NULL);
        Write(out, n);
        m_bytesToProduce -= n;
        std::memmove(buffer.data(), buffer.data() + n, lh5::kWindowSize);
    }
    if (decoder.UnreadStoredBytes() > 0) throw new CMultiFileException(CMultiFileException::corruptTable);
}
