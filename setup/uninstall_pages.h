// The uninstaller's two working pages. Page 114 reads the uninstall log as
// the install profile; page 1546 removes, in a fixed order and with a
// progress display, what the installation put on the machine: the
// scheduler, the marked and the logged registry keys, the libraries'
// registrations, the shared-library counts, the installed files with their
// program items, the calendar program's INI file, the directories and the
// log itself. The log is a text file anyone can edit, so nothing it says
// leads outside the directories the installation made.
#pragma once

#include "gauge.h"
#include "wizard_page.h"

class CDestination;

class CReadUninstallInfoPage : public CWizardPage {
public:
    CReadUninstallInfoPage();
    int DoPageWork() override;
};

class CUninstallPage : public CWizardPage {
public:
    CUninstallPage();

    int DoPageWork() override;
    // Escape (the hidden Cancel): noted, asked at the next progress call.
    void OnCancel() override;
    BOOL ConfirmCancel() override;

    void ShowProgress(UINT nLabelId, UINT nTextId);
    void ShowProgressText(UINT nLabelId, LPCTSTR lpszText);

    void RemoveScheduler();
    void RemoveAllProgramItems();
    void UnregisterLibraries();
    void RemoveAllGroupFiles(LPCTSTR lpszLogPath);
    void RemoveGroupFiles(LPCTSTR lpszLogPath, LPCTSTR lpszGroup);
    void RemoveFile(LPCTSTR lpszKey, int nDestination);
    void RemoveDirectories();

    // The directory a logged destination may have files or folders removed
    // from: an absolute path that is no drive root and neither the Windows
    // nor the System directory.
    static BOOL IsRemovableDirectory(LPCTSTR lpszDirectory);
    // A file key of the log that names a file of the directory and nothing else.
    static BOOL IsPlainFileName(LPCTSTR lpszKey);

    DWORD GetGaugePos() const { return m_gauge.GetPos(); }

protected:
    BOOL OnInitDialog() override;

private:
    void AdvanceGauge() { m_gauge.OffsetPos(20, TRUE); }

    BOOL m_bPendingCancel = FALSE;
    CGauge m_gauge;
    // The log's files that were the uninstaller's to delete, and how many of
    // them are gone: when none went, the product was not removed.
    int m_nFilesToDelete = 0;
    int m_nFilesGone = 0;
};

// The top-level window titled "TWScheduler" of a twsched.exe process is
// closed, and its process ended when it does not end by itself in time.
void CloseScheduler();
