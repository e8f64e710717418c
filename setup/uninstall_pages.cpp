#include "uninstall_pages.h"

#include "copy_ids.h"
#include "ini_entry.h"
#include "program_item_work.h"
#include "pump.h"
#include "removal_guard.h"
#include "setup_app.h"
#include "setup_ids.h"
#include "string_helpers.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

const char kSchedulerTitle[] = "TWScheduler";
const char kSchedulerFile[] = "twsched.exe";
const char kCalendarIni[] = "Twwin40.ini";
// Files of destinations from this id on are the user's and stay.
const int kFirstKeptDestination = 1000;

// How long the scheduler has to end after it was asked to close.
const DWORD kSchedulerCloseWait = 5000;

// The process behind a window is the scheduler only when its program file is
// twsched.exe: a window of another program may carry the same title.
BOOL IsSchedulerProcess(HANDLE hProcess)
{
    char szPath[MAX_PATH] = {};
    if (::GetModuleFileNameEx(hProcess, NULL, szPath, sizeof szPath) == 0)
        return FALSE;
    CString strName;
    CPath(szPath).GetFileName(strName);
    return strName.CompareNoCase(kSchedulerFile) == 0;
}

struct SchedulerSearch {
    HWND hwnd = NULL;
    HANDLE hProcess = NULL;
};

BOOL CALLBACK FindSchedulerWindow(HWND hwnd, LPARAM lParam)
{
    char szTitle[64] = {};
    ::GetWindowText(hwnd, szTitle, sizeof szTitle);
    if (std::strcmp(szTitle, kSchedulerTitle) != 0)
        return TRUE;
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hwnd, &dwProcessId);
    if (dwProcessId == 0 || dwProcessId == ::GetCurrentProcessId())
        return TRUE;
    HANDLE hProcess = ::OpenProcess(PROCESS_ALL_ACCESS, FALSE, dwProcessId);
    if (hProcess == NULL)
        return TRUE;
    if (!IsSchedulerProcess(hProcess)) {
        ::CloseHandle(hProcess);
        return TRUE;
    }
    auto* pSearch = reinterpret_cast<SchedulerSearch*>(lParam);
    pSearch->hwnd = hwnd;
    pSearch->hProcess = hProcess;
    return FALSE;
}

}  // namespace

void CloseScheduler()
{
    SchedulerSearch search;
    ::EnumWindows(FindSchedulerWindow, reinterpret_cast<LPARAM>(&search));
    if (search.hwnd == NULL)
        return;
    ::SendMessage(search.hwnd, WM_CLOSE, 0, 0);
    ::WaitForSingleObject(search.hProcess, kSchedulerCloseWait);
    DWORD dwExitCode = 0;
    if (::GetExitCodeProcess(search.hProcess, &dwExitCode) && dwExitCode == STILL_ACTIVE)
        ::TerminateProcess(search.hProcess, 0);
    ::CloseHandle(search.hProcess);
}

// ---- Page 114

CReadUninstallInfoPage::CReadUninstallInfoPage()
    : CWizardPage(IDD_READ_UNINSTALL_INFO, GetSetupApp()->m_bUninstall ? IDD_UNINSTALL : IDD_CONDITIONS)
{
}

int CReadUninstallInfoPage::DoPageWork()
{
    CSetupApp* pApp = GetSetupApp();
    CString strProfile(static_cast<LPCTSTR>(*pApp->m_pProfilePath));
    pApp->m_pDestinations->ReadFromProfile(strProfile);
    PumpMessages();
    pApp->m_pGroups->ReadFromProfile(strProfile);
    PumpMessages();
    TheProgramItemWork().ReadFromProfile(strProfile);
    PumpMessages();
    pApp->m_pSources->ReadFromProfile(strProfile);
    PumpMessages();
    pApp->m_pDiskettes->ReadFromProfile(strProfile);
    PumpMessages();
    return GetNextPage();
}

// ---- Page 1546

CUninstallPage::CUninstallPage() : CWizardPage(IDD_UNINSTALL, IDD_REMOVED), m_gauge(0, 99, 0) {}

BOOL CUninstallPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    m_gauge.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, IDC_GAUGE);
    // No control of the page takes the keyboard: the page does, so that
    // Escape reaches its hidden Cancel.
    SetFocus();
    return TRUE;
}

void CUninstallPage::OnCancel() { m_bPendingCancel = TRUE; }

BOOL CUninstallPage::ConfirmCancel()
{
    return AfxMessageBox(IDS_CONFIRM_CANCEL_UNINSTALL, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CUninstallPage::ShowProgress(UINT nLabelId, UINT nTextId)
{
    CString strText;
    strText.LoadString(nTextId);
    ShowProgressText(nLabelId, strText);
}

void CUninstallPage::ShowProgressText(UINT nLabelId, LPCTSTR lpszText)
{
    PumpMessages();
    CString strLabel;
    strLabel.LoadString(nLabelId);
    SetDlgItemText(IDC_PROGRESS_LABEL, strLabel);
    SetDlgItemText(IDC_REMOVING, lpszText);
    if (!m_bPendingCancel)
        return;
    // Answered once: a Yes is not asked again at every later step.
    m_bPendingCancel = FALSE;
    if (ConfirmCancel()) {
        CSetupApp* pApp = GetSetupApp();
        pApp->m_bUninstallCancelled = TRUE;
        pApp->SetAborted();
        SetNextPage(pApp->NotCompletedPage());
    }
}

int CUninstallPage::DoPageWork()
{
    CSetupApp* pApp = GetSetupApp();
    CString strLogPath;
    pApp->m_pLogPath->GetFullPath(strLogPath);

    ShowProgress(IDS_REMOVING, IDS_PROGRAM_ICONS);
    RemoveScheduler();
    if (pApp->m_bRunFromSource)
        RemoveAllProgramItems();
    m_gauge.SetPos(20, TRUE);

    pApp->m_pRegistry->DeleteMarkedKeys();

    ShowProgress(IDS_UNREGISTERING, IDS_SELF_REGISTERING_DLLS);
    UnregisterLibraries();
    AdvanceGauge();

    ShowProgress(IDS_REMOVING, IDS_REGISTRY_ENTRIES);
    // Only keys this product's setup could have made, whatever the log says.
    CRegistryEntry().RemoveLoggedKeys(strLogPath, [pApp](LPCTSTR lpszKey) {
        return IsOwnRegistryKey(lpszKey, *pApp->m_pRegistry, *pApp->m_pFileTypes);
    });
    AdvanceGauge();

    ShowProgress(IDS_UNREGISTERING, IDS_SHARED_DLLS);
    CSharedDllEntry().DecrementCounts(strLogPath, [pApp](LPCTSTR lpszPath) {
        return IsOwnSharedLibrary(lpszPath, *pApp->m_pSharedDlls, *pApp->m_pDestinations);
    });

    RemoveAllGroupFiles(strLogPath);
    AdvanceGauge();
    // Not one of its files could go (a log whose directories the uninstaller
    // may not touch, files held open): the product is still there, and so
    // is the log that names it, for another try.
    BOOL bNothingRemoved = m_nFilesToDelete > 0 && m_nFilesGone == 0;
    if (bNothingRemoved)
        SetNextPage(pApp->NotCompletedPage());

    // The calendar program's settings file in the Windows directory: the
    // directory is set as one, not read as a path whose last part is a name.
    CPath calendarIni;
    calendarIni.SetToWindowsDir();
    calendarIni.SetFileName(kCalendarIni);
    calendarIni.Delete();

    ShowProgress(IDS_REMOVING, IDS_PROGRAM_DIRECTORIES);
    RemoveDirectories();
    AdvanceGauge();

    if (!bNothingRemoved)
        CPath(strLogPath).Delete();
    return GetNextPage();
}

void CUninstallPage::RemoveScheduler()
{
    CloseScheduler();
    TheProgramItemWork().RemoveSchedulerItem();
}

void CUninstallPage::RemoveAllProgramItems() { TheProgramItemWork().RemoveAll(); }

void CUninstallPage::UnregisterLibraries()
{
    CSetupApp* pApp = GetSetupApp();
    CString strLogPath;
    pApp->m_pLogPath->GetFullPath(strLogPath);
    UnregisterProductLibraries(*pApp->m_pDestinations, strLogPath);
}

void CUninstallPage::RemoveAllGroupFiles(LPCTSTR lpszLogPath)
{
    CFileGroupMap& groups = *GetSetupApp()->m_pGroups;
    for (POSITION pos = groups.GetStartPosition(); pos != NULL;) {
        CFileGroup* pGroup = groups.GetNextGroup(pos);
        RemoveGroupFiles(lpszLogPath, pGroup->m_strName);
    }
}

void CUninstallPage::RemoveGroupFiles(LPCTSTR lpszLogPath, LPCTSTR lpszGroup)
{
    CIniSection section(lpszGroup);
    section.m_file = lpszLogPath;
    CIniValue value("", lpszGroup, "", FALSE, FALSE);
    for (BOOL bMore = section.GetFirstKey(value); bMore; bMore = section.GetNextKey(value)) {
        value.Read();
        CString strField;
        ExtractField(strField, value.GetValue(), 0, '|');
        // A record without its destination names no directory.
        if (strField.IsEmpty())
            continue;
        RemoveFile(value.GetKey(), std::atoi(strField));
    }
}

BOOL CUninstallPage::IsPlainFileName(LPCTSTR lpszKey) { return ::IsPlainFileName(lpszKey); }

BOOL CUninstallPage::IsRemovableDirectory(LPCTSTR lpszDirectory) { return IsRemovableDestination(lpszDirectory); }

void CUninstallPage::RemoveFile(LPCTSTR lpszKey, int nDestination)
{
    CString strFullPath;
    BOOL bDelete = FALSE;
    if (!LoggedFileOf(*GetSetupApp()->m_pDestinations, lpszKey, nDestination, strFullPath, bDelete))
        return;
    ShowProgressText(IDS_REMOVING_FILE, strFullPath);

    TheProgramItemWork().RemoveItemOf(lpszKey, strFullPath);

    // Files of the user's destinations and of the built-in ones (the log
    // holds them as 65531 to 65534) stay and keep their attributes; so do
    // files that the guards keep, which then count as not removed.
    if (nDestination >= kFirstKeptDestination || nDestination < 0)
        return;
    ++m_nFilesToDelete;
    if (!bDelete)
        return;
    DWORD dwAttributes = ::GetFileAttributes(strFullPath);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0)
        ::SetFileAttributes(strFullPath, FILE_ATTRIBUTE_NORMAL);
    // A file the user took away already is gone all the same.
    if (CPath(strFullPath).Delete() || dwAttributes == INVALID_FILE_ATTRIBUTES)
        ++m_nFilesGone;
}

void CUninstallPage::RemoveDirectories()
{
    CDestinationMap& destinations = *GetSetupApp()->m_pDestinations;
    // Once for each destination, so that nested directories go in any order.
    INT_PTR nPasses = destinations.GetCount();
    for (INT_PTR i = 0; i < nPasses; ++i) {
        for (POSITION pos = destinations.GetStartPosition(); pos != NULL;) {
            CDestination* pDestination = destinations.GetNextDestination(pos);
            CString strDir = pDestination->GetPath();
            // The built-ins (the temporary, Windows, System and launch
            // directories) were never the installation's to remove.
            if (pDestination->GetId() < 0 || strDir.IsEmpty() || !IsRemovableDirectory(strDir))
                continue;
            CPath(strDir).RemoveDir();
        }
    }
}
