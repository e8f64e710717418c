// Pages that the 32-bit setup keeps in its table though nothing in it leads
// to them: the file-sharing warning (136), the old-Win32s warning (137) and
// the online-service offer (172).
#pragma once

#include "wizard_page.h"

class CShareWarningPage : public CWizardPage {
public:
    CShareWarningPage();
    void OnOK() override;

    int m_bAddShare = TRUE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class COldWin32sPage : public CWizardPage {
public:
    COldWin32sPage();
    void OnOK() override;
    void OnCancel() override { CWizardPage::OnOK(); }

    int m_bOpenInstructions = TRUE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CCompuServePage : public CWizardPage {
public:
    CCompuServePage();
    // Copies the CServe directory of the source into the program directory.
    void OnOK() override;
    // Goes on to the next page without copying and without a question.
    void OnCancel() override { CWizardPage::OnOK(); }

    CString m_strMessage;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "dir" and "name" joined with exactly one backslash between them.
CString JoinPath(const CString& dir, LPCTSTR lpszName);
