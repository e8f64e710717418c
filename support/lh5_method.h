// CLh5Method: archive method 3, the LHA -lh5- stream, through one CLh5Codec.
#pragma once

#include "compress_method.h"
#include "lh5_codec.h"

#include <memory>

class CLh5Method : public CCompressMethod {
public:
    CLh5Method();
    ~CLh5Method() override;

    // The encoder; returns the number of bytes written.
    DWORD Compress() override;
    // Produces unpackedSize bytes from storedSize stored bytes, 8192 at a
    // time; a cancel is taken up between those steps. A stream that needs
    // more than its stored bytes, or whose input ends before them, throws
    // CFileException endOfFile, so a forged unpacked size cannot make it
    // write on and on; one that leaves whole stored bytes unread is damaged
    // (its sizes disagree) and throws the corrupt-table error, since the next
    // entry header would be looked for in the middle of its data.
    void Decompress(DWORD storedSize, DWORD unpackedSize) override;
    // While decoding, a short read is the end of the input, never zeros.
    UINT Read(void* buffer, UINT n) override;

    CLh5Codec& Codec() { return *m_codec; }

private:
    std::unique_ptr<CLh5Codec> m_codec;
    DWORD m_bytesToProduce = 0;
    BOOL m_bDecoding = FALSE;
};
