#include "command_line.h"

#include <string>

CCommandLine::CCommandLine(LPCTSTR lpszCommandLine, TCHAR chSwitch) : CMapStringToString(10)
{
    if (lpszCommandLine == NULL)
        return;
    std::string text = lpszCommandLine;
    size_t pos = 0;
    while (pos < text.size()) {
        // Words end at blanks; there is no quoting.
        size_t start = text.find_first_not_of(' ', pos);
        if (start == std::string::npos)
            break;
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        std::string word = text.substr(start, end - start);
        pos = end;

        if (word[0] != chSwitch) {
            CString key;
            key.Format("#%d", m_nPositional++);
            SetAt(key, word.c_str());
        } else if (word.size() == 1) {
            continue;
        } else if (size_t colon = word.find(':'); colon != std::string::npos) {
            SetAt(word.substr(1, colon - 1).c_str(), word.substr(colon + 1).c_str());
        } else {
            SetAt(word.substr(1, 1).c_str(), word.substr(2).c_str());
        }
    }
}

BOOL CCommandLine::HasOption(LPCTSTR lpszKey) const
{
    CString value;
    return Lookup(lpszKey, value);
}

BOOL CCommandLine::GetOption(LPCTSTR lpszKey, CString& strValue, LPCTSTR lpszDefault) const
{
    if (Lookup(lpszKey, strValue))
        return TRUE;
    if (lpszDefault != NULL)
        strValue = lpszDefault;
    return FALSE;
}
