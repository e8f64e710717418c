// CSetupApp16: the setup's application object on Windows 3.1. It runs the
// same start-up and page chain as the 32-bit one, with what Windows 3.1
// makes different: no version flags, the 3-D controls library at every
// start, an old uninstall log kept, no settings script at start (the 16-bit
// settings files are read after copying), the /T notice posted to a task and
// none of the 32-bit uninstall clean-up at exit. It also holds what the
// start-up checks found for the pages after the copy.
#pragma once

#include "setup_app.h"

class CSetupApp16 : public CSetupApp {
public:
    int ExitInstance() override;

    int GetFileCopyDelay() const override { return m_nFileCopyDelay; }
    void SetFileCopyDelay(int nDelay) override { m_nFileCopyDelay = nDelay; }
    LONG SubsystemSpace() const override;
    const LONG* ProgramGroupSpace() const override;
    // The 16-bit program numbers its billboards' pictures, texts and
    // template its own way.
    const Billboard* Billboards(int& nCount) const override;
    UINT BillboardTemplate() const override;
    // The shared pages and strings by the 16-bit numbers.
    const BuildIds& Ids() const override;
    // Windows 3.1 has Program Manager only.
    BOOL UsesShortcuts() const override { return FALSE; }
    // There is no page 179: an uninstall that stops says so on 116 too.
    int NotCompletedPage() const override;
    // The MS-DOS file-name parser judges the path instead of a check
    // character by character.
    BOOL CheckTargetPath(const CPath& path, BOOL bNothingTicked) const override;
    // The 16-bit table (page_factory16.cpp): its own pages first, then the
    // shared ones with their 16-bit next pages.
    CWizardPage* CreatePage(int nPage) override;
    // On Windows 3.1 the program items are all of the work after copying:
    // the registry and the file types come with page 160, and there are no
    // use counts, no self-registering libraries and no scheduler to start.
    int WorkAfterCopy(CCopyProgressPage& page, const CString& strLogPath, const CStringArray& names,
                      const CStringArray& values) override;
    // Windows 3.1 replaces nothing at its next start: a file in use stays
    // and is named at the end.
    BOOL ReplacesAtRestart() const override { return FALSE; }
    // No use counts: only the log's record takes a library away again.
    BOOL KeepsUseCounts() const override { return FALSE; }

    // What the start-up checks found.
    BOOL m_bNeedVideoForWindows = TRUE;  // no Video for Windows 1.1 or later
    BOOL m_bNeedWin32s = FALSE;          // absent, or older than the product's
    BOOL m_bWin32sAbsent = FALSE;        // its information library did not load

protected:
    // Windows 3.1 has one family.
    void NoteWindowsVersion() override { m_bWindowsNT = FALSE; }
    // Windows 3.1 never draws 3-D controls itself.
    BOOL NeedsCtl3d() const override { return TRUE; }
    LPCTSTR Ctl3dLibrary() const override { return "ctl3dv2.dll"; }
    BOOL KeepsOldLog() const override { return TRUE; }
    BOOL ReadsSettingsAtStart() const override { return FALSE; }

private:
    // With no settings script the delay is the interface settings' default.
    int m_nFileCopyDelay = 5;
};

// The application object, as the 16-bit pages reach it.
inline CSetupApp16* GetSetupApp16() { return static_cast<CSetupApp16*>(AfxGetApp()); }
