// STAND-IN until the opening pages land: the splash page as the start-up
// needs it (the picture, the profile readers' call site, the fixed space
// figures, the three-second wait, then its next page). The opening pages'
// own files replace this one.
#pragma once

#include "../wizard_page.h"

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
