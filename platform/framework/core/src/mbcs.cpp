// The machine's code page, as the string class needs it.
#include <afx/string.h>

#if __has_include(<winbase.h>)
#include <winbase.h>
#define TW_AFX_HAVE_KERNEL 1
#endif

namespace platform::afx {

bool IsLeadByte(BYTE ch) {
    if (ch < 0x80) return false;
#ifdef TW_AFX_HAVE_KERNEL
    return ::IsDBCSLeadByte(ch) != FALSE;
#else
    return false;
#endif
}

}  // namespace platform::afx

namespace platform::afx {

std::string WideToMultiByte(const std::u16string& wide) {
#ifdef TW_AFX_HAVE_KERNEL
    if (wide.empty()) return std::string();
    const std::wstring units(wide.begin(), wide.end());
    const int n = ::WideCharToMultiByte(CP_ACP, 0, units.c_str(), static_cast<int>(units.size()), NULL, 0, NULL, NULL);
    if (n > 0) {
        std::string converted(static_cast<size_t>(n), '\0');
        ::WideCharToMultiByte(CP_ACP, 0, units.c_str(), static_cast<int>(units.size()), converted.data(), n, NULL, NULL);
        return converted;
    }
#endif
    // Without the kernel's tables the text keeps what Latin-1 holds.
    std::string out;
    out.reserve(wide.size());
    for (char16_t c : wide) out += c < 0x100 ? static_cast<char>(c) : '?';
    return out;
}

}  // namespace platform::afx
