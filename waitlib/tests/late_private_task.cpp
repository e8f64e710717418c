// A private task that is slow to come up: it yields many times before it does
// what WAITTASK.MOD does. With LATETASK_NEVER_HOOKS set it never calls HOOK,
// so the library cannot end it: it idles until the library has gone.
#include <waitlib.h>

#include <toolhelp.h>
#include <winbase.h>
#include <winuser.h>

#include <cstdlib>

extern "C" int WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    for (int i = 0; i < 50; ++i)
        Yield();
    if (std::getenv("LATETASK_NEVER_HOOKS")) {
        MSG msg;
        while (GetModuleHandle("WAITLIB"))
            PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);  // an empty queue lets the others run
        return 0;
    }
    {
        HMODULE library = GetModuleHandle("WAITLIB");
        auto notify = reinterpret_cast<LPFNNOTIFYCALLBACK>(GetProcAddress(library, MAKEINTRESOURCE(kOrdinalNotifyProc)));
        auto hook = reinterpret_cast<HTASK (*)()>(GetProcAddress(library, MAKEINTRESOURCE(kOrdinalHook)));
        if (!notify || !hook || !NotifyRegister(nullptr, notify, NF_NORMAL))
            return 1;
        hook();
    }
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0))
        DispatchMessage(&msg);
    return 0;
}
