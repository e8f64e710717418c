// ?NAME? macros in script values, and the small string helpers beside them.
#pragma once

#include <afx.h>

// Replaces the macros of names (each written with both question marks) by the
// value of the same index, one occurrence of each name per pass, while a
// question mark is left; then turns each pair of single quotes into one double
// quote. A text that still holds a question mark after 100 passes (a name not
// in the list, or a question mark that is plain text) shows "Error in macro in
// line -> " with the text and comes back as it stands, quote pairs untouched;
// more than 100 quote pairs show "Error substituting two single quotes for one
// double quote". Stored scripts were written against both limits, so they stay.
CString ExpandMacros(CString strText, const CStringArray& names, const CStringArray& values);

// The first occurrence of lpszFind (case-sensitive, from the left) replaced;
// the text unchanged when there is none.
void ReplaceFirst(CString& rText, LPCTSTR lpszFind, LPCTSTR lpszReplacement);
// The position of the last occurrence; -1 when there is none or lpszFind is empty.
int ReverseFindText(const CString& strText, LPCTSTR lpszFind);
// Leading and trailing blank, tab, line feed, vertical tab, form feed and carriage return removed.
void TrimBlanks(CString& rText);
