#include "setup_app.h"

#include <path.h>

#include <cstdlib>
#include <iterator>

#include "command_line.h"
#include "copy_progress_page.h"
#include "ctl3d_loader.h"
#include "error_report.h"
#include "file_group.h"
#include "install_ids.h"
#include "main_wnd.h"
#include "program_item.h"
#include "setup_ids.h"
#include "wizard_page.h"

BEGIN_MESSAGE_MAP(CSetupApp, CWinApp)
END_MESSAGE_MAP()

CSetupApp::CSetupApp() = default;

CSetupApp::~CSetupApp() { FreeAll(); }

BOOL CSetupApp::InitInstance()
{
    if (!PrepareSetup())
        return FALSE;
    if (m_bUninstall)
        StartUninstall();
    else
        GoToPage(IDD_SPLASH);
    return TRUE;
}

BOOL CSetupApp::PrepareSetup()
{
    NoteWindowsVersion();

    CreateCollections(CPath(CPath::moduleDir));
    m_pProgramItems = new CProgramItemMap;
    static CProgramItemMapWork s_programItemWork;
    SetProgramItemWork(&s_programItemWork);

    m_pProfilePath = new CPath;
    m_pProfilePath->SetToModuleFile();
    m_pProfilePath->SetExt("ini");
    m_bWriteLog = TRUE;

    if (NeedsCtl3d())
        m_pCtl3d = new CCtl3dLoader(TRUE, Ctl3dLibrary());

    m_strTitle.LoadString(IDS_TITLE);
    m_strCompany.LoadString(IDS_COMPANY);
    // Every message box of the setup carries the title as its caption.
    m_pszAppName = m_strTitle;
    AfxGetModuleState()->m_lpszCurrentAppName = m_strTitle;

    ParseCommandLine();

    if (!KeepsOldLog() && m_pLogPath->Exists() && !m_bUninstall)
        m_pLogPath->Delete();

    auto* pMainWnd = new CMainWnd;
    if (!pMainWnd->CreateMainWindow()) {
        delete pMainWnd;
        return FALSE;
    }
    m_pMainWnd = pMainWnd;

    if (ReadsSettingsAtStart())
        LoadSettings();
    return TRUE;
}

void CSetupApp::ParseCommandLine()
{
    CCommandLine commandLine(m_lpCmdLine, '/');
    CString value;
    if (commandLine.GetOption("D", value))
        m_pSourcePath->SetDriveDir(value);
    if (commandLine.GetOption("T", value))
        m_nNotifyThread = DWORD(atol(value));
    m_bUninstall = commandLine.HasOption("U");
    m_bBatch = commandLine.HasOption("B");
    m_bIgnoreConditions = commandLine.HasOption("I");
    m_bRunFromSource = commandLine.HasOption("N");
}

void CSetupApp::LoadSettings()
{
    CPath script(CPath::moduleDir);
    script.SetFileName("qm_setup.ini");
    LoadSettingsFrom(script);
}

void CSetupApp::LoadSettingsFrom(LPCTSTR lpszScriptPath)
{
    CPath script(lpszScriptPath);
    // A second reading replaces the first.
    auto drop = [](auto*& p) {
        delete p;
        p = NULL;
    };
    drop(m_pProfileDoc);
    drop(m_pOptions);
    drop(m_pInstallSettings);
    drop(m_pCommands);
    m_pRegistry->RemoveAll();
    m_pSharedDlls->RemoveAll();
    m_pFileTypes->RemoveAll();
    LPCTSTR sharedDllSection = m_bWindowsNT ? "SharedDLLNT" : "SharedDLL95";

    char count[5] = {};
    char shortName[50] = {};
    char longName[100] = {};
    ::GetPrivateProfileString("mediatypes", "count", "0", count, sizeof count, script);
    ::GetPrivateProfileString("mediatypes", "shortname", "", shortName, sizeof shortName, script);
    ::GetPrivateProfileString("mediatypes", "longname", "", longName, sizeof longName, script);
    int mediaTypes = atoi(count);

    m_pFileTypes->SetShortName(shortName);
    m_pFileTypes->SetLongName(longName);
    m_pProfileDoc = new CProfileDoc(script);
    m_pOptions = new COptionList;
    m_pInstallSettings = new CInstallSettings;
    m_pCommands = new CSetupCommandList;

    m_pProfileDoc->Parse();
    CProfile* pProfile = m_pProfileDoc->GetProfile();
    POSITION pos = pProfile->GetHeadPosition();
    while (pos != NULL) {
        CProfileSection* pSection = pProfile->GetNextSection(pos);
        CString name = pSection->GetName();
        if (name.CompareNoCase("Option") == 0)
            m_pOptions->AddFromSection(*pSection);
        else if (name.CompareNoCase("Billboard") == 0)
            m_pInstallSettings->ReadBillboards(*pSection);
        else if (name.CompareNoCase("interface") == 0)
            m_pInstallSettings->ReadFromSection(*pSection);
        else if (name.CompareNoCase("Registry") == 0)
            m_pRegistry->AddFromSection(*pSection);
        else if (name.CompareNoCase("Execute") == 0)
            m_pCommands->AddFromSection(*pSection);
        else if (name.CompareNoCase(sharedDllSection) == 0)
            m_pSharedDlls->BuildFromSection(*pSection);
        else if (name.CompareNoCase("mediatypes") == 0)
            m_pFileTypes->BuildFromSection(*pSection, mediaTypes);
    }
}

void CSetupApp::StartUninstall()
{
    *m_pProfilePath = static_cast<LPCTSTR>(*m_pLogPath);
    GoToPage(IDD_REMOVE_CONFIRM);
}

void CSetupApp::CopyFile(LPCTSTR lpszSource, LPCTSTR lpszTarget)
{
    CFile source(lpszSource, CFile::modeRead | CFile::shareDenyWrite);
    CFile target(lpszTarget, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    std::unique_ptr<BYTE[]> buffer(new BYTE[32768]);
    for (;;) {
        UINT read = source.Read(buffer.get(), 32768);
        if (read == 0)
            break;
        target.Write(buffer.get(), read);
    }
    target.Close();
    source.Close();
}

void CSetupApp::SelectGroupsByType(int nType)
{
    POSITION pos = m_pGroups->GetStartPosition();
    while (pos != NULL) {
        CFileGroup* pGroup = m_pGroups->GetNextGroup(pos);
        switch (nType) {
        case 0: pGroup->m_bSelected = FALSE; break;
        case 1: pGroup->m_bSelected = pGroup->m_nInMinimum != 0; break;
        case 2: pGroup->m_bSelected = pGroup->m_nInTypical != 0; break;
        case 3: pGroup->m_bSelected = pGroup->m_nInCustom != 0; break;
        case 4: pGroup->m_bSelected = TRUE; break;
        default: break;
        }
    }
}

void CSetupApp::NoteWindowsVersion()
{
    OSVERSIONINFO version{};
    version.dwOSVersionInfoSize = sizeof version;
    ::GetVersionEx(&version);
    m_bWindowsNT = version.dwPlatformId == VER_PLATFORM_WIN32_NT;
    m_bWindowsNT4 = m_bWindowsNT && version.dwMajorVersion == 4;
}

CWizardPage* CSetupApp::CreatePage(int nPage) { return PageFactory32(nPage); }

const LONG* CSetupApp::ProgramGroupSpace() const
{
    static const LONG kSpace[3] = {12637460, 10409172, 2228288};
    return kSpace;
}

const CSetupApp::Billboard* CSetupApp::Billboards(int& nCount) const
{
    static const Billboard kBillboards[] = {
        {IDB_BILLBOARD_0, IDS_BILLBOARD_0}, {IDB_BILLBOARD_1, IDS_BILLBOARD_1}, {IDB_BILLBOARD_2, IDS_BILLBOARD_2},
        {IDB_BILLBOARD_3, IDS_BILLBOARD_3}, {IDB_BILLBOARD_4, IDS_BILLBOARD_4}, {IDB_BILLBOARD_5, IDS_BILLBOARD_5},
    };
    nCount = int(std::size(kBillboards));
    return kBillboards;
}

UINT CSetupApp::BillboardTemplate() const { return IDD_BILLBOARD; }

const CSetupApp::BuildIds& CSetupApp::Ids() const
{
    static const BuildIds kIds = {
        .noSpacePage = IDD_NO_SPACE32,
        .summaryPage = IDD_SUMMARY32,
        .compuServePage = IDD_COMPUSERVE32,
        .spaceRequired = IDS_SPACE_REQUIRED32,
        .schedulerItem = IDS_SCHEDULER_ITEM32,
        .startupGroup = IDS_STARTUP_GROUP32,
        .compuServeRunSetup = IDS_COMPUSERVE_RUN_SETUP32,
        .uninstallItem = IDS_UNINSTALL_ITEM32,
        .typeMinimal = IDS_TYPE_MINIMAL32,
        .typeTypical = IDS_TYPE_TYPICAL32,
        .typeCustom = IDS_TYPE_CUSTOM32,
    };
    return kIds;
}

int CSetupApp::WorkAfterCopy(CCopyProgressPage& page, const CString& strLogPath, const CStringArray& names,
                             const CStringArray& values)
{
    return page.FinishFullInstallation(strLogPath, names, values);
}

BOOL CSetupApp::IsGroupSelected(LPCTSTR lpszName) const
{
    CFileGroup* pGroup = NULL;
    return m_pGroups->Lookup(lpszName, pGroup) && pGroup != NULL && pGroup->m_bSelected;
}

int CSetupApp::NotCompletedPage() const { return m_bUninstall ? IDD_NOT_UNINSTALLED : IDD_NOT_INSTALLED; }

// Windows 95 and NT 4 draw 3-D controls themselves.
BOOL CSetupApp::NeedsCtl3d() const { return m_bWindowsNT && !m_bWindowsNT4; }

int CSetupApp::GetFileCopyDelay() const { return m_pInstallSettings->GetFileCopyDelayInterval(); }
void CSetupApp::SetFileCopyDelay(int nDelay) { m_pInstallSettings->SetFileCopyDelayInterval(nDelay); }

BOOL CSetupApp::ReportItemError(CException* e, LPCTSTR lpszOperation)
{
    // The engine's one item operation is "Cannot install files from": its report number.
    UINT nIcon = UINT(ULONG_PTR(IDI_EXCLAMATION));
    m_bFileErrors = TRUE;
    return ReportException(int(IDS_CANNOT_INSTALL_FILES), lpszOperation, e, TRUE, nIcon) == IDOK;
}

// The item whose key is the installed file's name now names the installed file.
void CSetupApp::UpdateProgramItemPath(LPCTSTR lpszFileName, LPCTSTR lpszPath)
{
    CProgramItem* pItem = NULL;
    if (m_pProgramItems != NULL && m_pProgramItems->Lookup(lpszFileName, pItem))
        pItem->m_path = lpszPath;
}

void CSetupApp::WriteTargetsSection(LPCTSTR lpszLogPath)
{
    if (m_pProgramItems != NULL)
        m_pProgramItems->WriteToProfile(lpszLogPath);
}

CWnd* CSetupApp::GetDialogParent() { return m_pMainWnd; }

LRESULT CSetupApp::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    // A paint handler that throws would be asked to paint again, and the
    // report would come back for ever.
    if (pMsg != NULL && pMsg->message == WM_PAINT)
        ::ValidateRect(pMsg->hwnd, NULL);
    ReportError(IDS_CANNOT_CONTINUE, e);
    // A page change that came while the report was up finishes now.
    ReleasePreviousPage();
    // The page that stays takes the keyboard back, so that Escape leaves
    // it even when it has no controls (the splash).
    if (CWizardPage* pPage = GetCurrentPage(); pPage != NULL && ::IsWindow(pPage->m_hWnd))
        pPage->SetFocus();
    return 0;
}

void CSetupApp::FreeAll()
{
    auto drop = [](auto*& p) {
        delete p;
        p = NULL;
    };
    FreeCollections();
    drop(m_pProfilePath);
    drop(m_pCtl3d);
    drop(m_pProfileDoc);
    drop(m_pOptions);
    drop(m_pInstallSettings);
    drop(m_pCommands);
    drop(m_pProgramItems);
    SetProgramItemWork(NULL);
}

int CSetupApp::ExitInstance()
{
    // The source path outlives the rest under /U: the uninstaller's
    // directory is removed at the very end.
    CPath* pKeep = m_bUninstall ? m_pSourcePath : NULL;
    if (pKeep != NULL)
        m_pSourcePath = NULL;
    FreeAll();
    m_pSourcePath = pKeep;

    if (!m_bUninstall) {
        if (m_nNotifyThread != 0)
            ::PostThreadMessage(m_nNotifyThread, WM_SETUP_FINISHED, 0, 0);
    } else {
        FinishUninstall();
    }
    return CWinApp::ExitInstance();
}

void CSetupApp::FinishUninstall()
{
    CPath programDir(CPath::moduleDir);
    programDir.ChangeDir();
    CPath removePif(CPath::moduleDir);
    removePif.SetFileName("remove.pif");
    CString removePath;
    removePif.GetFullPath(removePath);

    if (m_nNotifyThread != 0)
        ::PostThreadMessage(m_nNotifyThread, WM_SETUP_FINISHED, 0, 0);
    // Lets the launcher that waited for us end, so that its files can go.
    ::Sleep(5000);

    CString sourceDir;
    if (m_pSourcePath != NULL)
        m_pSourcePath->GetDriveDir(sourceDir);
    delete m_pSourcePath;
    m_pSourcePath = NULL;

    if (!m_bUninstallCancelled && !m_bRunFromSource && !sourceDir.IsEmpty()) {
        CPath uninstaller;
        uninstaller.SetDriveDir(sourceDir);
        uninstaller.SetFileName("unsetup.exe");
        uninstaller.Delete();
        ::RemoveDirectory(sourceDir);
    }
    // In place of this program: started without waiting; a failed start is
    // not reported.
    CString commandLine = removePath;
    ::WinExec(commandLine, SW_SHOWNORMAL);
}

void BuildMacroLists(CStringArray& names, CStringArray& values)
{
    CSetupApp* pApp = GetSetupApp();
    POSITION pos = pApp->m_pDestinations->GetStartPosition();
    while (pos != NULL) {
        WORD key;
        void* value;
        pApp->m_pDestinations->GetNextAssoc(pos, key, value);
        auto* pDest = static_cast<CDestination*>(value);
        CString path = pDest->GetPath();
        if (path.IsEmpty())
            continue;
        CString name;
        name.Format("?%d?", pDest->GetId());
        char shortPath[MAX_PATH];
        // A directory that does not exist yet has no short name: the long
        // one stands in rather than an empty macro.
        DWORD n = ::GetShortPathName(path, shortPath, sizeof shortPath);
        names.Add(name);
        values.Add(n > 0 && n < sizeof shortPath ? CString(shortPath) : path);
    }
    CString driveDir;
    pApp->m_pSourcePath->GetDriveDir(driveDir);
    CPath launch;
    launch.SetDriveDir(driveDir);
    names.Add("?LaunchDrive?");
    values.Add(CString(static_cast<LPCTSTR>(launch)));
}
