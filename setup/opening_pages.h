// The first pages of the install road: the splash page (which reads the whole
// install profile while the product picture shows), the welcome page, the
// licence page and the install-conditions page (never shown: its test
// always passes).
#pragma once

#include "wizard_page.h"

class CSplashPage : public CWizardPage {
public:
    CSplashPage();
    int DoPageWork() override;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_splash;
};

class CWelcomePage : public CWizardPage {
public:
    CWelcomePage();

protected:
    BOOL OnInitDialog() override;
};

class CLicenseAgreementPage : public CWizardPage {
public:
    CLicenseAgreementPage();

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnBack();
    DECLARE_MESSAGE_MAP()
};

class CConditionsPage : public CWizardPage {
public:
    CConditionsPage();
    BOOL ShouldShow() override { return !AreConditionsMet(); }
    // No requirement is tested.
    virtual BOOL AreConditionsMet() { return TRUE; }

    CString m_strConditions;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// The program items' reader of the splash page, until the program items
// have their own collection in the application.
void ReadProgramItems(LPCTSTR lpszProfilePath);
