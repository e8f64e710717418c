// CMainFrame: the main window, whose placement is kept in the settings.
#pragma once

#include <afxwin.h>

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

protected:
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()
};
