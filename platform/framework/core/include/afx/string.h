// CString: the framework's string of 8-bit characters in the machine's code
// page. Lengths and indexes count bytes, as the framework's multi-byte build
// does; the searches, case changes, trimming and case-blind comparisons step
// over double-byte characters whole, so the second byte of such a character is
// never taken for an ASCII one.
#pragma once

#include <windef.h>

#include <cstdarg>
#include <string>

class CString {
public:
    CString() = default;
    CString(const CString& s) = default;
    CString(CString&& s) noexcept = default;
    // A pointer made with MAKEINTRESOURCE loads that string resource.
    CString(LPCSTR lpsz);
    CString(LPCSTR lpch, int nLength);
    CString(const unsigned char* psz);
    CString(TCHAR ch, int nRepeat = 1);
    ~CString() = default;

    CString& operator=(const CString& s) = default;
    CString& operator=(CString&& s) noexcept = default;
    CString& operator=(LPCSTR lpsz);
    CString& operator=(const unsigned char* psz);
    CString& operator=(TCHAR ch);

    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    TCHAR GetAt(int nIndex) const { return m_str[static_cast<size_t>(nIndex)]; }
    TCHAR operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, TCHAR ch) { m_str[static_cast<size_t>(nIndex)] = ch; }
    operator LPCTSTR() const { return m_str.c_str(); }

    CString& operator+=(const CString& s);
    CString& operator+=(LPCSTR lpsz);
    CString& operator+=(TCHAR ch);
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCSTR b);
    friend CString operator+(LPCSTR a, const CString& b);
    friend CString operator+(const CString& a, TCHAR ch);
    friend CString operator+(TCHAR ch, const CString& b);

    // Byte order, as strcmp; NoCase folds the ASCII letters of single-byte
    // characters only, as the C run-time's multi-byte comparison in the
    // default locale does.
    int Compare(LPCSTR lpsz) const;
    int CompareNoCase(LPCSTR lpsz) const;
    int Collate(LPCSTR lpsz) const { return Compare(lpsz); }
    int CollateNoCase(LPCSTR lpsz) const { return CompareNoCase(lpsz); }

    // Counts are clipped to the string: a negative start counts as 0, a count
    // reaching past the end stops at the end.
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCSTR lpszCharSet) const;
    CString SpanExcluding(LPCSTR lpszCharSet) const;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();

    int Replace(TCHAR chOld, TCHAR chNew);
    int Replace(LPCSTR lpszOld, LPCSTR lpszNew);
    int Remove(TCHAR ch);
    int Insert(int nIndex, TCHAR ch);
    int Insert(int nIndex, LPCSTR psz);
    int Delete(int nIndex, int nCount = 1);

    // Blanks are space, tab, line feed, vertical tab, form feed and carriage return.
    void TrimLeft();
    void TrimLeft(TCHAR chTarget);
    void TrimLeft(LPCSTR lpszTargets);
    void TrimRight();
    void TrimRight(TCHAR chTarget);
    void TrimRight(LPCSTR lpszTargets);

    // Positions in bytes, -1 when not found.
    int Find(TCHAR ch) const;
    int Find(TCHAR ch, int nStart) const;
    int Find(LPCSTR lpszSub) const;
    int Find(LPCSTR lpszSub, int nStart) const;
    int ReverseFind(TCHAR ch) const;
    int FindOneOf(LPCSTR lpszCharSet) const;

    // printf formatting into a string of whatever length the result needs.
    void Format(LPCSTR lpszFormat, ...);
    void Format(UINT nFormatID, ...);
    void FormatV(LPCSTR lpszFormat, va_list argList);

    // The string resource from the framework's resource chain; FALSE and the
    // string unchanged when there is none.
    BOOL LoadString(UINT nID);

    // Direct access: the buffer holds at least nMinBufLength characters and a
    // terminator; ReleaseBuffer(-1) takes the length up to the first NUL.
    LPTSTR GetBuffer(int nMinBufLength);
    void ReleaseBuffer(int nNewLength = -1);
    LPTSTR GetBufferSetLength(int nNewLength);
    void FreeExtra() { m_str.shrink_to_fit(); }
    LPTSTR LockBuffer() { return m_str.data(); }
    void UnlockBuffer() {}

    // The private face: the same bytes as a standard string.
    const std::string& str() const { return m_str; }

private:
    std::string m_str;
};

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCSTR b);
bool operator==(LPCSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCSTR b);
bool operator!=(LPCSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, LPCSTR b);
bool operator<(LPCSTR a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, LPCSTR b);
bool operator>(LPCSTR a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, LPCSTR b);
bool operator<=(LPCSTR a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, LPCSTR b);
bool operator>=(LPCSTR a, const CString& b);

namespace platform::afx {
// Lead bytes of the machine's code page (none until the kernel knows one).
bool IsLeadByte(BYTE ch);
// Length of the character at p: 2 for a lead byte followed by a trail byte, 1
// otherwise (also for a lead byte before the terminator).
// UTF-16 text in the machine's code page; characters it lacks become '?'.
std::string WideToMultiByte(const std::u16string& wide);
inline int CharLength(const char* p) { return (IsLeadByte(static_cast<BYTE>(p[0])) && p[1] != '\0') ? 2 : 1; }
}
