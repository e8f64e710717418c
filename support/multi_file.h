// CMultiFile: a logical data stream over one or more volume files. Reads and
// writes are cut at block boundaries and at the data limit; a subclass hears
// of every full block (OnProgress) and of the end of a volume
// (OnEndOfVolume), and every byte that passes is folded into the check value.
// Raw reads and writes bypass all of that; the archive headers use them.
#pragma once

#include "crc32.h"
#include "path_file.h"

class CMultiFile : public CPathFile {
public:
    enum Direction { kRead = 0, kWrite = 1 };
    static constexpr LONG kDataLimit = 0x7FFFFFFF;

    CMultiFile() = default;
    ~CMultiFile() override;

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;

    // Opens another volume; the logical positions run on and are kept as the
    // saved positions of this volume.
    virtual void OpenNextVolume(LPCTSTR path);
    virtual UINT RawRead(void* buffer, UINT n);
    virtual void RawWrite(const void* buffer, UINT n);
    virtual void OnProgress();
    // TRUE stops the read; a subclass that has opened the next volume answers FALSE.
    virtual BOOL OnEndOfVolume();

    // Whether the last Read filled exactly buffer with n bytes, and the check
    // value of those bytes from 0. Asked once: the answer is forgotten.
    BOOL TakeLastReadCheck(const void* buffer, UINT n, DWORD& check);
    // Write, for bytes whose own check value is already known.
    void WriteChecked(const void* buffer, UINT n, DWORD check);

    LONG GetLogicalPosition(int direction) const;
    LONG GetSavedPosition(int direction) const;
    LONG RemainingToLimit(int direction) const;
    // 0x7FFFFFFF without blocks, else 1 to blockSize.
    LONG LeftInBlock(int direction) const;

    LONG m_blockSize = 0;
    LONG m_dataLimit = kDataLimit;
    LONG m_readPosition = 0;
    LONG m_writePosition = 0;
    LONG m_savedReadPosition = 0;
    LONG m_savedWritePosition = 0;
    CCrc32 m_check{0};

private:
    void WritePieces(const BYTE* buffer, UINT n);
    // The size of the next piece of a transfer of want bytes.
    UINT PieceSize(int direction, UINT want) const;
    bool OnBoundary(int direction) const;

    struct LastRead {
        const void* buffer = nullptr;
        UINT n = 0;
        DWORD check = 0;
    } m_lastRead;
};
