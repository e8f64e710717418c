// The run-and-wait library's private task: it registers the library's
// notification procedure for itself, records itself through HOOK, and idles
// in its message loop until the library, going away, ends it.
#include <waitlib.h>

#include <toolhelp.h>
#include <winbase.h>
#include <winuser.h>

extern "C" int WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    Yield();
    HMODULE library = GetModuleHandle("WAITLIB");  // no reference is taken
    if (!library)
        return 0;
    auto notify = reinterpret_cast<LPFNNOTIFYCALLBACK>(GetProcAddress(library, MAKEINTRESOURCE(kOrdinalNotifyProc)));
    if (!notify || !NotifyRegister(nullptr, notify, NF_NORMAL))
        return 0;
    auto hook = reinterpret_cast<HTASK (*)()>(GetProcAddress(library, MAKEINTRESOURCE(kOrdinalHook)));
    if (!hook) {
        // Nobody would remove the registration: the library never learns of this task.
        NotifyUnRegister(nullptr);
        return 0;
    }
    hook();
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}
