// The machine's code page, as the string class and the archive need it.
#include <afx/string.h>

#include <winbase.h>

#include <string>

namespace platform::afx {

bool IsLeadByte(BYTE ch) { return ch >= 0x80 && ::IsDBCSLeadByte(ch) != FALSE; }

std::string WideToMultiByte(const std::u16string& wide) {
    if (wide.empty()) return std::string();
    const std::wstring units(wide.begin(), wide.end());
    const int length = static_cast<int>(units.size());
    const int n = ::WideCharToMultiByte(CP_ACP, 0, units.c_str(), length, NULL, 0, NULL, NULL);
    if (n <= 0) return std::string(wide.size(), '?');
    std::string converted(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, units.c_str(), length, converted.data(), n, NULL, NULL);
    return converted;
}

}  // namespace platform::afx
