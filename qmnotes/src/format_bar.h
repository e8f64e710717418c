// CFormatBar: the formatting tool bar with the face-name and point-size
// boxes, Bold, Italic, Underline and the two colour buttons.
#pragma once

#include <afxwin.h>
#include <afxwin/control_bars.h>

#include "bar_combos.h"

#define IDC_FACE_NAME 42
#define IDC_POINT_SIZE 43
#define IDW_FORMAT_BAR 45
#define IDB_FORMAT_BAR 113
#define IDS_INVALID_NUMBER 46
#define IDS_INVALID_FONTSIZE 47
#define IDS_FORMAT_BAR_TITLE 48

class CNoteView;

class CFormatBar : public CToolBar {
public:
    CFormatBar();
    ~CFormatBar() override;

    // Creates the bar in pParent with its buttons and boxes (owner: pOwner
    // or the parent); FALSE when a part cannot be made.
    BOOL CreateIn(CFrameWnd* pParent, CWnd* pOwner = NULL);
    void PlaceCombos();
    void ShowFont(const LOGFONT& lf);
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // The note the bar works on, or NULL when no note is active.
    CNoteView* ActiveView() const;
    void FocusView();
    void FocusNextBox(CWnd* pFrom);
    void SyncToView();

    CFaceNameCombo m_wndFaceName;
    CPointSizeCombo m_wndPointSize;
    int m_cxAvgChar = 0;
    int m_cyChar = 0;

    afx_msg void OnSizeDropDown();
    afx_msg void OnFaceNameKillFocus();
    afx_msg void OnPointSizeKillFocus();
    afx_msg void OnComboCloseUp();
    afx_msg LRESULT OnPrinterChanged(WPARAM, LPARAM);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Shows string nID; FALSE for a size that is not to be applied.
    BOOL CheckSize(int nTwips);
    DECLARE_MESSAGE_MAP()
};

// The message another program of the product broadcasts when the printer changed.
extern const UINT WM_TW_PRINTER_CHANGED;
