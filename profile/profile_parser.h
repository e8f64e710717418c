// The settings-script parser: sections in brackets, keys with one value, a
// quoted value or a list of values, comments after ";" and #include
// directives, built into a CProfile with every value as written. Syntax
// errors go to the error log and parsing goes on; the three logs grow until
// ClearParseLogs.
#pragma once

#include <afx.h>
#include <afxcoll.h>

class CProfile;

// Parses the file the profile names into the profile.
void ParseProfile(CProfile* pProfile);
void ClearParseLogs();

void AddTraceLog(LPCTSTR lpszText);
void AddFoundLog(const CString& strText);
void AddErrorLog(const CString& strText);

// State changes, items found, and syntax and internal errors, one entry each.
const CStringArray& GetTraceLog();
const CStringArray& GetFoundLog();
const CStringArray& GetErrorLog();

// Included files nest at most this deep; a deeper directive is an error.
constexpr int kMaxIncludeDepth = 16;
