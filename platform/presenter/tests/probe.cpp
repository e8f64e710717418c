// A small program for the presenter's test: a dialog a person clicks and types
// into on a real display. It writes what it received to a log, one line a
// step, and a picture of its screen after the first Hello.
//   presenter_probe LOG PNG
#include <machine/machine.h>
#include <user/screen.h>
#include <winuser.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr UINT kReady = WM_APP + 1;
constexpr UINT_PTR kSnapshotTimer = 1;

std::ofstream logFile;
std::string pngPath;
int hellos = 0;

void Log(const std::string& line) { logFile << line << std::endl; }

std::string ItemText(HWND dialog, int id)
{
    char text[128] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

POINT CentreOf(HWND dialog, int id, int dy = -1)
{
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    return POINT{(r.left + r.right) / 2, dy < 0 ? (r.top + r.bottom) / 2 : r.top + dy};
}

INT_PTR CALLBACK ProbeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        for (const char* colour : {"Red", "Green", "Blue"})
            SendDlgItemMessage(dialog, 1003, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour));
        PostMessage(dialog, kReady, 0, 0);
        return TRUE;
    case kReady: {
        // Where a person would point, in screen coordinates.
        POINT hello = CentreOf(dialog, 1004), edit = CentreOf(dialog, 1001), red = CentreOf(dialog, 1003, 6);
        Log("ready " + std::to_string(hello.x) + " " + std::to_string(hello.y) + " " + std::to_string(edit.x) + " " +
            std::to_string(edit.y) + " " + std::to_string(red.x) + " " + std::to_string(red.y));
        return TRUE;
    }
    case WM_ACTIVATEAPP:
        Log("activateapp " + std::to_string(wParam ? 1 : 0));
        return FALSE;
    case WM_TIMER:
        if (wParam == kSnapshotTimer) {
            KillTimer(dialog, kSnapshotTimer);
            Log(platform::user::WriteScreenPng(pngPath) ? "snapshot" : "no snapshot");
        }
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case 1004:
            Log("hello");
            // The picture is taken once the click's repainting is over.
            if (++hellos == 1)
                SetTimer(dialog, kSnapshotTimer, 300, nullptr);
            return TRUE;
        case 1003:
            if (HIWORD(wParam) == LBN_DBLCLK) {
                char colour[32] = {};
                LRESULT i = SendDlgItemMessage(dialog, 1003, LB_GETCURSEL, 0, 0);
                SendDlgItemMessage(dialog, 1003, LB_GETTEXT, i, reinterpret_cast<LPARAM>(colour));
                Log(std::string("double click ") + colour);
            }
            return TRUE;
        case IDOK:
        case IDCANCEL:
            Log("end " + std::to_string(LOWORD(wParam)) + " " + ItemText(dialog, 1001));
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    logFile.open(argv[1]);
    pngPath = argv[2];
    if (const char* machine = std::getenv("TIDEWICK_MACHINE"); machine && !std::filesystem::exists(machine))
        platform::machine::Machine::Create(machine);
    INT_PTR result = DialogBoxParam(nullptr, MAKEINTRESOURCE(101), nullptr, ProbeProc, 0);
    return result == IDOK || result == IDCANCEL ? 0 : 1;
}
