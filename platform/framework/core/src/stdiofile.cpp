#include <afx/stdiofile.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {
constexpr char kCtrlZ = 0x1A;
// The read-ahead: binary reads of this much or more go to the file directly.
constexpr size_t kBufferSize = 65536;
}  // namespace

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    m_nBufferPos = m_nBufferEnd = 0;
    m_bText = (nOpenFlags & typeBinary) == 0;
    return CFile::Open(lpszFileName, nOpenFlags & ~static_cast<UINT>(typeText | typeBinary), pError);
}

bool CStdioFile::Fill(size_t n) {
    if (m_nBufferEnd - m_nBufferPos >= n) return true;
    if (m_buffer.size() < kBufferSize) m_buffer.resize(kBufferSize);
    // What is left moves to the front; one read fills the rest of the buffer.
    std::memmove(m_buffer.data(), m_buffer.data() + m_nBufferPos, m_nBufferEnd - m_nBufferPos);
    m_nBufferEnd -= m_nBufferPos;
    m_nBufferPos = 0;
    while (m_nBufferEnd < n) {
        const UINT got = CFile::Read(m_buffer.data() + m_nBufferEnd, static_cast<UINT>(m_buffer.size() - m_nBufferEnd));
        if (got == 0) return false;
        m_nBufferEnd += got;
    }
    return true;
}

void CStdioFile::DropBuffer() {
    const size_t unread = m_nBufferEnd - m_nBufferPos;
    m_nBufferPos = m_nBufferEnd = 0;
    if (unread > 0) CFile::Seek(-static_cast<LONG>(unread), current);
}

bool CStdioFile::GetChar(char& ch) {
    if (!Fill(1)) return false;
    ch = m_buffer[m_nBufferPos];
    if (!m_bText) {
        ++m_nBufferPos;
        return true;
    }
    // Ctrl-Z ends a text file; it stays unread, so every later read ends there too.
    if (ch == kCtrlZ) return false;
    if (ch == '\r' && Fill(2) && m_buffer[m_nBufferPos + 1] == '\n') {
        ch = '\n';
        m_nBufferPos += 2;
        return true;
    }
    ++m_nBufferPos;
    return true;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
    char* out = static_cast<char*>(lpBuf);
    if (m_bText) {
        UINT n = 0;
        while (n < nCount && GetChar(out[n])) ++n;
        return n;
    }
    // Binary: what is buffered first, then a large rest straight from the
    // file, a small one through the read-ahead.
    size_t n = std::min<size_t>(m_nBufferEnd - m_nBufferPos, nCount);
    if (n > 0) std::memcpy(out, m_buffer.data() + m_nBufferPos, n);
    m_nBufferPos += n;
    if (n == nCount) return nCount;
    if (nCount - n >= kBufferSize) return static_cast<UINT>(n) + CFile::Read(out + n, static_cast<UINT>(nCount - n));
    Fill(nCount - n);
    size_t more = std::min<size_t>(m_nBufferEnd - m_nBufferPos, nCount - n);
    if (more > 0) std::memcpy(out + n, m_buffer.data() + m_nBufferPos, more);
    m_nBufferPos += more;
    return static_cast<UINT>(n + more);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
    DropBuffer();
    const char* in = static_cast<const char*>(lpBuf);
    if (!m_bText) {
        CFile::Write(in, nCount);
        return;
    }
    std::string translated;
    translated.reserve(nCount + nCount / 16);
    for (UINT i = 0; i < nCount; ++i) {
        if (in[i] == '\n') translated += '\r';
        translated += in[i];
    }
    CFile::Write(translated.data(), static_cast<UINT>(translated.size()));
}

DWORD CStdioFile::GetPosition() const {
    return CFile::GetPosition() - static_cast<DWORD>(m_nBufferEnd - m_nBufferPos);
}

LONG CStdioFile::Seek(LONG lOff, UINT nFrom) {
    DropBuffer();
    return CFile::Seek(lOff, nFrom);
}

DWORD CStdioFile::GetLength() const {
    CStdioFile* self = const_cast<CStdioFile*>(this);
    self->DropBuffer();
    return CFile::GetLength();
}

void CStdioFile::SetLength(DWORD dwNewLen) {
    DropBuffer();
    CFile::SetLength(dwNewLen);
}

void CStdioFile::Flush() {
    // Writes go to the file at once; only the read-ahead is given back.
    if (m_hFile != hFileNull) DropBuffer();
}

void CStdioFile::Close() {
    m_nBufferPos = m_nBufferEnd = 0;
    CFile::Close();
}

void CStdioFile::Abort() {
    m_nBufferPos = m_nBufferEnd = 0;
    CFile::Abort();
}

void CStdioFile::WriteString(LPCTSTR lpsz) {
    if (lpsz != NULL) Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
    if (lpsz == NULL || nMax == 0) return NULL;
    UINT n = 0;
    char ch = 0;
    while (n + 1 < nMax && GetChar(ch)) {
        lpsz[n++] = ch;
        if (ch == '\n') break;
    }
    lpsz[n] = '\0';
    return n == 0 && nMax > 1 ? NULL : lpsz;
}

BOOL CStdioFile::ReadString(CString& rString) {
    std::string line;
    char ch = 0;
    bool any = false;
    while (GetChar(ch)) {
        any = true;
        if (ch == '\n') break;
        line += ch;
    }
    rString = CString(line.data(), static_cast<int>(line.size()));
    return any;
}
