// Files dropped from the shell onto a window: the accepting style and the
// list a WM_DROPFILES hands over, read byte by byte.
#include <shellapi.h>
#include <winbase.h>
#include <winuser.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The names of the list, in order; none for a block that is not one.
std::vector<std::string> NamesOf(HDROP drop)
{
    std::vector<std::string> names;
    const auto memory = reinterpret_cast<HGLOBAL>(drop);
    const SIZE_T size = GlobalSize(memory);
    const auto* bytes = static_cast<const unsigned char*>(GlobalLock(memory));
    if (!bytes) return names;
    constexpr SIZE_T kHead = 20;  // pFiles, pt.x, pt.y, fNC, fWide
    if (size >= kHead) {
        const DWORD first = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<DWORD>(bytes[3]) << 24;
        const bool wide = bytes[16] | bytes[17] | bytes[18] | bytes[19];
        // Only the 8-bit form is written by this system's shell.
        for (SIZE_T at = first; !wide && at < size && bytes[at] != 0;) {
            SIZE_T end = at;
            while (end < size && bytes[end] != 0) ++end;
            if (end == size) break;  // a name without its end is no name
            names.emplace_back(reinterpret_cast<const char*>(bytes + at), end - at);
            at = end + 1;
        }
    }
    GlobalUnlock(memory);
    return names;
}

}  // namespace

void DragAcceptFiles(HWND hwnd, BOOL accept)
{
    if (!IsWindow(hwnd)) return;
    const LONG ex = GetWindowLong(hwnd, GWL_EXSTYLE);
    SetWindowLong(hwnd, GWL_EXSTYLE, accept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~WS_EX_ACCEPTFILES));
}

UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size)
{
    const std::vector<std::string> names = NamesOf(drop);
    if (index == 0xFFFFFFFF) return static_cast<UINT>(names.size());
    if (index >= names.size()) return 0;
    const std::string& name = names[index];
    if (buffer && size > 0) {
        const size_t n = std::min<size_t>(name.size(), size - 1);
        std::memcpy(buffer, name.data(), n);
        buffer[n] = '\0';
        return static_cast<UINT>(n);
    }
    return static_cast<UINT>(name.size());
}

void DragFinish(HDROP drop) { GlobalFree(reinterpret_cast<HGLOBAL>(drop)); }
