#include <afx/memfile.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(0) {
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() { Close(); }

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
    Free();
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    m_nBufferSize = nBufferSize;
    // A buffer that may grow starts empty; a fixed one holds its data.
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_lpBuffer = lpBuffer;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach() {
    BYTE* buffer = m_lpBuffer;
    m_lpBuffer = NULL;
    m_nFileSize = m_nBufferSize = m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return buffer;
}

void CMemFile::Free() {
    if (m_bAutoDelete) std::free(m_lpBuffer);
    m_lpBuffer = NULL;
}

void CMemFile::GrowFile(DWORD dwNewLen) {
    if (dwNewLen <= m_nBufferSize) return;
    if (m_nGrowBytes == 0 || !m_bAutoDelete) AfxThrowMemoryException();
    DWORD size = m_nBufferSize;
    while (size < dwNewLen) size += m_nGrowBytes;
    BYTE* grown = static_cast<BYTE*>(std::realloc(m_lpBuffer, size));
    if (grown == NULL) AfxThrowMemoryException();
    m_lpBuffer = grown;
    m_nBufferSize = size;
}

LONG CMemFile::Seek(LONG lOff, UINT nFrom) {
    LONGLONG base = nFrom == current ? m_nPosition : nFrom == end ? m_nFileSize : 0;
    const LONGLONG pos = base + lOff;
    if (pos < 0 || pos > 0x7FFFFFFF) AfxThrowFileException(CFileException::badSeek);
    m_nPosition = static_cast<DWORD>(pos);
    return static_cast<LONG>(m_nPosition);
}

void CMemFile::SetLength(DWORD dwNewLen) {
    if (dwNewLen > m_nBufferSize) GrowFile(dwNewLen);
    if (dwNewLen > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, dwNewLen - m_nFileSize);
    if (dwNewLen < m_nPosition) m_nPosition = dwNewLen;
    m_nFileSize = dwNewLen;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    if (nCount == 0 || m_nPosition >= m_nFileSize) return 0;
    const UINT n = static_cast<UINT>(std::min<DWORD>(nCount, m_nFileSize - m_nPosition));
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0) return;
    const ULONGLONG endPos = static_cast<ULONGLONG>(m_nPosition) + nCount;
    if (endPos > 0x7FFFFFFF) AfxThrowFileException(CFileException::diskFull);
    if (endPos > m_nBufferSize) GrowFile(static_cast<DWORD>(endPos));
    // A gap left by a seek past the end reads as zeros.
    if (m_nPosition > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = static_cast<DWORD>(endPos);
    if (m_nPosition > m_nFileSize) m_nFileSize = m_nPosition;
}

void CMemFile::Close() {
    Free();
    m_nFileSize = m_nBufferSize = m_nPosition = 0;
    m_bAutoDelete = TRUE;
}
