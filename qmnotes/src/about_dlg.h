// CAboutDlg: the program's About box with the machine's memory and the free
// space of the current drive.
#pragma once

#include <afxwin.h>

#include "icon_button.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    BOOL OnInitDialog() override;

    // "%lu KB" of the physical memory; "%lu KB Free" of the current drive,
    // or "Unavailable" when it cannot be asked. Counted in 64 bits, so that
    // a large drive cannot wrap the figure.
    static CString MemoryText();
    static CString DiskText();

    CIconButton m_icon;  // control 1008
};
