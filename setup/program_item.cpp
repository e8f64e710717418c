#include "program_item.h"

#include <ini_entry.h>
#include <pump.h>
#include <string_helpers.h>

#include <afxwin.h>
#include <objbase.h>
#include <shlobj.h>

#include "program_manager_dde.h"
#include "registry_entry.h"
#include "removal_guard.h"
#include "setup_app.h"
#include "setup_ids.h"
#include "uninstall_log.h"

namespace {

const char kShellFolders[] = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char kSchedulerFile[] = "twsched.exe";
const char kUninstallFile[] = "unsetup.exe";

CString LoadText(UINT nID)
{
    CString strText;
    strText.LoadString(nID);
    return strText;
}

CString Destination0File(LPCTSTR lpszFileName)
{
    CPath path;
    path.SetDriveDir(GetSetupApp()->m_pDestinations->GetPathString(0));
    path.SetFileName(lpszFileName);
    return CString(static_cast<LPCTSTR>(path));
}

CString DriveDirOf(const CPath& path)
{
    CString strDriveDir;
    path.GetDriveDir(strDriveDir);
    return strDriveDir;
}

// The folder for the links: Programs, then the program folder below it.
CString LinkDirectory(const CString& strPrograms, const CString& strFolder)
{
    if (strFolder.IsEmpty())
        return strPrograms;
    CString strDir = strPrograms;
    if (!strDir.IsEmpty() && strDir[strDir.GetLength() - 1] != '\\')
        strDir += '\\';
    return strDir + strFolder;
}

// The shortcut's file: the description as file name with its extension
// replaced by "lnk" (so "Notes 1.5" gives "Notes 1.lnk").
CString LinkFile(const CString& strDir, const CString& strDescription)
{
    CPath path;
    path.SetDriveDir(strDir);
    path.SetFileName(strDescription);
    path.SetExt("lnk");
    return CString(static_cast<LPCTSTR>(path));
}

// The shell link object and its file interface, with OLE around them.
class CShellLink {
public:
    CShellLink()
    {
        CoInitialize(NULL);
        if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                       reinterpret_cast<void**>(&m_pLink))) &&
            FAILED(m_pLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&m_pFile))))
            m_pFile = NULL;
    }
    ~CShellLink()
    {
        if (m_pFile != NULL)
            m_pFile->Release();
        if (m_pLink != NULL)
            m_pLink->Release();
        CoUninitialize();
    }
    CShellLink(const CShellLink&) = delete;
    CShellLink& operator=(const CShellLink&) = delete;

    BOOL IsReady() const { return m_pLink != NULL && m_pFile != NULL; }
    IShellLinkA* operator->() const { return m_pLink; }

    // The path goes to the shell as a wide path of at most 260 characters,
    // its zero included; a longer one is not saved.
    void Save(const CString& strFile)
    {
        WCHAR wide[MAX_PATH];
        if (MultiByteToWideChar(CP_ACP, 0, strFile, -1, wide, MAX_PATH) == 0)
            return;
        m_pFile->Save(wide, TRUE);
    }

private:
    IShellLinkA* m_pLink = NULL;
    IPersistFile* m_pFile = NULL;
};

}  // namespace

BOOL UseShortcuts() { return GetSetupApp()->UsesShortcuts(); }

BOOL IsValidProgramFolderName(LPCTSTR lpszName)
{
    CString strName = lpszName;
    if (strName == "." || strName == "..")
        return FALSE;
    return strName.FindOneOf("\\/:\"[](),") < 0;
}

CString GetShellFolder(LPCTSTR lpszValueName)
{
    CRegistryEntry entry;
    entry.Set(kShellFolders, lpszValueName, "", REGISTRY_OPTION_PROGRAM, "", 0, KEY_ALL_ACCESS, NULL);
    if (entry.CreateKey(FALSE, NULL) != ERROR_SUCCESS || entry.QueryValue() != ERROR_SUCCESS)
        return CString();
    return CString(static_cast<LPCTSTR>(entry.GetValueData()));
}

CProgramItem::CProgramItem(LPCTSTR lpszKey, int nIconIndex, LPCTSTR lpszDescription, LPCTSTR lpszArguments,
                           int nHotKey, int nShowMinimized, LPCTSTR lpszIconFile)
    : m_strKey(lpszKey),
      m_nIconIndex(nIconIndex),
      m_strDescription(lpszDescription),
      m_strArguments(lpszArguments),
      m_nHotKey(nHotKey),
      m_nShowMinimized(nShowMinimized),
      m_strIconFile(lpszIconFile)
{
}

CProgramItem::~CProgramItem() = default;

CProgramItemMap::CProgramItemMap() : CMapStringToPtr(10) {}

CProgramItemMap::~CProgramItemMap() { RemoveAll(); }

void CProgramItemMap::SetAt(CProgramItem* pItem)
{
    CString strKey = pItem->m_strKey;
    strKey.MakeLower();
    void* pOld = NULL;
    if (CMapStringToPtr::Lookup(strKey, pOld) && pOld != pItem)
        delete static_cast<CProgramItem*>(pOld);
    CMapStringToPtr::SetAt(strKey, pItem);
}

BOOL CProgramItemMap::Lookup(LPCTSTR lpszKey, CProgramItem*& rpItem) const
{
    CString strKey = lpszKey;
    strKey.MakeLower();
    void* pValue = NULL;
    if (!CMapStringToPtr::Lookup(strKey, pValue))
        return FALSE;
    rpItem = static_cast<CProgramItem*>(pValue);
    return TRUE;
}

CProgramItem* CProgramItemMap::GetNextItem(POSITION& pos, CString& strKey) const
{
    void* pValue = NULL;
    GetNextAssoc(pos, strKey, pValue);
    return static_cast<CProgramItem*>(pValue);
}

void CProgramItemMap::RemoveAll()
{
    for (POSITION pos = GetStartPosition(); pos != NULL;) {
        CString strKey;
        delete GetNextItem(pos, strKey);
    }
    CMapStringToPtr::RemoveAll();
}

void CProgramItemMap::ReadFromProfile(LPCTSTR lpszFile)
{
    CIniSection section(TARGETS_SECTION);
    section.m_file = lpszFile;
    CIniValue value("", TARGETS_SECTION, "", FALSE, FALSE);
    for (BOOL bMore = section.GetFirstKey(value); bMore; bMore = section.GetNextKey(value)) {
        value.Read();
        CString strRecord = value.GetValue();
        // A missing number reads as 0.
        int nIconIndex = 0, nHotKey = 0, nShowMinimized = 0;
        ExtractIntField(nIconIndex, strRecord, 0, '|');
        ExtractIntField(nHotKey, strRecord, 1, '|');
        ExtractIntField(nShowMinimized, strRecord, 2, '|');
        CString strDescription, strArguments, strIconFile, strPath;
        ExtractField(strDescription, strRecord, 3, '|');
        ExtractField(strArguments, strRecord, 4, '|');
        ExtractField(strIconFile, strRecord, 5, '|');
        ExtractField(strPath, strRecord, 6, '|');
        auto* pItem = new CProgramItem(value.GetKey(), nIconIndex, strDescription, strArguments, nHotKey,
                                       nShowMinimized, strIconFile);
        pItem->m_path = static_cast<LPCTSTR>(strPath);
        SetAt(pItem);
    }
}

void CProgramItemMap::WriteToProfile(LPCTSTR lpszFile) const
{
    for (POSITION pos = GetStartPosition(); pos != NULL;) {
        CString strKey;
        CProgramItem* pItem = GetNextItem(pos, strKey);
        CString strRecord;
        strRecord.Format(TARGETS_RECORD_FORMAT, pItem->m_nIconIndex, pItem->m_nHotKey, pItem->m_nShowMinimized,
                         static_cast<LPCTSTR>(pItem->m_strDescription), static_cast<LPCTSTR>(pItem->m_strArguments),
                         static_cast<LPCTSTR>(pItem->m_strIconFile), static_cast<LPCTSTR>(pItem->m_path));
        WritePrivateProfileString(TARGETS_SECTION, strKey, strRecord, lpszFile);
    }
}

void CProgramItemMap::PointAtSource(LPCTSTR lpszSourceDir)
{
    for (POSITION pos = GetStartPosition(); pos != NULL;) {
        CString strKey;
        CProgramItem* pItem = GetNextItem(pos, strKey);
        pItem->m_path.SetDriveDir(lpszSourceDir);
        pItem->m_path.SetFileName(pItem->m_strKey);
    }
}

void CProgramItemMap::CreateAll()
{
    CSetupApp* pApp = GetSetupApp();
    BOOL bShortcuts = UseShortcuts();
    CString strFolder = pApp->m_strCompany;
    // A name that would leave the Programs folder or break out of a Program
    // Manager command is never used; the page refuses it before.
    BOOL bFolderUsable = IsValidProgramFolderName(strFolder);

    std::unique_ptr<CShellLink> pLink;
    std::unique_ptr<CProgramManagerDde> pProgman;
    if (bShortcuts) {
        pLink = std::make_unique<CShellLink>();
    } else {
        auto* pUninstall = new CProgramItem(kUninstallFile, 0, LoadText(pApp->Ids().uninstallItem), "", -1, 0, "");
        pUninstall->m_path = static_cast<LPCTSTR>(Destination0File(kUninstallFile));
        SetAt(pUninstall);
        pProgman = std::make_unique<CProgramManagerDde>();
        pProgman->Connect(TRUE);
    }

    for (POSITION pos = GetStartPosition(); pos != NULL && bFolderUsable;) {
        CString strKey;
        CProgramItem* pItem = GetNextItem(pos, strKey);
        CString strIconPath = pItem->m_strIconFile.IsEmpty() ? CString() : Destination0File(pItem->m_strIconFile);
        if (bShortcuts) {
            if (!pLink->IsReady())
                break;
            CString strDir = LinkDirectory(GetShellFolder("Programs"), strFolder);
            CPath dir;
            dir.SetDriveDir(strDir);
            dir.CreateDirTree(TRUE);
            (*pLink)->SetDescription(pItem->m_strDescription);
            // The arguments go where the shell keeps them, so that the
            // target names a file that exists.
            (*pLink)->SetPath(pItem->m_path);
            (*pLink)->SetArguments(pItem->m_strArguments);
            (*pLink)->SetIconLocation(strIconPath, pItem->m_nIconIndex);
            (*pLink)->SetWorkingDirectory(DriveDirOf(pItem->m_path));
            (*pLink)->SetHotkey(static_cast<WORD>(pItem->m_nHotKey < 0 ? 0 : pItem->m_nHotKey));
            (*pLink)->SetShowCmd(pItem->m_nShowMinimized != 0 ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
            pLink->Save(LinkFile(strDir, pItem->m_strDescription));
        } else {
            CString strCommandLine;
            strCommandLine.Format("\"%s\" %s", static_cast<LPCTSTR>(pItem->m_path),
                                  static_cast<LPCTSTR>(pItem->m_strArguments));
            pProgman->CreateGroup(strFolder);
            pProgman->ReplaceItem(pItem->m_strDescription);
            pProgman->AddItem(strCommandLine, pItem->m_strDescription, strIconPath, pItem->m_nIconIndex, -1, -1,
                              NULL, pItem->m_nHotKey, pItem->m_nShowMinimized);
        }
        PumpMessages();
    }
    pLink.reset();
    if (pProgman)
        pProgman->Disconnect();
    pProgman.reset();

    CString strScheduler = LoadText(pApp->Ids().schedulerItem);
    CString strSchedulerPath = Destination0File(kSchedulerFile);
    if (bShortcuts) {
        CShellLink link;
        CString strStartup = GetShellFolder("Startup");
        if (link.IsReady()) {
            link->SetDescription(strScheduler);
            link->SetPath(strSchedulerPath);
            link->SetWorkingDirectory(DriveDirOf(CPath(strSchedulerPath)));
            link->SetShowCmd(SW_SHOWMINIMIZED);
            link.Save(LinkFile(strStartup, strScheduler));
        }
    } else {
        CProgramManagerDde progman;
        progman.Connect(TRUE);
        CString strCommandLine = "\"" + strSchedulerPath + "\"";
        progman.CreateGroup(LoadText(pApp->Ids().startupGroup));
        progman.ReplaceItem(strScheduler);
        progman.AddItem(strCommandLine, strScheduler, strCommandLine, 0, -1, -1, NULL, -1, 0);
        progman.Disconnect();
    }

    if (CWnd* pMain = pApp->m_pMainWnd) {
        pMain->BringWindowToTop();
        pMain->UpdateWindow();
    }
}

void CProgramItemMap::RemoveItem(CProgramItem* pItem)
{
    CSetupApp* pApp = GetSetupApp();
    char folder[kLongestProgramFolderName + 1] = {};
    GetPrivateProfileString(PMGROUP_SECTION, PMGROUP_KEY, "", folder, sizeof folder, *pApp->m_pProfilePath);
    CString strFolder = folder;
    // The log is outside input: a folder name or a description that could
    // reach outside the program folder, or into another Program Manager
    // command, is not acted on.
    BOOL bShortcuts = UseShortcuts();
    if (!IsValidProgramFolderName(strFolder) || !IsPlainItemName(strFolder, TRUE) ||
        !IsPlainItemName(pItem->m_strDescription, !bShortcuts))
        return;
    if (bShortcuts) {
        CString strDir = LinkDirectory(GetShellFolder("Programs"), strFolder);
        ::DeleteFile(LinkFile(strDir, pItem->m_strDescription));
        // The program folder goes once empty; with no program folder the
        // links were in Programs itself, which stays.
        if (!strFolder.IsEmpty())
            ::RemoveDirectory(strDir);
        return;
    }
    // Without a group name, DeleteItem would act on whichever group is active.
    if (strFolder.IsEmpty())
        return;
    CProgramManagerDde progman;
    progman.Connect(TRUE);
    progman.CreateGroup(strFolder);
    progman.DeleteItem(pItem->m_strDescription);
    progman.DeleteGroup(strFolder);
    progman.Disconnect();
}

void CProgramItemMap::RemoveSchedulerItem()
{
    const CSetupApp::BuildIds& ids = GetSetupApp()->Ids();
    CString strScheduler = LoadText(ids.schedulerItem);
    if (UseShortcuts()) {
        ::DeleteFile(LinkFile(GetShellFolder("Startup"), strScheduler));
        return;
    }
    CProgramManagerDde progman;
    progman.Connect(TRUE);
    progman.CreateGroup(LoadText(ids.startupGroup));
    progman.DeleteItem(strScheduler);
    progman.Disconnect();
}

void CProgramItemMapWork::ReadFromProfile(LPCTSTR lpszProfilePath)
{
    GetSetupApp()->m_pProgramItems->ReadFromProfile(lpszProfilePath);
}

void CProgramItemMapWork::PointAtSource()
{
    CSetupApp* pApp = GetSetupApp();
    CString strSourceDir;
    pApp->m_pSourcePath->GetDriveDir(strSourceDir);
    pApp->m_pProgramItems->PointAtSource(strSourceDir);
}

void CProgramItemMapWork::CreateAll() { GetSetupApp()->m_pProgramItems->CreateAll(); }

void CProgramItemMapWork::RemoveSchedulerItem() { GetSetupApp()->m_pProgramItems->RemoveSchedulerItem(); }

void CProgramItemMapWork::RemoveAll()
{
    CProgramItemMap* pItems = GetSetupApp()->m_pProgramItems;
    for (POSITION pos = pItems->GetStartPosition(); pos != NULL;) {
        CString strKey;
        pItems->RemoveItem(pItems->GetNextItem(pos, strKey));
    }
}

void CProgramItemMapWork::RemoveItemOf(LPCTSTR lpszFileName, LPCTSTR lpszPath)
{
    CProgramItem* pItem = NULL;
    if (GetSetupApp()->m_pProgramItems->Lookup(lpszFileName, pItem) && pItem->m_path.IsSamePath(CPath(lpszPath)))
        GetSetupApp()->m_pProgramItems->RemoveItem(pItem);
}
