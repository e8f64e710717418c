#include "string_helpers.h"

#include <wincrt.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Room of the formatting buffer, terminator included.
constexpr int kFormatBufferSize = 512;

// Where field nIndex starts and ends; FALSE when the text has fewer fields.
BOOL FindField(LPCTSTR lpszText, int nIndex, TCHAR chSeparator, LPCTSTR& start, LPCTSTR& end) {
    if (lpszText == NULL) lpszText = "";
    const unsigned sep = static_cast<unsigned char>(chSeparator);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(lpszText);
    for (int i = 0; i < nIndex; ++i) {
        const unsigned char* next = _mbschr(p, sep);
        if (next == NULL || sep == 0) return FALSE;
        p = next + 1;
    }
    const unsigned char* stop = sep == 0 ? NULL : _mbschr(p, sep);
    start = reinterpret_cast<LPCTSTR>(p);
    end = stop ? reinterpret_cast<LPCTSTR>(stop) : start + std::strlen(start);
    return TRUE;
}

// The bytes that fit in n without splitting a double-byte character.
int WholeCharacters(LPCTSTR text, int n) {
    int at = 0;
    while (at < n && text[at] != '\0') {
        // The buffer may end inside a character, so the lead byte decides.
        const int len = ::IsDBCSLeadByte(static_cast<BYTE>(text[at])) ? 2 : 1;
        if (at + len > n) break;
        at += len;
    }
    return at;
}

int FormatBounded(CString& strOut, LPCTSTR lpszFormat, va_list args) {
    char buffer[kFormatBufferSize];
    const int wanted = std::vsnprintf(buffer, sizeof buffer, lpszFormat ? lpszFormat : "", args);
    if (wanted < 0) {
        strOut.Empty();
        return 0;
    }
    const int stored = WholeCharacters(buffer, std::min(wanted, kFormatBufferSize - 1));
    strOut = CString(buffer, stored);
    return stored;
}

}  // namespace

BOOL ExtractField(CString& strOut, LPCTSTR lpszText, int nIndex, TCHAR chSeparator) {
    LPCTSTR start = NULL, end = NULL;
    if (!FindField(lpszText, nIndex, chSeparator, start, end)) {
        strOut.Empty();
        return FALSE;
    }
    strOut = CString(start, static_cast<int>(end - start));
    return TRUE;
}

BOOL ExtractIntField(int& nOut, LPCTSTR lpszText, int nIndex, TCHAR chSeparator) {
    CString field;
    if (!ExtractField(field, lpszText, nIndex, chSeparator)) return FALSE;
    nOut = atoi(field);
    return TRUE;
}

BOOL ExtractLongField(LONG& lOut, LPCTSTR lpszText, int nIndex, TCHAR chSeparator) {
    CString field;
    if (!ExtractField(field, lpszText, nIndex, chSeparator)) return FALSE;
    lOut = static_cast<LONG>(atol(field));
    return TRUE;
}

void TruncateString(CString& str, int n) {
    if (n < 0) n = 0;
    if (str.GetLength() > n) str = str.Left(n);
}

void StripLeadingChar(CString& str, TCHAR ch) {
    // A first byte equal to an ASCII character is never a second byte.
    if (!str.IsEmpty() && str[0] == ch) str = str.Mid(1);
}

BOOL EndsWithChar(const CString& str, TCHAR ch) {
    if (str.IsEmpty()) return FALSE;
    LPCTSTR begin = str;
    LPCTSTR end = begin + str.GetLength();
    LPCTSTR last = CharPrev(begin, end);
    return end - last == 1 && *last == ch;
}

void StripTrailingChar(CString& str, TCHAR ch) {
    if (EndsWithChar(str, ch)) str = str.Left(str.GetLength() - 1);
}

void StripLeadingBackslash(CString& str) {
    if (str.GetLength() >= 2) StripLeadingChar(str, '\\');
}

void StripTrailingBackslash(CString& str) {
    if (str.GetLength() >= 2) StripTrailingChar(str, '\\');
}

void AddLeadingBackslash(CString& str) {
    if (str.IsEmpty() || str[0] != '\\') str = "\\" + str;
}

void AddTrailingBackslash(CString& str) {
    if (!EndsWithChar(str, '\\')) str += '\\';
}

CString RandomHexName(int n) {
    // Drawn in order, printed in reverse: the first number drawn comes last.
    int drawn[5];
    for (int& d : drawn) d = rand();
    char text[24];
    std::snprintf(text, sizeof text, "%.4x%.4x%.4x%.4x%.4x", drawn[4], drawn[3], drawn[2], drawn[1], drawn[0]);
    CString name(text);
    TruncateString(name, n);
    return name;
}

int FormatString(CString& strOut, LPCTSTR lpszFormat, ...) {
    va_list args;
    va_start(args, lpszFormat);
    const int n = FormatBounded(strOut, lpszFormat, args);
    va_end(args);
    return n;
}

int FormatResString(CString& strOut, UINT nFormatId, ...) {
    CString format;
    if (!format.LoadString(nFormatId)) return 0;
    va_list args;
    va_start(args, nFormatId);
    const int n = FormatBounded(strOut, format, args);
    va_end(args);
    return n;
}

CResString::CResString(UINT nId) { LoadString(nId); }
