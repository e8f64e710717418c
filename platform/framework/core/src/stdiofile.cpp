#include <afx/stdiofile.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {
constexpr char kCtrlZ = 0x1A;
// The buffer: binary reads and writes of this much or more go to the file
// directly. Large writes also let the host keep the file's pages in large
// pieces, which costs it far less than many small ones.
constexpr size_t kBufferSize = 262144;
}  // namespace

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CStdioFile::~CStdioFile() {
    try {
        WritePending();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    // A file still open is closed first, with what was written to it.
    if (m_hFile != hFileNull) Abort();
    m_nBufferPos = m_nBufferEnd = m_nTextEnd = m_nPending = 0;
    m_bText = (nOpenFlags & typeBinary) == 0;
    return CFile::Open(lpszFileName, nOpenFlags & ~static_cast<UINT>(typeText | typeBinary), pError);
}

void CStdioFile::MakeBuffer() {
    // Left unfilled: a small file touches only the pages it uses.
    if (!m_buffer) m_buffer.reset(new char[kBufferSize]);
}

void CStdioFile::WritePending() {
    if (m_nPending == 0) return;
    const size_t n = m_nPending;
    m_nPending = 0;
    CFile::Write(m_buffer.get(), static_cast<UINT>(n));
}

bool CStdioFile::Fill(size_t n) {
    WritePending();
    if (m_nBufferEnd - m_nBufferPos >= n) return true;
    MakeBuffer();
    // What is left moves to the front; one read fills the rest of the buffer.
    std::memmove(m_buffer.get(), m_buffer.get() + m_nBufferPos, m_nBufferEnd - m_nBufferPos);
    m_nBufferEnd -= m_nBufferPos;
    m_nBufferPos = 0;
    bool filled = true;
    while (m_nBufferEnd < n) {
        const UINT got = CFile::Read(m_buffer.get() + m_nBufferEnd, static_cast<UINT>(kBufferSize - m_nBufferEnd));
        if (got == 0) {
            filled = false;
            break;
        }
        m_nBufferEnd += got;
    }
    if (m_bText) {
        const void* z = std::memchr(m_buffer.get(), kCtrlZ, m_nBufferEnd);
        m_nTextEnd = z ? static_cast<size_t>(static_cast<const char*>(z) - m_buffer.get()) : m_nBufferEnd;
    }
    return filled;
}

void CStdioFile::DropBuffer() {
    const size_t unread = m_nBufferEnd - m_nBufferPos;
    m_nBufferPos = m_nBufferEnd = m_nTextEnd = 0;
    if (unread > 0) CFile::Seek(-static_cast<LONG>(unread), current);
}

size_t CStdioFile::ReadChars(char* out, size_t max, bool toLineEnd) {
    size_t n = 0;
    while (n < max && Fill(1)) {
        const char* s = m_buffer.get() + m_nBufferPos;
        size_t avail = std::min(m_nBufferEnd - m_nBufferPos, max - n);
        // Ctrl-Z ends a text file; it stays unread, so every later read ends there too.
        if (m_bText) avail = std::min(avail, m_nTextEnd - m_nBufferPos);
        if (avail == 0) break;
        // The run up to the next CR (text) or past the next LF (a line).
        size_t run = avail;
        if (m_bText) {
            if (const void* cr = std::memchr(s, '\r', avail)) run = static_cast<size_t>(static_cast<const char*>(cr) - s);
        }
        bool lineEnded = false;
        if (toLineEnd) {
            if (const void* lf = std::memchr(s, '\n', run)) {
                run = static_cast<size_t>(static_cast<const char*>(lf) - s) + 1;
                lineEnded = true;
            }
        }
        std::memcpy(out + n, s, run);
        n += run;
        m_nBufferPos += run;
        if (lineEnded) break;
        if (run == avail) continue;
        // A CR: with a LF behind it the two are one LF; a lone CR stays.
        if (Fill(2) && m_buffer[m_nBufferPos + 1] == '\n') {
            out[n++] = '\n';
            m_nBufferPos += 2;
            if (toLineEnd) break;
        } else {
            out[n++] = '\r';
            ++m_nBufferPos;
        }
    }
    return n;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
    WritePending();
    char* out = static_cast<char*>(lpBuf);
    if (m_bText) return static_cast<UINT>(ReadChars(out, nCount, false));
    // Binary: what is buffered first, then a large rest straight from the
    // file, a small one through the read-ahead.
    size_t n = std::min<size_t>(m_nBufferEnd - m_nBufferPos, nCount);
    if (n > 0) std::memcpy(out, m_buffer.get() + m_nBufferPos, n);
    m_nBufferPos += n;
    if (n == nCount) return nCount;
    if (nCount - n >= kBufferSize) return static_cast<UINT>(n) + CFile::Read(out + n, static_cast<UINT>(nCount - n));
    Fill(nCount - n);
    size_t more = std::min<size_t>(m_nBufferEnd - m_nBufferPos, nCount - n);
    if (more > 0) std::memcpy(out + n, m_buffer.get() + m_nBufferPos, more);
    m_nBufferPos += more;
    return static_cast<UINT>(n + more);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
    DropBuffer();
    const char* in = static_cast<const char*>(lpBuf);
    if (!m_bText) {
        // Kept while they fit; the buffer goes out when full, a large write
        // straight after it.
        if (m_nPending + nCount > kBufferSize) WritePending();
        if (nCount >= kBufferSize) {
            CFile::Write(in, nCount);
            return;
        }
        MakeBuffer();
        std::memcpy(m_buffer.get() + m_nPending, in, nCount);
        m_nPending += nCount;
        if (m_nPending == kBufferSize) WritePending();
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
    return CFile::GetPosition() - static_cast<DWORD>(m_nBufferEnd - m_nBufferPos) + static_cast<DWORD>(m_nPending);
}

LONG CStdioFile::Seek(LONG lOff, UINT nFrom) {
    WritePending();
    DropBuffer();
    return CFile::Seek(lOff, nFrom);
}

DWORD CStdioFile::GetLength() const {
    CStdioFile* self = const_cast<CStdioFile*>(this);
    self->WritePending();
    self->DropBuffer();
    return CFile::GetLength();
}

void CStdioFile::SetLength(DWORD dwNewLen) {
    WritePending();
    DropBuffer();
    CFile::SetLength(dwNewLen);
}

void CStdioFile::Flush() {
    // What was kept goes to the file and the read-ahead is given back; the
    // file is not forced to the disk, as fflush does not.
    if (m_hFile == hFileNull) return;
    WritePending();
    DropBuffer();
}

void CStdioFile::Close() {
    m_nBufferPos = m_nBufferEnd = m_nTextEnd = 0;
    try {
        WritePending();
    } catch (...) {
        // Closed all the same, as fclose does; the failure is the caller's.
        CFile::Abort();
        throw;
    }
    CFile::Close();
}

void CStdioFile::Abort() {
    m_nBufferPos = m_nBufferEnd = m_nTextEnd = 0;
    try {
        WritePending();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    CFile::Abort();
}

void CStdioFile::WriteString(LPCTSTR lpsz) {
    if (lpsz != NULL) Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
    if (lpsz == NULL || nMax == 0) return NULL;
    WritePending();
    const size_t n = ReadChars(lpsz, nMax - 1, true);
    lpsz[n] = '\0';
    return n == 0 && nMax > 1 ? NULL : lpsz;
}

BOOL CStdioFile::ReadString(CString& rString) {
    WritePending();
    std::string line;
    char chunk[512];
    bool any = false;
    for (;;) {
        const size_t n = ReadChars(chunk, sizeof chunk, true);
        if (n == 0) break;
        any = true;
        if (chunk[n - 1] == '\n') {
            line.append(chunk, n - 1);
            break;
        }
        line.append(chunk, n);
    }
    rString = CString(line.data(), static_cast<int>(line.size()));
    return any;
}
