#include "splash_page16.h"

#include "setup_app16.h"
#include "startup_checks.h"

int CSplashPage16::DoPageWork()
{
    CSetupApp16* pApp = GetSetupApp16();
    if (int warning = RunStartupChecks(pApp))
        return warning;
    int next = CSplashPage::DoPageWork();
    SetSpaceFigures16(pApp);
    // Keys and clicks given while the picture showed are not for the pages
    // that follow: everything waiting is taken off the queue unseen.
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(int(msg.wParam));
            break;
        }
    }
    return next;
}
