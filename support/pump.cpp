#include "pump.h"

void PumpMessages()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(int(msg.wParam));
            return;
        }
        // Dialog keys (Tab, Enter, Escape) behave as in the main loop.
        if (!AfxGetThread() || !AfxGetThread()->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
}

void PlaceWindow(CWnd* pWnd, UINT xNum, UINT xDen, UINT yNum, UINT yDen)
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    int w = rect.Width();
    int h = rect.Height();
    int screenW = ::GetSystemMetrics(SM_CXSCREEN);
    int screenH = ::GetSystemMetrics(SM_CYSCREEN);
    int x = int(xNum * UINT(screenW) / xDen) - w / 2;
    int y = int(yNum * UINT(screenH) / yDen) - h / 2;
    if (x > screenW - w)
        x = screenW - w;
    if (y > screenH - h)
        y = screenH - h;
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    pWnd->SetWindowPos(NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}
