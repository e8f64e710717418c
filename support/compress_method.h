// CCompressMethod: one run of a packing method between two multi-volume
// streams. The input and output are bound only while CompressStreams or
// DecompressStreams runs; one object serves one extraction.
#pragma once

#include <windef.h>

class CMultiFile;

class CCompressMethod {
public:
    CCompressMethod() = default;
    virtual ~CCompressMethod() = default;
    CCompressMethod(const CCompressMethod&) = delete;
    CCompressMethod& operator=(const CCompressMethod&) = delete;

    virtual void Cancel();
    // One byte of the input; 0 when the input has no byte left.
    virtual BYTE ReadByte();
    virtual UINT Read(void* buffer, UINT n);
    virtual void WriteByte(BYTE byte);
    virtual void Write(const void* buffer, UINT n);
    virtual DWORD Compress() = 0;
    virtual DWORD CompressStreams(CMultiFile& input, CMultiFile& output);
    virtual void Decompress(DWORD storedSize, DWORD unpackedSize) = 0;
    virtual void DecompressStreams(CMultiFile& input, CMultiFile& output, DWORD storedSize, DWORD unpackedSize);

    BOOL IsCancelled() const { return m_bCancel; }

protected:
    // The input ended before the member's stored data did (a cut archive or a
    // volume that cannot be reached): the framework's end of file, naming the
    // volume that ended.
    [[noreturn]] void ThrowInputEnded() const;
    // Writes bytes that the last Read put into buffer, unchanged: when both
    // went straight to the streams, the check value the input took of them
    // is folded into the output's instead of a second pass over them.
    void WriteAsRead(const void* buffer, UINT n);

    CMultiFile* m_pInput = nullptr;
    CMultiFile* m_pOutput = nullptr;
    BOOL m_bCancel = FALSE;
};
