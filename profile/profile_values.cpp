#include "profile_values.h"

#include "profile_tree.h"

#include <wincrt.h>

BOOL IsTrueValue(LPCTSTR lpszValue) { return lpszValue != NULL && CString(lpszValue).CompareNoCase("true") == 0; }

int DecimalValue(LPCTSTR lpszValue) { return lpszValue != NULL ? atoi(lpszValue) : 0; }

CString UnescapeValue(LPCTSTR lpszValue) {
    CString result;
    if (lpszValue == NULL) return result;
    for (const char* p = lpszValue; *p != '\0'; ++p) {
        if (*p != '\\') {
            result += *p;
            continue;
        }
        const char next = p[1];
        if (next == '\0') break;  // a trailing backslash is dropped
        ++p;
        if (next == '\\') result += '\\';
        else if (next == 'n') result += '\n';
        else if (next == 't') result += '\t';
        else {
            result += '\\';
            result += next;
        }
    }
    return result;
}

BOOL IsNamed(const CString& strName, LPCTSTR lpszWanted) { return strName.CompareNoCase(lpszWanted) == 0; }

BOOL TakeFirstValue(const CProfileKey& key, CString& rValue) {
    if (!key.HasValue()) return FALSE;
    rValue = key.GetFirstValue();
    return TRUE;
}
