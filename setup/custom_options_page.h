// Page 127: the file groups offered in a custom installation, ticked in a
// check list, with the target directory and the space they need.
#pragma once

#include "check_list_box.h"
#include "wizard_page.h"

class CCustomOptionsPage : public CWizardPage {
public:
    CCustomOptionsPage();
    ~CCustomOptionsPage() override;
    void OnOK() override;

    BOOL AnyTicked() const;
    BOOL ValidatePath(LPCTSTR lpszPath);
    // The Custom triple from the fixed figures of the selected groups; the
    // next page becomes 150 when it does not fit.
    void CheckSpace();

    CCheckListBox m_groups;
    CString m_strPath;
    CString m_strAvailable;
    CString m_strRequired;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnCheckToggled(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDblClkGroups();
    afx_msg void OnSelChangeGroups();
    afx_msg void OnBack();
    afx_msg void OnBrowse();
    afx_msg void OnDriveSpace();
    afx_msg void OnUpdatePath();
    DECLARE_MESSAGE_MAP()
};
