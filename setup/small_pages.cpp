#include "small_pages.h"

#include <path.h>
#include <shellapi.h>

#include "setup_app.h"
#include "setup_ids.h"

CString JoinPath(const CString& dir, LPCTSTR lpszName)
{
    CString joined = dir;
    if (joined.IsEmpty() || joined[joined.GetLength() - 1] != '\\')
        joined += '\\';
    return joined + lpszName;
}

CShareWarningPage::CShareWarningPage() : CWizardPage(IDD_SHARE_WARNING, kEndOfSetup) {}

void CShareWarningPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PAGE_CHECK, m_bAddShare);
}

void CShareWarningPage::OnOK()
{
    UpdateData(TRUE);
    CWizardPage::OnOK();
}

COldWin32sPage::COldWin32sPage() : CWizardPage(IDD_OLD_WIN32S, kEndOfSetup) {}

void COldWin32sPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PAGE_CHECK, m_bOpenInstructions);
}

void COldWin32sPage::OnOK()
{
    UpdateData(TRUE);
    if (m_bOpenInstructions) {
        CString sourceDir;
        GetSetupApp()->m_pSourcePath->GetDriveDir(sourceDir);
        ::ShellExecute(m_hWnd, "open", "delwin32.txt", NULL, sourceDir, SW_SHOW);
    }
    CWizardPage::OnOK();
}

CCompuServePage::CCompuServePage()
    : CWizardPage(GetSetupApp()->Ids().compuServePage, GetSetupApp()->m_bRestartNotNeeded ? IDD_FINISH : IDD_RESTART)
{
}

BOOL CCompuServePage::OnInitDialog()
{
    LoadWizardPicture();
    return CWizardPage::OnInitDialog();
}

void CCompuServePage::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_COMPUSERVE_MESSAGE, m_strMessage);
}

void CCompuServePage::OnOK()
{
    CSetupApp* pApp = GetSetupApp();
    m_strMessage.LoadString(pApp->Ids().compuServeRunSetup);
    UpdateData(FALSE);

    CString sourceDir, targetDir;
    pApp->m_pSourcePath->GetDriveDir(sourceDir);
    sourceDir = JoinPath(sourceDir, "CServe");
    targetDir = JoinPath(pApp->m_pDestinations->GetPathString(0), "CServe");
    ::CreateDirectory(targetDir, NULL);

    CString pattern = JoinPath(sourceDir, "*.*");
    SendDlgItemMessage(IDC_FILE_LIST, LB_RESETCONTENT);
    SendDlgItemMessage(IDC_FILE_LIST, LB_DIR, DDL_READWRITE | DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM,
                       reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(pattern)));
    int count = int(SendDlgItemMessage(IDC_FILE_LIST, LB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        char name[MAX_PATH] = {};
        if (SendDlgItemMessage(IDC_FILE_LIST, LB_GETTEXTLEN, WPARAM(i)) >= LRESULT(sizeof name))
            continue;
        SendDlgItemMessage(IDC_FILE_LIST, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(name));
        pApp->CopyFile(JoinPath(sourceDir, name), JoinPath(targetDir, name));
    }
    CWizardPage::OnOK();
}
