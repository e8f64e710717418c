// How the section readers read the raw texts of the tree: the truth test,
// decimal numbers, backslash escapes, and names that match without regard to
// case.
#pragma once

#include <afx.h>

class CProfileKey;

// TRUE only for "true" in any case; "1", "yes", "true " and "" are FALSE.
BOOL IsTrueValue(LPCTSTR lpszValue);
// A signed decimal as the C run-time reads it: leading white space, a sign,
// digits up to the first other character; 0 without digits. A number beyond
// 32 bits is held at the nearest limit rather than wrapped.
int DecimalValue(LPCTSTR lpszValue);
// \\ gives a backslash, \n a line feed, \t a tab; a backslash before any
// other character stays with it, and a backslash at the very end is dropped.
CString UnescapeValue(LPCTSTR lpszValue);

// Key and section names compare as the readers compare them.
BOOL IsNamed(const CString& strName, LPCTSTR lpszWanted);
// The key's single value, for a reader. A key without any value (its list
// stayed empty after an error or a section header) counts as absent: FALSE,
// and the reader keeps its field as it was.
BOOL TakeFirstValue(const CProfileKey& key, CString& rValue);
