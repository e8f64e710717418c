// CNoteFrame: the window of one note; remembers whether notes open maximised
// and colours the note's edit control with the application's colours.
#pragma once

#include <afxwin.h>

class CNoteFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CNoteFrame)
public:
    CNoteFrame() = default;
    ~CNoteFrame() override;

    void ActivateFrame(int nCmdShow = -1) override;
    static void LoadShowCmd();
    static void SaveShowCmd();

    static int s_nShowCmd;
    static int s_nShowCmdLoaded;

protected:
    CBrush m_brush;
    COLORREF m_crBrush = 0;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};
