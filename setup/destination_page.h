// Page 104: the program directory (destination 0), typed, browsed or moved to
// another drive; Next checks it before every other destination is resolved
// again from it.
#pragma once

#include "wizard_page.h"

class CPath;

class CDestinationPage : public CWizardPage {
public:
    CDestinationPage();
    void OnOK() override;

    CString m_strPath;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnBrowse();
    afx_msg void OnBack();
    afx_msg void OnDriveSpace();
    DECLARE_MESSAGE_MAP()
};

// The checks of Next on pages 104 and 127 that come before and after the
// page's own: string 26 for a diskette, the syntax check, string 7 for a
// drive with no free space. bNothingTicked adds string 45 after the first.
BOOL CheckTargetPath(const CPath& path, BOOL bNothingTicked = FALSE);

// Drive and directory of destination 0 as the pages show it: no trailing
// backslash except at a root.
CString DestinationDriveDir();
