// A Windows sub-system's own setup program as the media carry it: a window
// that says what it installs while it puts the sub-system's library from its
// own folder into the System directory, as a user sees such a setup do, then
// it ends by itself. Built once for Video for Windows and once for Win32s.
#include <windows.h>

#include <string>

namespace {

const char kClassName[] = "TWSubsystemSetup";

LRESULT CALLBACK SetupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

// The folder of this program, with its trailing backslash.
std::string OwnFolder()
{
    char path[MAX_PATH + 1] = {};
    DWORD n = ::GetModuleFileName(NULL, path, sizeof path);
    std::string file(path, n < sizeof path ? n : 0);
    size_t slash = file.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

bool Install()
{
    char system[MAX_PATH + 1] = {};
    UINT n = ::GetSystemDirectory(system, sizeof system);
    if (n == 0 || n >= sizeof system)
        return false;
    std::string target = std::string(system) + "\\" + TW_SUBSYSTEM_LIBRARY;
    return ::CopyFile((OwnFolder() + TW_SUBSYSTEM_LIBRARY).c_str(), target.c_str(), FALSE) != FALSE;
}

}  // namespace

int main()
{
    HINSTANCE instance = ::GetModuleHandle(NULL);
    WNDCLASS wc{};
    wc.lpfnWndProc = SetupProc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    if (!::RegisterClass(&wc))
        return 1;
    HWND hwnd = ::CreateWindow(kClassName, TW_SUBSYSTEM_TITLE, WS_OVERLAPPEDWINDOW, 100, 100, 360, 120, NULL, NULL,
                               instance, NULL);
    if (hwnd == NULL)
        return 1;
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
    ::UpdateWindow(hwnd);
    int status = Install() ? 0 : 1;
    ::DestroyWindow(hwnd);
    MSG msg;
    while (::GetMessage(&msg, NULL, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return status;
}
