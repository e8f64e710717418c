// What the installation engine needs of the running setup: the collections
// read from the install profile, the source and log paths, the flags that
// copying sets, locating a source file (with the insert-diskette dialog)
// and writing the log sections after copying. The setup application derives
// from it; tests make one of their own. The hooks are what the engine asks
// of parts it does not own: the error report, the copy page's progress and
// the program items.
#pragma once

#include "path.h"

#include <afx.h>

#include <memory>

class CDestinationMap;
class CFileGroupMap;
class CSourceList;
class CDisketteList;
class CRegistryList;
class CSharedDllList;
class CFileTypeList;
class CMultiFileEntry;
class CWnd;

// What the copy page offers the source items while they install.
class CInstallProgress {
public:
    virtual ~CInstallProgress() = default;
    // After every block of 4096 bytes read.
    virtual void OnProgress() = 0;
    virtual void AddDone(DWORD dwBytes) = 0;
    // The file being installed, or NULL between files.
    virtual void SetCurrentEntry(CMultiFileEntry* pEntry) = 0;
};

class CInstallEngine {
public:
    // lpszLaunchDir: the directory of destination -5 (the program's own).
    explicit CInstallEngine(LPCTSTR lpszLaunchDir);
    virtual ~CInstallEngine();
    CInstallEngine(const CInstallEngine&) = delete;
    CInstallEngine& operator=(const CInstallEngine&) = delete;

    // The engine of this process (the last one made that still lives).
    static CInstallEngine* GetCurrent();

    // TRUE when lpszFileName was found (the source directory may have
    // changed to a numbered sibling) or the user confirmed the diskette.
    BOOL LocateSource(LPCTSTR lpszFileName, int nDisk);
    void SetSourceDir(LPCTSTR lpszDriveDir);
    void SetAborted() { m_bAborted = TRUE; }
    BOOL IsAborted() const { return m_bAborted; }
    // The destinations, groups and targets sections of the uninstall log.
    void WriteLogSections();

    // The error of one source item with the choice to go on; TRUE: go on.
    // The setup application shows its error report; this one asks with a
    // plain message box.
    virtual BOOL ReportItemError(CException* e, LPCTSTR lpszOperation);
    // Points the program item keyed by a file name at the installed file.
    virtual void UpdateProgramItemPath(LPCTSTR lpszFileName, LPCTSTR lpszPath);
    // The targets section of the log (the program items).
    virtual void WriteTargetsSection(LPCTSTR lpszLogPath);
    // The owner of the engine's dialogs.
    virtual CWnd* GetDialogParent();

    std::unique_ptr<CPath> m_pSourcePath;  // a directory, with its trailing backslash
    std::unique_ptr<CPath> m_pLogPath;     // %WINDIR%\twwin4.log
    std::unique_ptr<CDestinationMap> m_pDestinations;
    std::unique_ptr<CFileGroupMap> m_pGroups;
    std::unique_ptr<CSourceList> m_pSources;
    std::unique_ptr<CDisketteList> m_pDiskettes;
    std::unique_ptr<CRegistryList> m_pRegistry;
    std::unique_ptr<CSharedDllList> m_pSharedDlls;
    std::unique_ptr<CFileTypeList> m_pFileTypes;

    BOOL m_bWindowsNT;
    BOOL m_bRestartNotNeeded = TRUE;
    BOOL m_bAborted = FALSE;
    BOOL m_bWriteLog = TRUE;
    // The copy page while it copies, else NULL.
    CInstallProgress* m_pProgress = NULL;

private:
    CInstallEngine* m_pPrevious;
};
