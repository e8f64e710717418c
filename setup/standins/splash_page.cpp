#include "splash_page.h"

#include <pump.h>

#include "../setup_app.h"
#include "../setup_ids.h"
#include "../wait_seconds.h"

BEGIN_MESSAGE_MAP(CSplashPage, CWizardPage)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CSplashPage::CSplashPage() : CWizardPage(IDD_SPLASH, IDD_WELCOME) {}

BOOL CSplashPage::OnInitDialog()
{
    BOOL result = CWizardPage::OnInitDialog();
    m_splash.LoadBitmap(IDB_SPLASH);
    return result;
}

void CSplashPage::OnPaint()
{
    ValidateRect(NULL);
    SendDlgItemMessage(IDC_SPLASH_PICTURE, STM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(m_splash.m_hObject));
}

int CSplashPage::DoPageWork()
{
    // Here the install profile's readers run, each followed by a pump.
    PumpMessages();
    static const LONG kSpace[9] = {12637460, 10409172, 2228288, 34519758, 32291470,
                                   2228288,  46655694, 44427406, 2228288};
    for (int i = 0; i < 9; ++i)
        GetSetupApp()->m_aSpace[i] = kSpace[i];
    WaitSeconds(3);
    return GetNextPage();
}
