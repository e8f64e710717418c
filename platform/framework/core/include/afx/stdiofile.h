// CStdioFile: a buffered file of the framework, in binary or text mode. In text
// mode (the default unless typeBinary is given) reading turns CR LF into LF and
// stops at a Ctrl-Z, and writing turns LF into CR LF, as the C run-time's text
// streams do; a lone CR passes unchanged. Positions are byte offsets in the
// file in both modes.
// Binary writes are kept in the buffer and go to the file when it is full,
// before any other use of the file and at Flush and Close, as a stdio stream's
// do; a write as large as the buffer goes straight to the file. A failure
// to write out what was kept is thrown by the call that writes it out (the
// next Write, Read, Seek, Flush or Close), once: the bytes it held are lost.
// Text writes go to the file at once.
#pragma once

#include <afx/file.h>

#include <memory>

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    // Writes out what is kept; a failure then is not heard of (Close throws it).
    ~CStdioFile() override;

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    DWORD GetPosition() const override;
    LONG Seek(LONG lOff, UINT nFrom) override;
    DWORD GetLength() const override;
    void SetLength(DWORD dwNewLen) override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    // Writes the text (in text mode each LF as CR LF).
    virtual void WriteString(LPCTSTR lpsz);
    // Up to nMax - 1 characters, up to and including the next LF, as fgets;
    // NULL at the end of the file.
    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    // The next line without its LF; FALSE at the end of the file.
    virtual BOOL ReadString(CString& rString);

    BOOL IsTextMode() const { return m_bText; }

private:
    // Up to max characters as the mode gives them, taken a run at a time from
    // the read-ahead; after a LF stops when toLineEnd.
    size_t ReadChars(char* out, size_t max, bool toLineEnd);
    // Ensures at least n raw bytes are buffered when the file has them.
    bool Fill(size_t n);
    // Puts the handle back where the reader stands and forgets the read-ahead.
    void DropBuffer();
    void MakeBuffer();
    // Writes out the kept bytes; they are forgotten whether or not that works.
    void WritePending();

    BOOL m_bText = TRUE;
    std::unique_ptr<char[]> m_buffer;  // the read-ahead or the kept writes, made on first use
    size_t m_nBufferPos = 0;
    size_t m_nBufferEnd = 0;
    size_t m_nTextEnd = 0;       // text mode: where a Ctrl-Z stops the read-ahead
    size_t m_nPending = 0;       // bytes written but kept, at the buffer's start
};
