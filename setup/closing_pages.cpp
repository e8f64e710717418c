#include "closing_pages.h"

#include "setup_app.h"
#include "setup_ids.h"

namespace {
const UINT kRebootForced = EWX_REBOOT | EWX_FORCE;
}  // namespace

CFinishPage::CFinishPage() : CClosingPage(IDD_FINISH, kEndOfSetup) {}

BOOL CFinishPage::OnInitDialog()
{
    LoadWizardPicture();
    return CWizardPage::OnInitDialog();
}

CNotInstalledPage::CNotInstalledPage() : CClosingPage(IDD_NOT_INSTALLED, kEndOfSetup) {}

RestartCalls& TheRestartCalls()
{
    static RestartCalls calls;
    return calls;
}

void RestartWindows()
{
    RestartCalls& calls = TheRestartCalls();
    LPCTSTR failed = NULL;
    if (GetSetupApp()->m_bWindowsNT) {
        LUID luid{};
        HANDLE token = NULL;
        if (!calls.lookupPrivilegeValue(NULL, SE_SHUTDOWN_NAME, &luid)) {
            failed = "LookupPrivilegeValue";
        } else if (!calls.openProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &token)) {
            failed = "OpenProcessToken";
        } else {
            TOKEN_PRIVILEGES privileges{1, {{luid, SE_PRIVILEGE_ENABLED}}};
            // A partial grant succeeds with ERROR_NOT_ALL_ASSIGNED: the
            // privilege is then not held, and the restart would be refused.
            if (!calls.adjustTokenPrivileges(token, FALSE, &privileges, 0, NULL, NULL) ||
                calls.getLastError() == ERROR_NOT_ALL_ASSIGNED)
                failed = "AdjustTokenPrivileges";
            ::CloseHandle(token);
        }
    }
    if (failed == NULL && !calls.exitWindowsEx(kRebootForced, 0))
        failed = "ExitWindowsEx";
    if (failed == NULL)
        return;

    CString format;
    format.LoadString(IDS_NO_REBOOT_PRIVILEGE);
    CString error;
    error.Format("%lu", static_cast<unsigned long>(calls.getLastError()));
    CString text = format;
    text.Replace("%1", failed);
    text.Replace("%2", error);
    AfxMessageBox(text, MB_OK);
}

CRestartPage::CRestartPage() : CClosingPage(IDD_RESTART, kEndOfSetup) {}

BOOL CRestartPage::OnInitDialog()
{
    LoadWizardPicture();
    return CWizardPage::OnInitDialog();
}

void CRestartPage::OnOK()
{
    RestartWindows();
    CWizardPage::OnOK();
}

CNotUninstalledPage::CNotUninstalledPage() : CClosingPage(IDD_NOT_UNINSTALLED, kEndOfSetup) {}

BEGIN_MESSAGE_MAP(CRemoveConfirmPage, CWizardPage)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CRemoveConfirmPage::CRemoveConfirmPage() : CWizardPage(IDD_REMOVE_CONFIRM, IDD_READ_UNINSTALL_INFO) {}

BOOL CRemoveConfirmPage::ConfirmCancel()
{
    if (AfxMessageBox(IDS_CONFIRM_CANCEL_UNINSTALL, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    GetSetupApp()->m_bUninstallCancelled = TRUE;
    return TRUE;
}

void CRemoveConfirmPage::OnKillFocus(CWnd* pNewWnd)
{
    CWizardPage::OnKillFocus(pNewWnd);
    // The confirmation keeps the keyboard while it is shown; a window of
    // this page (a button) may have it, and so may a message box it asks.
    if (pNewWnd == NULL || (pNewWnd->m_hWnd != m_hWnd && !::IsChild(m_hWnd, pNewWnd->m_hWnd) &&
                            ::GetWindow(pNewWnd->m_hWnd, GW_OWNER) != m_hWnd))
        SetFocus();
}

CRemovedPage::CRemovedPage() : CClosingPage(IDD_REMOVED, kEndOfSetup) {}
