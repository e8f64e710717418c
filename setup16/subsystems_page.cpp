#include "subsystems_page.h"

#include <file_group.h>

#include "outside_libraries.h"
#include "setup16_ids.h"
#include "setup_app16.h"
#include "setup_ids.h"
#include "small_pages.h"

namespace {

// The shell's results up to this one are errors.
const DWORD kLastShellError = 32;
// WinExec's results up to this one are errors.
const UINT kLastWinExecError = 31;
// Lets a missing library fail quietly instead of with the system's box.
const UINT kNoOpenFileErrorBox = 0x8000;

// The page and the background take no input while a sub-system's setup
// runs: a second Next or a Cancel would destroy the page under the running
// handler.
class CInputOff {
public:
    explicit CInputOff(CWnd* pPage) : m_pPage(pPage)
    {
        m_pPage->EnableWindow(FALSE);
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->EnableWindow(FALSE);
    }
    ~CInputOff()
    {
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->EnableWindow(TRUE);
        m_pPage->EnableWindow(TRUE);
    }
    CInputOff(const CInputOff&) = delete;
    CInputOff& operator=(const CInputOff&) = delete;

private:
    CWnd* m_pPage;
};

CString SourceDir()
{
    CString dir;
    GetSetupApp()->m_pSourcePath->GetDriveDir(dir);
    return dir;
}

}  // namespace

BOOL ProgramFilesInstalled()
{
    CSetupApp* pApp = GetSetupApp();
    if (pApp->m_bRunFromSource)
        return TRUE;
    CFileGroup* pGroup = NULL;
    return pApp->m_pGroups != NULL && pApp->m_pGroups->Lookup("program", pGroup) && pGroup->m_bSelected;
}

CSubsystemsPage::CSubsystemsPage()
    : CWizardPage(IDD_SUBSYSTEMS, IDD_FINISH),
      m_bInstallWin32s(GetSetupApp16()->m_bNeedWin32s),
      m_bInstallVfW(GetSetupApp16()->m_bNeedVideoForWindows)
{
}

BOOL CSubsystemsPage::ShouldShow() { return (m_bInstallWin32s || m_bInstallVfW) && ProgramFilesInstalled(); }

void CSubsystemsPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_SECOND_CHECK, m_bInstallWin32s);
    DDX_Check(pDX, IDC_PAGE_CHECK, m_bInstallVfW);
}

BOOL CSubsystemsPage::OnInitDialog()
{
    if (!m_bInstallVfW) {
        GetDlgItem(IDC_PAGE_CHECK)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_VFW_TEXT)->ShowWindow(SW_HIDE);
    }
    if (!m_bInstallWin32s) {
        GetDlgItem(IDC_SECOND_CHECK)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_WIN32S_TEXT)->ShowWindow(SW_HIDE);
    }
    BOOL result = CWizardPage::OnInitDialog();
    LoadWizardPicture();
    UpdateData(FALSE);
    return result;
}

int CSubsystemsPage::DoPageWork()
{
    // Asked once the page is up, not while its window is still being made.
    if (!GetSetupApp16()->m_bWin32sAbsent && m_bInstallWin32s)
        AfxMessageBox(IDS_OLD_WIN32S_NOTE, MB_OK | MB_ICONINFORMATION);
    return 0;
}

void CSubsystemsPage::RunVideoForWindowsSetup()
{
    CString sourceDir = SourceDir();
    UINT oldMode = ::SetErrorMode(kNoOpenFileErrorBox);
    HMODULE hWaitLib = ::LoadLibrary(JoinPath(sourceDir, WAIT_LIBRARY));
    ::SetErrorMode(oldMode);
    auto spawnAndWait =
        hWaitLib != NULL ? reinterpret_cast<SpawnAndWaitProc>(::GetProcAddress(hWaitLib, WAIT_ENTRY)) : NULL;
    if (spawnAndWait == NULL) {
        AfxMessageBox(IDS_VFW_SETUP_FAILED, MB_OK | MB_ICONEXCLAMATION);
    } else {
        DWORD result;
        {
            CInputOff inputOff(this);
            result = spawnAndWait(m_hWnd, NULL, VFW_SETUP_PROGRAM, "", JoinPath(sourceDir, VFW_SETUP_DIR), SW_SHOW);
        }
        // 0xFFFFFFFF: the library could not wait, and has said nothing of the start.
        if (result != 0xFFFFFFFF && HIWORD(result) <= kLastShellError)
            AfxMessageBox(IDS_VFW_SETUP_FAILED, MB_OK | MB_ICONEXCLAMATION);
    }
    if (hWaitLib != NULL)
        ::FreeLibrary(hWaitLib);
}

void CSubsystemsPage::OnOK()
{
    if (m_bWorking)
        return;
    m_bWorking = TRUE;
    UpdateData(TRUE);
    CSetupApp16* pApp = GetSetupApp16();
    int next = IDD_FINISH;
    if (m_bInstallVfW)
        RunVideoForWindowsSetup();
    if (pApp->m_bNeedVideoForWindows && !m_bInstallVfW &&
        AfxMessageBox(IDS_SKIP_VFW, MB_YESNO | MB_ICONSTOP) == IDNO) {
        next = IDD_SUBSYSTEMS;
    } else if (pApp->m_bNeedWin32s && !m_bInstallWin32s &&
               AfxMessageBox(IDS_SKIP_WIN32S, MB_YESNO | MB_ICONSTOP) == IDNO) {
        next = IDD_SUBSYSTEMS;
    } else if (m_bInstallWin32s) {
        CString program = JoinPath(JoinPath(SourceDir(), WIN32S_SETUP_DIR), WIN32S_SETUP_PROGRAM);
        // Started, this setup ends and leaves Windows to the Win32s setup;
        // not started, the user hears of it and this setup finishes.
        if (::WinExec(program, SW_SHOWNORMAL) > kLastWinExecError)
            next = kEndOfSetup;
        else
            AfxMessageBox(IDS_WIN32S_SETUP_FAILED, MB_OK | MB_ICONEXCLAMATION);
    }
    m_bWorking = FALSE;
    SetNextPage(next);
    CWizardPage::OnOK();
}
