// Page 106, "Select Program Group": the program folder (a folder under the
// Start menu's Programs folder, or a Program Manager group on NT before 4)
// that receives the program items.
#pragma once

#include "wizard_page.h"

class CProgramGroupPage : public CWizardPage {
public:
    CProgramGroupPage();
    ~CProgramGroupPage() override;

    // Next: a name that is no safe folder name is refused with a message;
    // else it is kept and logged, and the page goes on.
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSelChangeFolders();
    afx_msg void OnBack();
    // The sub-directories of the Programs folder, into the list.
    void ListProgramFolders();
    DECLARE_MESSAGE_MAP()

    CListBox m_folders;
};
