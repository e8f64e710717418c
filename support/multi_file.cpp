#include "multi_file.h"

CMultiFile::~CMultiFile() = default;

BOOL CMultiFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    m_savedReadPosition = 0;
    m_savedWritePosition = 0;
    return CStdioFile::Open(lpszFileName, nOpenFlags, pError);
}

void CMultiFile::OpenNextVolume(LPCTSTR path)
{
    LONG read = m_readPosition;
    LONG write = m_writePosition;
    OpenRead(path);
    m_savedReadPosition = read;
    m_savedWritePosition = write;
}

UINT CMultiFile::RawRead(void* buffer, UINT n)
{
    return CStdioFile::Read(buffer, n);
}

void CMultiFile::RawWrite(const void* buffer, UINT n)
{
    CStdioFile::Write(buffer, n);
}

void CMultiFile::OnProgress() {}

BOOL CMultiFile::OnEndOfVolume()
{
    return TRUE;
}

LONG CMultiFile::GetLogicalPosition(int direction) const
{
    return direction == kRead ? m_readPosition : direction == kWrite ? m_writePosition : 0;
}

LONG CMultiFile::GetSavedPosition(int direction) const
{
    return direction == kRead ? m_savedReadPosition : direction == kWrite ? m_savedWritePosition : 0;
}

LONG CMultiFile::RemainingToLimit(int direction) const
{
    // In 64 bits: a position past the limit must not wrap to a large remainder.
    long long left = static_cast<long long>(m_dataLimit) - GetLogicalPosition(direction);
    return left < 1 ? 0 : static_cast<LONG>(left);
}

LONG CMultiFile::LeftInBlock(int direction) const
{
    if (m_blockSize == 0) return 0x7FFFFFFF;
    long long position = GetLogicalPosition(direction);
    long long inBlock = position % m_blockSize;
    if (inBlock < 0) inBlock += m_blockSize;
    return static_cast<LONG>(m_blockSize - inBlock);
}

UINT CMultiFile::PieceSize(int direction, UINT want) const
{
    UINT piece = want;
    UINT limit = static_cast<UINT>(RemainingToLimit(direction));
    if (limit <= piece) piece = limit;
    UINT block = static_cast<UINT>(LeftInBlock(direction));
    if (block <= piece) piece = block;
    return piece;
}

bool CMultiFile::OnBoundary(int direction) const
{
    return m_blockSize != 0 && LeftInBlock(direction) == m_blockSize;
}

UINT CMultiFile::Read(void* lpBuf, UINT nCount)
{
    BYTE* buffer = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        UINT piece = PieceSize(kRead, nCount - done);
        UINT got = CStdioFile::Read(buffer + done, piece);
        done += got;
        m_readPosition += static_cast<LONG>(got);
        if (RemainingToLimit(kRead) == 0 && OnEndOfVolume()) break;
        if (OnBoundary(kRead)) OnProgress();
        if (got != piece && OnEndOfVolume()) break;
        if (piece == 0) break;  // at the data limit nothing more can pass
    }
    DWORD check = CCrc32::Of(buffer, done);
    m_check.Append(check, done);
    m_lastRead = {buffer, done, check};
    return done;
}

BOOL CMultiFile::TakeLastReadCheck(const void* buffer, UINT n, DWORD& check)
{
    LastRead last = m_lastRead;
    m_lastRead = {};
    if (last.buffer != buffer || last.n != n || n == 0) return FALSE;
    check = last.check;
    return TRUE;
}

void CMultiFile::Write(const void* lpBuf, UINT nCount)
{
    const BYTE* buffer = static_cast<const BYTE*>(lpBuf);
    m_check.Update(buffer, nCount);
    WritePieces(buffer, nCount);
}

void CMultiFile::WriteChecked(const void* lpBuf, UINT nCount, DWORD check)
{
    m_check.Append(check, nCount);
    WritePieces(static_cast<const BYTE*>(lpBuf), nCount);
}

void CMultiFile::WritePieces(const BYTE* buffer, UINT nCount)
{
    UINT done = 0;
    while (done < nCount) {
        UINT piece = PieceSize(kWrite, nCount - done);
        CStdioFile::Write(buffer + done, piece);
        done += piece;
        m_writePosition += static_cast<LONG>(piece);
        if (RemainingToLimit(kWrite) == 0) OnEndOfVolume();
        if (OnBoundary(kWrite)) OnProgress();
        if (piece == 0) break;
    }
}
