// CSetupApp: the setup program's one application object. It holds what more
// than one page needs (the Windows version, the switches, the install
// collections, the paths, the parsed settings script and the flags pages
// set for each other), prepares it all at start-up, shows the first page
// and cleans up at exit.
#pragma once

#include <afxwin.h>

#include <memory>

#include "install_engine.h"
#include "setup_collections.h"
#include "setup_settings.h"

class CCopyProgressPage;
class CCtl3dLoader;
class CPath;
class CProgramItemMap;
class CWizardPage;

// Posted to the /T thread when the setup ends.
#define WM_SETUP_FINISHED (WM_USER + 0x13A)

class CSetupApp : public CWinApp, public CInstallEngine {
public:
    CSetupApp();
    ~CSetupApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    LRESULT ProcessWndProcException(CException* e, const MSG* pMsg) override;

    // InitInstance without its first page: tests start the chain where they like.
    BOOL PrepareSetup();
    void ParseCommandLine();
    void LoadSettings();
    // The settings script of that path in place of the one beside the program.
    void LoadSettingsFrom(LPCTSTR lpszScriptPath);
    void StartUninstall();
    void CopyFile(LPCTSTR lpszSource, LPCTSTR lpszTarget);
    void SelectGroupsByType(int nType);
    // The disk-compression delay that dialog 143 shows and sets.
    virtual int GetFileCopyDelay() const;
    virtual void SetFileCopyDelay(int nDelay);
    // Bytes the Windows directory's drive needs beyond the product's for the
    // system parts the setup installs with the program.
    virtual LONG SubsystemSpace() const { return 0; }
    // The bytes the program group adds to the custom options page's check:
    // total, target part, Windows part.
    virtual const LONG* ProgramGroupSpace() const;
    // The billboards shown while copying, each a picture and a text, and
    // their dialog template.
    struct Billboard {
        UINT bitmap;
        UINT string;
    };
    virtual const Billboard* Billboards(int& nCount) const;
    virtual UINT BillboardTemplate() const;
    // The pages and strings that the 32-bit and the 16-bit build number
    // differently (install_ids.h, setup16_ids.h), by this build's numbers.
    struct BuildIds {
        int noSpacePage;
        int summaryPage;
        int compuServePage;
        UINT spaceRequired;
        UINT schedulerItem;
        UINT startupGroup;
        UINT compuServeRunSetup;
        UINT uninstallItem;
        UINT typeMinimal;
        UINT typeTypical;
        UINT typeCustom;
    };
    virtual const BuildIds& Ids() const;
    // Program items as Start-menu shortcuts (else Program Manager items).
    virtual BOOL UsesShortcuts() const { return !m_bWindowsNT || m_bWindowsNT4; }
    // The page that tells the user a setup or an uninstall did not complete.
    virtual int NotCompletedPage() const;
    // The checks of a target directory on Next (destination and custom
    // pages); FALSE after the user has been told why.
    virtual BOOL CheckTargetPath(const CPath& path, BOOL bNothingTicked) const;
    // A new page of that id from this build's page table, or NULL.
    virtual CWizardPage* CreatePage(int nPage);
    // The copy page's work after the log's sections and the registry's
    // macros (strLogPath the log's full path): the page that follows.
    virtual int WorkAfterCopy(CCopyProgressPage& page, const CString& strLogPath, const CStringArray& names,
                              const CStringArray& values);
    // A group of that name is defined and selected.
    BOOL IsGroupSelected(LPCTSTR lpszName) const;

    BOOL ReportItemError(CException* e, LPCTSTR lpszOperation) override;
    // A file of the installation was reported as not installed (and the user
    // went on).
    BOOL m_bFileErrors = FALSE;
    void UpdateProgramItemPath(LPCTSTR lpszFileName, LPCTSTR lpszPath) override;
    void WriteTargetsSection(LPCTSTR lpszLogPath) override;
    CWnd* GetDialogParent() override;

    CString m_strTitle;
    CString m_strCompany;
    BOOL m_bUninstall = FALSE;
    CCtl3dLoader* m_pCtl3d = NULL;
    CPath* m_pProfilePath = NULL;
    DWORD m_nNotifyThread = 0;
    BOOL m_bBatch = FALSE;
    BOOL m_bIgnoreConditions = FALSE;
    BOOL m_bUninstallCancelled = FALSE;
    BOOL m_bRunFromSource = FALSE;
    CProfileDoc* m_pProfileDoc = NULL;
    COptionList* m_pOptions = NULL;
    CInstallSettings* m_pInstallSettings = NULL;
    CSetupCommandList* m_pCommands = NULL;
    BOOL m_bWindowsNT4 = FALSE;
    // Minimum, Typical, Custom: bytes with program and Windows directory on
    // one drive, on the program directory's drive, on the Windows directory's.
    LONG m_aSpace[9] = {};
    int m_nSetupType = 0;
    // The program items: the install profile's targets (or the log's when
    // uninstalling), read by CProgramItemMap::ReadFromProfile.
    CProgramItemMap* m_pProgramItems = NULL;
protected:
    DECLARE_MESSAGE_MAP()

    // What a build for another Windows does differently at start: the
    // version flags it notes, whether it loads the 3-D controls library,
    // whether it keeps an old uninstall log and reads the settings script.
    virtual void NoteWindowsVersion();
    virtual BOOL NeedsCtl3d() const;
    virtual LPCTSTR Ctl3dLibrary() const { return "ctl3d32.dll"; }
    virtual BOOL KeepsOldLog() const { return FALSE; }
    virtual BOOL ReadsSettingsAtStart() const { return TRUE; }
    void FreeAll();

private:
    void FinishUninstall();
};

// The application object, as every page reaches it.
inline CSetupApp* GetSetupApp() { return static_cast<CSetupApp*>(AfxGetApp()); }

// The ?NAME? macros: ?ID? for each resolved destination (its short path) and
// ?LaunchDrive? (the whole source directory, with a trailing backslash).
void BuildMacroLists(CStringArray& names, CStringArray& values);
