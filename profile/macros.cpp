#include "macros.h"

#include "profile_message.h"

#include <winuser.h>

#include <cstring>

namespace {
constexpr int kMaxPasses = 100;
constexpr char kMacroError[] = "Error in macro in line -> ";
constexpr char kQuoteError[] = "Error substituting two single quotes for one double quote";
constexpr char kBlanks[] = " \t\n\v\f\r";
}  // namespace

CString ExpandMacros(CString strText, const CStringArray& names, const CStringArray& values) {
    for (int nPass = 0; strText.Find('?') >= 0;) {
        if (++nPass > kMaxPasses) {
            ProfileMessageBox(kMacroError + strText, MB_OK);
            return strText;
        }
        for (int i = 0; i < names.GetSize(); ++i)
            ReplaceFirst(strText, names[i], i < values.GetSize() ? static_cast<LPCTSTR>(values[i]) : "");
    }
    for (int nQuotes = 0; strText.Find("''") >= 0;) {
        if (++nQuotes > kMaxPasses) {
            ProfileMessageBox(kQuoteError, MB_OK);
            return strText;
        }
        ReplaceFirst(strText, "''", "\"");
    }
    return strText;
}

void ReplaceFirst(CString& rText, LPCTSTR lpszFind, LPCTSTR lpszReplacement) {
    if (lpszFind == NULL || *lpszFind == '\0') return;
    const std::string& text = rText.str();
    const size_t at = text.find(lpszFind);
    if (at == std::string::npos) return;
    std::string result = text.substr(0, at);
    result += lpszReplacement != NULL ? lpszReplacement : "";
    result += text.substr(at + std::strlen(lpszFind));
    rText = CString(result.data(), static_cast<int>(result.size()));
}

int ReverseFindText(const CString& strText, LPCTSTR lpszFind) {
    if (lpszFind == NULL || *lpszFind == '\0') return -1;
    const size_t at = strText.str().rfind(lpszFind);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

void TrimBlanks(CString& rText) {
    rText.TrimLeft(kBlanks);
    rText.TrimRight(kBlanks);
}
