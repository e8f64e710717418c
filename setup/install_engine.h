// What the installation engine needs of the running setup: the collections
// read from the install profile, the source and log paths, the flags that
// copying sets, locating a source file (with the insert-diskette dialog)
// and writing the log sections after copying. The setup application derives
// from it and owns the collections (CreateCollections and FreeCollections
// make and free the engine's share of them); tests make an engine of their
// own. The hooks are what the engine asks of parts it does not own: the
// error report, the copy page's progress and the program items.
#pragma once

#include "path.h"

#include <afx.h>
#include <afxcoll.h>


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
    CInstallEngine();
    virtual ~CInstallEngine();

    // New collections and paths; lpszLaunchDir is the directory of
    // destination -5 and the first source directory (the program's own).
    void CreateCollections(LPCTSTR lpszLaunchDir);
    // Deletes what CreateCollections made, leaving NULLs.
    void FreeCollections();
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
    // A file in use is put in place at the next start of Windows (else the
    // copy in place stays and the file is named in m_filesNotReplaced).
    virtual BOOL ReplacesAtRestart() const { return TRUE; }
    // Shared libraries get use counts (else only the log's record can take
    // one away again at an uninstall).
    virtual BOOL KeepsUseCounts() const { return TRUE; }
    // The targets section of the log (the program items).
    virtual void WriteTargetsSection(LPCTSTR lpszLogPath);
    // The owner of the engine's dialogs.
    virtual CWnd* GetDialogParent();

    // Owned by the setup application (or by whoever called CreateCollections).
    CPath* m_pSourcePath = NULL;  // a directory, with its trailing backslash
    CPath* m_pLogPath = NULL;     // %WINDIR%	wwin4.log
    CDestinationMap* m_pDestinations = NULL;
    CFileGroupMap* m_pGroups = NULL;
    CSourceList* m_pSources = NULL;
    CDisketteList* m_pDiskettes = NULL;
    CRegistryList* m_pRegistry = NULL;
    CSharedDllList* m_pSharedDlls = NULL;
    CFileTypeList* m_pFileTypes = NULL;

    BOOL m_bWindowsNT;
    BOOL m_bRestartNotNeeded = TRUE;
    BOOL m_bAborted = FALSE;
    BOOL m_bWriteLog = TRUE;
    // The copy page while it copies, else NULL.
    CInstallProgress* m_pProgress = NULL;
    // Files whose older copy was in use and stays, to be named at the end
    // (only where nothing is replaced at the next start).
    CStringArray m_filesNotReplaced;

private:
    CInstallEngine* m_pPrevious;
};
