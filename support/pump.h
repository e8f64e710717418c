// Keeping the one user-interface thread alive during long work, and placing
// a window at a fraction of the screen.
#pragma once

#include <afxwin.h>

// Translates and dispatches every message that can be taken without waiting.
// A WM_QUIT met on the way is posted again (same exit code) and ends the
// pump, so that the main loop still sees it.
void PumpMessages();

// Centres the window (keeping its size) at xNum/xDen of the screen's width
// and yNum/yDen of its height, kept on the screen.
void PlaceWindow(CWnd* pWnd, UINT xNum, UINT xDen, UINT yNum, UINT yDen);
