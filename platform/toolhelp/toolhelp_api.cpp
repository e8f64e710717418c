// The public face of the task model and of ToolHelp's notifications.
#include "session.h"

using namespace platform::toolhelp;

HTASK GetCurrentTask() { return ToHandle(Session::Get().Current().handle); }

void Yield()
{
    Session& s = Session::Get();
    s.Current();
    s.YieldOnce();
}

int GetModuleUsage(HINSTANCE instance)
{
    auto value = reinterpret_cast<UINT_PTR>(instance);
    return value > 32 && value <= 0xFFFF ? Session::Get().UsageOf(static_cast<WORD>(value)) : 0;
}

BOOL NotifyRegister(HTASK task, LPFNNOTIFYCALLBACK callback, WORD)
{
    Session& s = Session::Get();
    return s.Register(task ? FromHandle(task) : s.Current().handle, callback);
}

BOOL NotifyUnRegister(HTASK task)
{
    Session& s = Session::Get();
    return s.Unregister(task ? FromHandle(task) : s.Current().handle);
}
