#include "profile_lexer.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CItoken, CObject)

CItoken::CItoken(const CItoken& other) : CObject() { *this = other; }

CItoken& CItoken::operator=(const CItoken& other) {
    m_nType = other.m_nType;
    m_strText = other.m_strText;
    m_pLine = other.m_pLine;
    m_nLineNumber = other.m_nLineNumber;
    return *this;
}

void CItoken::Dump(CDumpContext& dc) const { dc << static_cast<LPCTSTR>(m_strText); }

BOOL CItoken::SetType(int nType) {
    m_nType = nType;
    return TRUE;
}

BOOL CItoken::SetText(const CString& strText) {
    m_strText = strText;
    return TRUE;
}

BOOL CItoken::SetLine(const CString& strLine) {
    m_pLine = std::make_shared<const CString>(strLine);
    return TRUE;
}

BOOL CItoken::SetLine(std::shared_ptr<const CString> pLine) {
    m_pLine = std::move(pLine);
    return TRUE;
}

BOOL CItoken::SetLineNumber(int nLineNumber) {
    m_nLineNumber = nLineNumber;
    return TRUE;
}

CProfileLexer::CProfileLexer(LPCTSTR lpszFileName, const CString& strSpecials)
    : m_strFileName(lpszFileName), m_strSpecials(strSpecials) {
    // Shared as the C run-time opens a stream: other programs may go on using the file.
    m_bOpen = m_file.Open(lpszFileName, CFile::modeRead | CFile::shareDenyNone | CFile::typeText);
}

CProfileLexer::~CProfileLexer() {
    if (m_bOpen) m_file.Abort();
}

bool CProfileLexer::ReadChar(char& ch) {
    if (m_bHavePeeked) {
        m_bHavePeeked = false;
        ch = m_chPeeked;
        return true;
    }
    try {
        return m_file.Read(&ch, 1) == 1;
    } catch (CException* e) {
        // A read error ends the script as its end would.
        e->Delete();
        return false;
    }
}

bool CProfileLexer::HasMoreText() {
    if (m_bHavePeeked) return true;
    m_bHavePeeked = ReadChar(m_chPeeked);
    return m_bHavePeeked;
}

void CProfileLexer::ReadLine() {
    std::string line;
    char ch = 0;
    while (ReadChar(ch)) {
        line += ch;
        if (ch == '\n') break;
    }
    m_pLine = std::make_shared<const CString>(line.data(), static_cast<int>(line.size()));
}

bool CProfileLexer::IsSpecialAt(int nPosition) {
    if (nPosition >= m_pLine->GetLength()) {
        m_token.SetType(CItoken::kEndOfLine);
        return true;
    }
    // The list is searched as a zero-terminated text, so a zero byte counts too.
    const char ch = m_pLine->GetAt(nPosition);
    return ch == '\0' || std::memchr(m_strSpecials.str().data(), ch, m_strSpecials.str().size()) != NULL;
}

void CProfileLexer::ScanToken() {
    m_nTokenStart = m_nColumn;
    for (;;) {
        if (IsSpecialAt(m_nColumn) || IsSpecialAt(m_nColumn + 1)) {
            MakeToken();
            ++m_nColumn;
            return;
        }
        ++m_nColumn;
    }
}

void CProfileLexer::MakeToken() {
    const bool special = m_nTokenStart == m_nColumn && IsSpecialAt(m_nColumn);
    m_token.SetType(special ? CItoken::kSpecial : CItoken::kWord);
    m_token.SetText(m_pLine->Mid(m_nTokenStart, m_nColumn - m_nTokenStart + 1));
    m_token.SetLine(m_pLine);
    m_token.SetLineNumber(m_nLineNumber);
}

BOOL CProfileLexer::GetNextToken(CItoken& rToken) {
    if (!m_bOpen || (m_nColumn >= m_pLine->GetLength() && !HasMoreText())) {
        m_token.SetType(CItoken::kEndOfFile);
        rToken = m_token;
        return TRUE;
    }
    if (m_nColumn >= m_pLine->GetLength()) {
        m_token.SetType(CItoken::kEndOfLine);
        ReadLine();
        m_nColumn = 0;
        ++m_nLineNumber;
    }
    ScanToken();
    rToken = m_token;
    return TRUE;
}
