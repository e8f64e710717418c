// The classes every program finds: the dialog class and the standard controls.
#include "controls/control.h"
#include "internal.h"
#include "window.h"

namespace platform::user {

void RegisterSystemClasses()
{
    WindowManager& wm = WindowManager::Get();
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    HCURSOR beam = LoadCursor(nullptr, IDC_IBEAM);
    wm.RegisterSystemClass("#32770", DialogWindowProc, CS_DBLCLKS | CS_SAVEBITS, DLGWINDOWEXTRA, arrow);
    wm.RegisterSystemClass("Button", ButtonProc, CS_DBLCLKS | CS_PARENTDC, 0, arrow);
    wm.RegisterSystemClass("Static", StaticProc, CS_DBLCLKS | CS_PARENTDC, 0, arrow);
    wm.RegisterSystemClass("Edit", EditProc, CS_DBLCLKS | CS_PARENTDC, 0, beam);
    wm.RegisterSystemClass("ListBox", ListBoxProc, CS_DBLCLKS | CS_PARENTDC, 0, arrow);
    wm.RegisterSystemClass("ComboBox", ComboBoxProc, CS_DBLCLKS | CS_PARENTDC, 0, arrow);
    RegisterMenuClass();
    wm.RegisterSystemClass("ScrollBar", ScrollBarProc, CS_DBLCLKS | CS_PARENTDC, 0, arrow);
    wm.RegisterSystemClass(WC_TABCONTROL, TabControlProc, CS_DBLCLKS | CS_PARENTDC, 0, arrow);
}

}  // namespace platform::user
