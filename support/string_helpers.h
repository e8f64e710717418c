// String helpers of the setup on the framework's string: '|'-separated
// fields of the install profile and the uninstall log, single leading and
// trailing characters and backslashes, random hexadecimal names, bounded
// formatting and strings from the string table. Text is scanned in the
// machine's code page: the second byte of a double-byte character is never
// taken for a separator or a backslash.
#pragma once

#include <afx.h>

// Field number nIndex (from 0) of lpszText; FALSE, with the output emptied,
// when the text has fewer fields. An empty field is a field.
BOOL ExtractField(CString& strOut, LPCTSTR lpszText, int nIndex, TCHAR chSeparator);
// The field as a decimal number (leading blanks and a sign, up to the first
// other character, 0 without digits); the output is written only when the
// field exists.
BOOL ExtractIntField(int& nOut, LPCTSTR lpszText, int nIndex, TCHAR chSeparator);
BOOL ExtractLongField(LONG& lOut, LPCTSTR lpszText, int nIndex, TCHAR chSeparator);

// Keeps at most the first n bytes.
void TruncateString(CString& str, int n);
void StripLeadingChar(CString& str, TCHAR ch);
void StripTrailingChar(CString& str, TCHAR ch);
// Backslashes are removed only from strings of at least 2 characters, so a
// lone "\" (a root) stays.
void StripLeadingBackslash(CString& str);
void StripTrailingBackslash(CString& str);
// The empty string becomes "\".
void AddLeadingBackslash(CString& str);
void AddTrailingBackslash(CString& str);
// TRUE when the last whole character of the string is ch.
BOOL EndsWithChar(const CString& str, TCHAR ch);

// The first n characters of five numbers of the run-time's generator printed
// as 4 hexadecimal digits each, the first number drawn last. The generator is
// never seeded, so every run draws the same names.
CString RandomHexName(int n);

// Formats into at most 511 characters (a cut never splits a double-byte
// character) and returns the number of characters stored.
int FormatString(CString& strOut, LPCTSTR lpszFormat, ...) __attribute__((format(printf, 2, 3)));
// The same with the format from the string table; with no string of that id
// the output stays as it was and the result is 0.
int FormatResString(CString& strOut, UINT nFormatId, ...);

// A string from the string table; empty when there is none of that id.
class CResString : public CString {
public:
    explicit CResString(UINT nId);
};
