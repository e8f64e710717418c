// The words of a command line by key: "/D:C:\TW" is key D with value C:\TW,
// "/T1234" key T with value 1234, "/U" key U with an empty value; a word
// without the switch character is a positional word "#0", "#1", ... Keys
// keep their case (/u is not /U); a later word replaces an earlier one.
#pragma once

#include <afxcoll.h>

class CCommandLine : public CMapStringToString {
public:
    CCommandLine(LPCTSTR lpszCommandLine, TCHAR chSwitch);

    BOOL HasOption(LPCTSTR lpszKey) const;
    // TRUE and the value when present; when absent, the default (if any) and FALSE.
    BOOL GetOption(LPCTSTR lpszKey, CString& strValue, LPCTSTR lpszDefault = NULL) const;
    int GetPositionalCount() const { return m_nPositional; }

private:
    int m_nPositional = 0;
};
