#include "install_engine.h"

#include "destination.h"
#include "file_group.h"
#include "file_type.h"
#include "insert_diskette_dialog.h"
#include "registry_entry.h"
#include "shared_dll.h"
#include "source_item.h"
#include "string_helpers.h"
#include "uninstall_log.h"
#include "xexception.h"

#include <windows.h>

namespace {

CInstallEngine* g_pCurrent = NULL;

}  // namespace

CInstallEngine::CInstallEngine()
    // The high bit of the version is set on Windows 95 and 3.1.
    : m_bWindowsNT((GetVersion() & 0x80000000u) == 0), m_pPrevious(g_pCurrent)
{
    g_pCurrent = this;
}

void CInstallEngine::CreateCollections(LPCTSTR lpszLaunchDir)
{
    FreeCollections();
    m_pSourcePath = new CPath(lpszLaunchDir);
    m_pLogPath = new CPath(UninstallLogPath());
    m_pDestinations = new CDestinationMap(lpszLaunchDir);
    m_pGroups = new CFileGroupMap;
    m_pSources = new CSourceList;
    m_pDiskettes = new CDisketteList;
    m_pRegistry = new CRegistryList;
    m_pSharedDlls = new CSharedDllList;
    m_pFileTypes = new CFileTypeList;
}

namespace {

template <class T>
void Drop(T*& p)
{
    delete p;
    p = NULL;
}

}  // namespace

void CInstallEngine::FreeCollections()
{
    // The sources point into the groups: they go first.
    Drop(m_pSources);
    Drop(m_pGroups);
    Drop(m_pDestinations);
    Drop(m_pDiskettes);
    Drop(m_pRegistry);
    Drop(m_pSharedDlls);
    Drop(m_pFileTypes);
    Drop(m_pSourcePath);
    Drop(m_pLogPath);
}

CInstallEngine::~CInstallEngine()
{
    if (g_pCurrent == this) g_pCurrent = m_pPrevious;
}

CInstallEngine* CInstallEngine::GetCurrent()
{
    return g_pCurrent;
}

void CInstallEngine::SetSourceDir(LPCTSTR lpszDriveDir)
{
    CString strDir(lpszDriveDir);
    AddTrailingBackslash(strDir);
    *m_pSourcePath = strDir;
}

BOOL CInstallEngine::LocateSource(LPCTSTR lpszFileName, int nDisk)
{
    CPath file(*m_pSourcePath);
    file.SetFileName(lpszFileName);
    if (file.Exists()) return TRUE;

    m_pDiskettes->GetLabel(nDisk);  // a disk without a label slot is a profile error
    // The right diskette is in the drive but the file is not on it: only the
    // user can help.
    if (!IsDisketteTagPresent(*m_pSourcePath, nDisk)) {
        // A diskette image on a hard disk or CD: DISK01 is followed by DISK02.
        CString strDrive, strDir;
        m_pSourcePath->GetDrive(strDrive);
        m_pSourcePath->GetDir(strDir);
        StripTrailingBackslash(strDir);
        int nLength = strDir.GetLength();
        int nNumber = nLength > 2 ? atoi(strDir.Right(2)) : 0;
        if (nNumber != 0) {
            CString strSibling;
            strSibling.Format("%s:%s%02d\\", static_cast<LPCTSTR>(strDrive), static_cast<LPCTSTR>(strDir.Left(nLength - 2)),
                              nNumber + 1);
            CPath sibling(strSibling);
            sibling.SetFileName(lpszFileName);
            if (sibling.Exists()) {
                SetSourceDir(strSibling);
                return TRUE;
            }
        }
    }
    CInsertDisketteDialog dialog(GetDialogParent(), file, nDisk);
    return dialog.DoModal() == IDOK;
}

void CInstallEngine::WriteLogSections()
{
    if (!m_bWriteLog) return;
    m_pDestinations->WriteToProfile(*m_pLogPath);
    m_pGroups->WriteToProfile(*m_pLogPath);
    WriteTargetsSection(*m_pLogPath);
}

BOOL CInstallEngine::ReportItemError(CException* e, LPCTSTR lpszOperation)
{
    CString strText(lpszOperation);
    if (CXException* pReport = CXException::FromMfcException(e)) {
        pReport->LoadMessage();
        strText += "\n";
        strText += CXException::s_strMessage;
        if (pReport != e) pReport->Delete();
    }
    return ::MessageBox(NULL, strText, NULL, MB_OKCANCEL | MB_ICONSTOP) == IDOK;
}

void CInstallEngine::UpdateProgramItemPath(LPCTSTR lpszFileName, LPCTSTR lpszPath) {}

void CInstallEngine::WriteTargetsSection(LPCTSTR lpszLogPath) {}

CWnd* CInstallEngine::GetDialogParent()
{
    return NULL;
}
