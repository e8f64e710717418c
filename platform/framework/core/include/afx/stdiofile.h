// CStdioFile: a buffered file of the framework, in binary or text mode. In text
// mode (the default unless typeBinary is given) reading turns CR LF into LF and
// stops at a Ctrl-Z, and writing turns LF into CR LF, as the C run-time's text
// streams do; a lone CR passes unchanged. Positions are byte offsets in the
// file in both modes.
#pragma once

#include <afx/file.h>

#include <vector>

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CStdioFile() override = default;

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
    // Reads the next character as the mode gives it; false at the end.
    bool GetChar(char& ch);
    // Ensures at least n raw bytes are buffered when the file has them.
    bool Fill(size_t n);
    // Puts the handle back where the reader stands and forgets the buffer.
    void DropBuffer();

    BOOL m_bText = TRUE;
    std::vector<char> m_buffer;  // the read-ahead, made on first use
    size_t m_nBufferPos = 0;
    size_t m_nBufferEnd = 0;
};
