#include "copy_progress_page.h"

#include "billboards.h"
#include "copy_ids.h"
#include "dialog_items.h"
#include "file_installer.h"
#include "program_item_work.h"
#include "pump.h"
#include "setup_app.h"
#include "setup_ids.h"
#include "stacker_dialog.h"
#include "uninstall_log.h"

#include <algorithm>

namespace {

const char kSchedulerFile[] = "twsched.exe";

}  // namespace

CCopyProgressPage::CCopyProgressPage(int nNextPage)
    : CWizardPage(IDD_COPY_PROGRESS, nNextPage), m_gauge(0, 99, 0)
{
}

CCopyProgressPage::~CCopyProgressPage()
{
    CInstallEngine* pEngine = CInstallEngine::GetCurrent();
    if (pEngine != NULL && pEngine->m_pProgress == this) pEngine->m_pProgress = NULL;
}

BOOL CCopyProgressPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    m_gauge.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, IDC_GAUGE);
    return TRUE;
}

void CCopyProgressPage::PositionPage() { PlaceWindow(this, 1, 2, 3, 4); }

void CCopyProgressPage::OnCancel() { m_bPendingCancel = TRUE; }

int CCopyProgressPage::DoPageWork()
{
    CSetupApp* pApp = GetSetupApp();
    if (!pApp->m_bRunFromSource && pApp->IsGroupSelected(PROGRAM_GROUP))
        pApp->m_pSources->AddInstallPrograms(FALSE, FALSE);

    LONG lTotal = pApp->m_pSources->GetTotalSize(0, FALSE);
    m_gauge.SetRange(1, DWORD(std::max<LONG>(lTotal, 1)));
    m_gauge.SetPos(0, FALSE);

    // The source items' progress steps come here while the page copies.
    pApp->m_pProgress = this;

    int nDelay = pApp->GetFileCopyDelay();
    CStackerDialog stacker(this, nDelay);
    stacker.DoModal();
    pApp->SetFileCopyDelay(nDelay);

    StartBillboards(DWORD(std::max<LONG>(lTotal, 0)));
    for (POSITION pos = pApp->m_pSources->GetHeadPosition(); pos != NULL;) {
        CSourceItem* pItem = pApp->m_pSources->GetNextItem(pos);
        if (pApp->IsAborted()) {
            pApp->m_pProgress = NULL;
            CloseBillboards();
            return IDD_NOT_INSTALLED;
        }
        if (pItem->IsGroupSelected())
            InstallItem(pItem);
    }
    pApp->m_pProgress = NULL;
    // A cancel confirmed in the last file's steps ends the run as well.
    if (pApp->IsAborted()) {
        CloseBillboards();
        return IDD_NOT_INSTALLED;
    }
    int nNext = FinishInstallation();
    // Run from the source, a file that could not be put in place leaves the
    // product unable to run: the setup does not call it complete.
    if (pApp->m_bRunFromSource && pApp->m_bFileErrors && (nNext == IDD_FINISH || nNext == IDD_RESTART))
        return IDD_NOT_INSTALLED;
    return nNext;
}

int CCopyProgressPage::FinishInstallation()
{
    CSetupApp* pApp = GetSetupApp();
    CWaitCursor wait;
    CString strLogPath;
    pApp->m_pLogPath->GetFullPath(strLogPath);

    if (pApp->m_bRunFromSource)
        TheProgramItemWork().PointAtSource();
    CloseBillboards();
    if (pApp->m_bWriteLog)
        pApp->WriteLogSections();

    CStringArray names, values;
    BuildMacroLists(names, values);
    pApp->m_pRegistry->ExpandAll(names, values);

    return pApp->WorkAfterCopy(*this, strLogPath, names, values);
}

int CCopyProgressPage::FinishFullInstallation(const CString& strLogPath, const CStringArray& names,
                                              const CStringArray& values)
{
    CSetupApp* pApp = GetSetupApp();
    if (!pApp->IsGroupSelected(PROGRAM_GROUP) && !pApp->m_bRunFromSource)
        return pApp->m_bRestartNotNeeded ? IDD_FINISH : IDD_RESTART;

    TheProgramItemWork().CreateAll();
    LPCTSTR lpszLog = pApp->m_bWriteLog ? static_cast<LPCTSTR>(strLogPath) : NULL;
    pApp->m_pRegistry->CreateAll(lpszLog);
    pApp->m_pSharedDlls->ExpandAll(names, values);
    pApp->m_pSharedDlls->IncrementCounts(lpszLog);
    pApp->m_pFileTypes->RegisterSelected();
    pApp->m_pFileTypes->CreateAll(lpszLog);
    RegisterLibraries();

    // The scheduler's start is not checked: without its file the product
    // still works, only without alarms.
    CPath scheduler(pApp->m_pDestinations->GetPathString(0));
    scheduler.SetFileName(kSchedulerFile);
    s_pfnStartProgram(scheduler, SchedulerCommand(pApp->m_pDestinations->GetPathString(0)));

    if (!pApp->m_bRunFromSource)
        WriteFixedLogRecords(*pApp->m_pLogPath, *pApp->m_pDestinations);
    return pApp->m_bRestartNotNeeded ? IDD_FINISH : IDD_RESTART;
}

CCopyProgressPage::ProgramStarter CCopyProgressPage::s_pfnStartProgram = &CCopyProgressPage::StartProgram;

void CCopyProgressPage::StartProgram(LPCTSTR lpszProgram, LPCTSTR lpszCommandLine)
{
    CString strCommandLine(lpszCommandLine);
    STARTUPINFO si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi{};
    if (::CreateProcess(lpszProgram, strCommandLine.GetBuffer(strCommandLine.GetLength() + 1), NULL, NULL, FALSE, 0,
                        NULL, NULL, &si, &pi)) {
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
    strCommandLine.ReleaseBuffer();
}

CString CCopyProgressPage::SchedulerCommand(LPCTSTR lpszProgramDir)
{
    CPath program(lpszProgramDir);
    program.SetFileName(kSchedulerFile);
    CString strCommand;
    strCommand.Format("\"%s\"", static_cast<LPCTSTR>(program));
    return strCommand;
}

void CCopyProgressPage::InstallItem(CSourceItem* pItem)
{
    SetDlgItemText(IDC_SOURCE_FILE, pItem->m_strName);
    UpdateWindow();
    pItem->Install(this);
}

void CCopyProgressPage::AddDone(DWORD dwBytes) { m_ullDone += dwBytes; }

void CCopyProgressPage::SetCurrentEntry(CMultiFileEntry* pEntry)
{
    m_pCurrent = dynamic_cast<CFileInstaller*>(pEntry);
}

int CCopyProgressPage::FilePercent(DWORD dwWritten, DWORD dwSize)
{
    ULONGLONG ullPercent = ULONGLONG(dwWritten) * 100 / (ULONGLONG(dwSize) + 1);
    return int(std::min<ULONGLONG>(ullPercent, 100));
}

void CCopyProgressPage::OnProgress()
{
    if (m_pCurrent == NULL)
        return;
    DWORD dwWritten = DWORD(std::max<LONG>(m_pCurrent->GetLogicalPosition(CMultiFile::kWrite), 0));
    ULONGLONG ullPos = m_ullDone + dwWritten;

    PumpMessages();
    // The pump may have ended the file (a cancel elsewhere) or the page.
    if (m_pCurrent == NULL)
        return;
    if (m_bPendingCancel) {
        if (ConfirmCancel()) {
            m_pCurrent->m_pSource->Abort();
            GetSetupApp()->SetAborted();
            SetNextPage(IDD_NOT_INSTALLED);
            return;
        }
        m_bPendingCancel = FALSE;
    }
    DWORD dwPos = DWORD(std::min<ULONGLONG>(ullPos, 0xFFFFFFFFull));
    m_gauge.SetPos(dwPos, TRUE);
    SetItemTextF(this, IDC_TARGET_FILE, "%s (%d%%)", static_cast<LPCTSTR>(m_pCurrent->m_targetPath),
                 FilePercent(dwWritten, m_pCurrent->m_header.unpackedSize));
    ShowBillboardFor(dwPos);
}

void CCopyProgressPage::RegisterLibraries() { RegisterProductLibraries(*GetSetupApp()->m_pDestinations); }
