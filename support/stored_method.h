// CStoredMethod: archive method 2, the member's data stored as it is.
#pragma once

#include "compress_method.h"

#include <vector>

class CStoredMethod : public CCompressMethod {
public:
    static constexpr UINT kBufferSize = 16384;

    CStoredMethod();

    // Copies the input to the output until a read gives nothing; returns 0.
    DWORD Compress() override;
    // Copies storedSize bytes; input that ends early throws CFileException endOfFile.
    void Decompress(DWORD storedSize, DWORD unpackedSize) override;

private:
    std::vector<BYTE> m_buffer;
};
