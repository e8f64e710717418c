// A module built for the session. Its command line says what it does:
// "yield N" logs and yields N times; "loop" runs a message loop until WM_QUIT.
// It logs through the host program's TaskLog.
#include <toolhelp.h>
#include <winbase.h>
#include <winuser.h>

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" void TaskLog(const char* entry);

extern "C" int WinMain(HINSTANCE, HINSTANCE, LPSTR cmdLine, int)
{
    if (std::strncmp(cmdLine, "yield ", 6) == 0) {
        int n = std::atoi(cmdLine + 6);
        for (int i = 0; i < n; ++i) {
            TaskLog(("m" + std::to_string(i)).c_str());
            Yield();
        }
        return 12;
    }
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0))
        TaskLog(("msg" + std::to_string(msg.message - WM_USER)).c_str());
    return static_cast<int>(msg.wParam);
}
