// Dialog 113: asks for a labelled diskette. OK is taken only when the
// diskette's tag file or the expected file is there.
#pragma once

#include <afxwin.h>

class CInsertDisketteDialog : public CDialog {
public:
    CInsertDisketteDialog(CWnd* pParent, LPCTSTR lpszExpectedPath, int nDisk);

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;

private:
    CString m_strExpectedPath;
    int m_nDisk;
};
