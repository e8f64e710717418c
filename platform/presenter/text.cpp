#include "text.h"

#include <winbase.h>

#include <vector>

namespace platform::presenter {

std::string MachineText(std::string_view utf8)
{
    std::string out;
    if (utf8.empty())
        return out;
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0)
        return out;
    std::vector<WCHAR> wide(static_cast<size_t>(n));
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    for (WCHAR w : wide) {
        char c[8];
        BOOL lost = FALSE;
        int m = WideCharToMultiByte(CP_ACP, 0, &w, 1, c, sizeof c, nullptr, &lost);
        if (m == 1 && !lost)
            out += c[0];
    }
    return out;
}

std::string HostText(std::string_view machine)
{
    if (machine.empty())
        return {};
    int n = MultiByteToWideChar(CP_ACP, 0, machine.data(), static_cast<int>(machine.size()), nullptr, 0);
    if (n <= 0)
        return {};
    std::vector<WCHAR> wide(static_cast<size_t>(n));
    MultiByteToWideChar(CP_ACP, 0, machine.data(), static_cast<int>(machine.size()), wide.data(), n);
    int m = WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    if (m <= 0)
        return {};
    std::string out(static_cast<size_t>(m), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, out.data(), m, nullptr, nullptr);
    return out;
}

}  // namespace platform::presenter
