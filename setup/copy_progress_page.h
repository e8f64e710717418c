// Page 108, where the installation happens: it asks about disk compression
// (dialog 143), installs every source item of a selected group in disk order
// with the file names, a percentage for the current file, a gauge over all
// bytes and the billboards, and then does the work after copying: the log's
// sections, the program items, registry entries, shared-library counts, file
// types, self-registration, the scheduler's start and the log records of
// files the calendar program makes later. Cancel is only noted when pressed
// and answered at the next progress step.
#pragma once

#include "gauge.h"
#include "install_engine.h"
#include "wizard_page.h"

class CFileInstaller;
class CSourceItem;

class CCopyProgressPage : public CWizardPage, public CInstallProgress {
public:
    // The factory passes 115, or 138 when a file already waits for the restart.
    explicit CCopyProgressPage(int nNextPage);
    ~CCopyProgressPage() override;

    void PositionPage() override;
    // The installation run: 116 after a cancel or failure, else 115 or 138.
    int DoPageWork() override;
    // Notes the request; the next progress step asks.
    void OnCancel() override;

    void InstallItem(CSourceItem* pItem);
    void OnProgress() override;
    void AddDone(DWORD dwBytes) override;
    void SetCurrentEntry(CMultiFileEntry* pEntry) override;
    void RegisterLibraries();
    // The 32-bit work after copying, once the log's sections are written and
    // the registry's macros expanded: the program items, registry entries,
    // use counts, file types, self-registration, the scheduler's start and
    // the fixed log records. The next page: 115 or 138.
    int FinishFullInstallation(const CString& strLogPath, const CStringArray& names, const CStringArray& values);

    // The percentage of a file written so far, never 100 before its end,
    // computed in 64 bits so that no size can overflow or divide by zero.
    static int FilePercent(DWORD dwWritten, DWORD dwSize);
    // The scheduler's command line, quoted so that a path with blanks names
    // the program and nothing else.
    static CString SchedulerCommand(LPCTSTR lpszProgramDir);

    // How the scheduler is started: the program and its command line, as an
    // argument vector rather than a line for WinExec to split, so that a
    // path with blanks names the program and nothing else. Tests put a
    // recorder in its place.
    using ProgramStarter = void (*)(LPCTSTR lpszProgram, LPCTSTR lpszCommandLine);
    static ProgramStarter s_pfnStartProgram;
    static void StartProgram(LPCTSTR lpszProgram, LPCTSTR lpszCommandLine);

    BOOL IsCancelPending() const { return m_bPendingCancel; }
    DWORD GetGaugePos() const { return m_gauge.GetPos(); }

protected:
    BOOL OnInitDialog() override;

private:
    // Steps 8 to 21 of the run: after the last file.
    int FinishInstallation();

    BOOL m_bPendingCancel = FALSE;
    CGauge m_gauge;
    ULONGLONG m_ullDone = 0;
    CFileInstaller* m_pCurrent = NULL;
};
