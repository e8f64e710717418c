// The settings script as a stream of tokens: single special characters and
// maximal runs of other characters (words), line by line, each token with its
// line and line number for error messages. The lexer knows no grammar; the
// parser names the special characters.
#pragma once

#include <afx.h>

#include <memory>

class CItoken : public CObject {
    DECLARE_DYNAMIC(CItoken)
public:
    enum Kind { kNone = 0, kEndOfFile = 1, kEndOfLine = 2, kSpecial = 3, kWord = 4 };

    CItoken() = default;
    CItoken(const CItoken& other);
    CItoken& operator=(const CItoken& other);
    ~CItoken() override = default;
    void Dump(CDumpContext& dc) const override;

    int GetType() const { return m_nType; }
    CString GetText() const { return m_strText; }
    CString GetLine() const { return m_pLine ? *m_pLine : CString(); }
    int GetLineNumber() const { return m_nLineNumber; }
    BOOL SetType(int nType);
    BOOL SetText(const CString& strText);
    BOOL SetLine(const CString& strLine);
    // The lexer's line, shared by every token cut from it rather than copied
    // into each: a long line would otherwise cost its length per token.
    BOOL SetLine(std::shared_ptr<const CString> pLine);
    BOOL SetLineNumber(int nLineNumber);

private:
    int m_nType = kNone;
    CString m_strText;     // one character for a special, the word for a word
    std::shared_ptr<const CString> m_pLine;  // the whole line, with its line feed when it has one
    int m_nLineNumber = 0; // from 1
};

// A text-mode stream: CR LF arrives as LF, and a Ctrl-Z ends the file.
class CProfileTextFile : public CStdioFile {
public:
    CProfileTextFile() = default;
    ~CProfileTextFile() override = default;
};

class CProfileLexer : public CObject {
public:
    // Opens the file for reading; a file that cannot be opened reads as empty.
    CProfileLexer(LPCTSTR lpszFileName, const CString& strSpecials);
    ~CProfileLexer() override;
    CProfileLexer(const CProfileLexer&) = delete;
    CProfileLexer& operator=(const CProfileLexer&) = delete;

    // The next token: a word, a special character (the end of a line comes as
    // its line feed), or the end of the file. Always TRUE.
    BOOL GetNextToken(CItoken& rToken);
    BOOL IsOpen() const { return m_bOpen; }

private:
    bool ReadChar(char& ch);
    bool HasMoreText();
    void ReadLine();
    bool IsSpecialAt(int nPosition);
    void ScanToken();
    void MakeToken();

    CProfileTextFile m_file;
    CString m_strFileName;
    BOOL m_bOpen;
    std::shared_ptr<const CString> m_pLine = std::make_shared<const CString>();
    int m_nColumn = 0;
    int m_nTokenStart = 0;
    int m_nLineNumber = 0;
    CItoken m_token;
    CString m_strSpecials;
    // The character read to learn whether text is left, not yet part of a line.
    bool m_bHavePeeked = false;
    char m_chPeeked = 0;
};
