// A small program of the window layer's tests: one dialog with an edit, a check
// box, a list and a button that asks a question, driven by a script from the shell.
#include <machine/machine.h>
#include <winuser.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string ItemText(HWND dialog, int id)
{
    char text[128];
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

INT_PTR CALLBACK SampleProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        for (const char* colour : {"Red", "Green", "Blue"})
            SendDlgItemMessage(dialog, 1003, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour));
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case 1003:
            if (HIWORD(wParam) == LBN_SELCHANGE) {
                char colour[32] = {};
                LRESULT i = SendDlgItemMessage(dialog, 1003, LB_GETCURSEL, 0, 0);
                SendDlgItemMessage(dialog, 1003, LB_GETTEXT, i, reinterpret_cast<LPARAM>(colour));
                SetDlgItemText(dialog, 1005, (std::string("Colour: ") + colour).c_str());
            }
            return TRUE;
        case 1004: {
            std::string name = ItemText(dialog, 1001);
            std::string question = "Say hello to " + name + "?";
            if (MessageBox(dialog, question.c_str(), "Sample", MB_YESNO | MB_ICONQUESTION) == IDYES) {
                bool loud = IsDlgButtonChecked(dialog, 1002) == BST_CHECKED;
                SetDlgItemText(dialog, 1005, ((loud ? "HELLO, " : "Hello, ") + name).c_str());
            }
            return TRUE;
        }
        case IDOK:
        case IDCANCEL:
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

int main()
{
    if (const char* machine = std::getenv("TIDEWICK_MACHINE"); machine && !std::filesystem::exists(machine))
        platform::machine::Machine::Create(machine);
    INT_PTR result = DialogBoxParam(nullptr, MAKEINTRESOURCE(101), nullptr, SampleProc, 0);
    return result == IDOK ? 0 : 1;
}
