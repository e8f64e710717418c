// CSplashDlg: the modeless picture shown while the program starts.
#pragma once

#include <afxwin.h>

#include "icon_button.h"

class CSplashDlg : public CDialog {
public:
    CSplashDlg() = default;
    ~CSplashDlg() override;

    // Template 105, modeless, over the main frame.
    BOOL Create(CWnd* pParent);
    BOOL OnInitDialog() override;
    // The dialog owns itself once made: it goes with its window.
    void PostNcDestroy() override;

    CIconButton m_icon;  // control 1008
};
