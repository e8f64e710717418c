// Page 152: the choices made so far, before copying starts; Next creates the
// target directory.
#pragma once

#include "wizard_page.h"

class CSummaryPage : public CWizardPage {
public:
    explicit CSummaryPage(int nNextPage);
    ~CSummaryPage() override;
    void OnOK() override;

    void BuildSummary();
    // The text the page shows.
    static CString SummaryText();

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnBack();
    DECLARE_MESSAGE_MAP()
};
