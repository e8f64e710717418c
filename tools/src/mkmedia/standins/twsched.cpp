// The product's scheduler as the media carry it: a program with one top-level
// window titled "TWScheduler" that waits for its alarms until it is closed.
// Nothing in the system talks to it but the uninstaller, which closes it by
// that window. A second start while one runs ends at once.
#include <windows.h>

#include <cctype>
#include <string>

namespace {

const char kTitle[] = "TWScheduler";
const char kClassName[] = "TWSchedulerWindow";

LRESULT CALLBACK SchedulerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

// The file name of a program, without its directory.
std::string BaseName(const char* path)
{
    std::string name = path;
    size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    for (char& c : name) c = static_cast<char>(::tolower(static_cast<unsigned char>(c)));
    return name;
}

BOOL CALLBACK FindOther(HWND hwnd, LPARAM lParam)
{
    char title[64] = {};
    ::GetWindowText(hwnd, title, sizeof title);
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    if (lstrcmp(title, kTitle) != 0 || process == 0 || process == ::GetCurrentProcessId()) return TRUE;
    // Another copy of this very program, not a window that carries the title.
    HANDLE other = ::OpenProcess(PROCESS_ALL_ACCESS, FALSE, process);
    if (other == NULL) return TRUE;
    char otherPath[MAX_PATH] = {}, ownPath[MAX_PATH] = {};
    bool same = ::GetModuleFileNameEx(other, NULL, otherPath, sizeof otherPath) != 0 &&
                ::GetModuleFileName(NULL, ownPath, sizeof ownPath) != 0 && BaseName(otherPath) == BaseName(ownPath);
    ::CloseHandle(other);
    if (!same) return TRUE;
    *reinterpret_cast<bool*>(lParam) = true;
    return FALSE;
}

// The machine's windows of other programs include another scheduler's.
bool OtherSchedulerRuns()
{
    bool found = false;
    ::EnumWindows(FindOther, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

int main()
{
    // One scheduler a machine: a second start (a second install) leaves the
    // running one alone.
    if (OtherSchedulerRuns()) return 0;
    HINSTANCE instance = ::GetModuleHandle(NULL);
    WNDCLASS wc{};
    wc.lpfnWndProc = SchedulerProc;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    if (!::RegisterClass(&wc)) return 1;
    // Minimised out of the way, as a scheduler that only waits.
    HWND hwnd = ::CreateWindow(kClassName, kTitle, WS_OVERLAPPEDWINDOW, 0, 0, 200, 80, NULL, NULL, instance, NULL);
    if (hwnd == NULL) return 1;
    ::ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
    MSG msg;
    while (::GetMessage(&msg, NULL, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return 0;
}
