// CMainFrame: the main window, with its tool bar and status bar, whose
// placement is kept in the settings.
#pragma once

#include <afxext.h>

#include "format_bar.h"

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame() = default;
    ~CMainFrame() override;

    void ShowWithSavedPlacement(int nCmdShow);
    static BOOL LoadWindowPos(WINDOWPLACEMENT& wp);
    static void SaveWindowPos(const WINDOWPLACEMENT& wp);
    // Whether the frame has been on the screen since it was made.
    BOOL m_bEverShown = FALSE;

    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    BOOL CreateFormatBar();
    void ShowFont(const LOGFONT& lf) { m_wndFormatBar.ShowFont(lf); }
    CFormatBar m_wndFormatBar;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnClose();
    afx_msg void OnTextColorDrop();
    afx_msg void OnBkgColorDrop();
    // TWNotesPrinterChanged, broadcast to the machine's top-level windows,
    // goes on to every format bar, the in-place ones included.
    afx_msg LRESULT OnPrinterChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
