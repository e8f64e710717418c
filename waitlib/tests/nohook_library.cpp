// A library named WAITLIB that has the notification procedure but no HOOK:
// it counts the notifications it is given.
#include <waitlib.h>

#include <winbase.h>

extern "C" {
int nohookNotifications = 0;
}

extern "C" BOOL TOOLHELPNOTIFYPROC(WORD, DWORD)
{
    ++nohookNotifications;
    return 0;
}

TW_EXPORT_ORDINALS({kOrdinalNotifyProc, "TOOLHELPNOTIFYPROC"});
