#include "splash_dlg.h"

#include "note_app.h"
#include "resource.h"

CSplashDlg::~CSplashDlg() = default;

BOOL CSplashDlg::Create(CWnd* pParent) { return CDialog::Create(IDD_SPLASH, pParent); }

BOOL CSplashDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (m_icon.SubclassDlgItem(IDC_ICON_BUTTON, this)) m_icon.SizeToContent();
    return TRUE;
}

void CSplashDlg::PostNcDestroy()
{
    // The application stops pointing at a splash that has gone, whoever
    // destroyed it (its owner, the main frame, takes it along).
    if (auto* app = dynamic_cast<CNoteApp*>(AfxGetApp()); app != NULL && app->m_pSplash == this) app->m_pSplash = NULL;
    delete this;
}
