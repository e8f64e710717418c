// The product's scheduler as the media carry it: a program with one top-level
// window titled "TWScheduler" that waits for its alarms until it is closed.
// Nothing in the system talks to it but the uninstaller, which closes it by
// that window. A second start while one runs ends at once.
#include <windows.h>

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

}  // namespace

int main()
{
    // One scheduler a machine: a second start (a second install) leaves the
    // running one alone.
    if (::FindWindow(kClassName, kTitle) != NULL) return 0;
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
