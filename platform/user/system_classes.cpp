// The classes every program finds: the dialog class and the standard controls.
#include "internal.h"
#include "window.h"

namespace platform::user {

void RegisterSystemClasses()
{
    WindowManager& wm = WindowManager::Get();
    wm.RegisterSystemClass("#32770", DialogWindowProc, CS_DBLCLKS | CS_SAVEBITS, DLGWINDOWEXTRA);
}

}  // namespace platform::user
