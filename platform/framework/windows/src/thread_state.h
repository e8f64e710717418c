// What the framework keeps per thread of windows: the message being handled
// (what Default() passes on), the window object being created (attached to
// its window at the first message), and the handle maps.
#pragma once

#include <afxwin.h>

#include "handle_map.h"

namespace platform::afx {

struct ThreadState {
    MSG lastSentMsg{};
    CWnd* pWndInit = nullptr;          // a window of a framework class being created
    CDialog* pDlgInit = nullptr;       // a dialog being created
    HWND hLockoutNotifyWindow = NULL;  // a window whose data exchange is running: its controls' notifications are ignored
    HandleMap<CWnd, HWND> windows;
    HandleMap<CDC, HDC> dcs;
    HandleMap<CGdiObject, HGDIOBJ> gdiObjects;
    HandleMap<CMenu, HMENU> menus;
};

ThreadState& GetThreadState();

// The window that owns a dialog or message box of the program: the top-level
// window of hWndParent (the main window when none), or its last active pop-up.
HWND SafeOwner(HWND hWndParent);

// The text of an exception for a message box, with the framework's general
// text when the exception has none.
CString ExceptionText(CException* e);

}  // namespace platform::afx
