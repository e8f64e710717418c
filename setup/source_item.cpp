#include "source_item.h"

#include "engine_ids.h"
#include "file_group.h"
#include "file_installer.h"
#include "ini_entry.h"
#include "install_engine.h"
#include "error_report.h"
#include "pump.h"
#include "string_helpers.h"

#include <windows.h>

namespace {

// Installs one file with the copy page showing it, and counts its bytes as
// done once it is in place.
void InstallShown(CFileInstaller& installer, CInstallProgress* pPage)
{
    if (pPage) pPage->SetCurrentEntry(&installer);
    try {
        installer.Install();
    } catch (...) {
        if (pPage) pPage->SetCurrentEntry(NULL);
        throw;
    }
    if (pPage) {
        pPage->AddDone(installer.m_header.unpackedSize);
        pPage->SetCurrentEntry(NULL);
    }
}

}  // namespace

CSourceItem::CSourceItem(LPCTSTR lpszName, int nKind, LONG lSize, int nMembers, int nDisk, BOOL bContinues,
                         int nDestination, LPCTSTR lpszText, CFileGroup* pGroup)
    : m_strName(lpszName), m_nKind(nKind), m_lSize(lSize), m_nMembers(nMembers), m_nDisk(nDisk),
      m_bContinues(bContinues), m_strText(lpszText), m_nDestination(nDestination), m_pGroup(pGroup)
{
    m_blockSize = kBlockSize;
}

CSourceItem::~CSourceItem() = default;

BOOL CSourceItem::IsAfter(const CSourceItem& other) const
{
    if (m_nDisk != other.m_nDisk) return m_nDisk > other.m_nDisk;
    return m_bContinues && !other.m_bContinues;
}

LONG CSourceItem::GetSizeOnDisk(LONG lClusterSize) const
{
    // Half a cluster of slack per member of an archive.
    if (m_nMembers > 1) return m_lSize + m_nMembers * lClusterSize / 2;
    if (lClusterSize == 0) return m_lSize;
    return ((m_lSize + lClusterSize - 1) / lClusterSize) * lClusterSize;
}

BOOL CSourceItem::IsGroupSelected() const
{
    return m_pGroup != NULL && m_pGroup->m_bSelected;
}

void CSourceItem::Install(CInstallProgress* pPage)
{
    CInstallEngine* pEngine = CInstallEngine::GetCurrent();
    m_blockSize = kBlockSize;
    m_nVolumeChanges = 0;
    try {
        if (!pEngine->LocateSource(m_strName, m_nDisk)) {
            pEngine->SetAborted();
            return;
        }
        CPath path(*pEngine->m_pSourcePath);
        path.SetFileName(m_strName);
        if (m_nKind == SOURCE_PLAIN) {
            OpenRead(path);
            InstallPlainFile(pPage, path);
        } else if (m_nKind == SOURCE_ARCHIVE) {
            Open(path);
            InstallArchive(pPage);
        }
    } catch (CUserException* e) {
        pEngine->SetAborted();
        e->Delete();
    } catch (CException* e) {
        CString strName;
        if (IsOpen()) CPath(GetPathName()).GetFileName(strName);
        CString strOperation;
        FormatResString(strOperation, IDS_CANNOT_INSTALL_FROM, static_cast<LPCTSTR>(strName));
        if (!pEngine->ReportItemError(e, strOperation)) pEngine->SetAborted();
        e->Delete();
    }
    if (IsOpen()) CStdioFile::Abort();
}

void CSourceItem::InstallPlainFile(CInstallProgress* pPage, LPCTSTR lpszPath)
{
    CFileInstaller installer(this);
    installer.SetStoredName(lpszPath);
    installer.m_header.unpackedSize = static_cast<DWORD>(m_lSize);
    installer.m_header.check = 0;
    installer.m_header.method = kMethodStored;
    installer.m_header.destination = static_cast<WORD>(m_nDestination);
    // The file's real size counts, so a file grown since the profile was
    // written is copied whole.
    installer.ReadStoredFileStatus();
    installer.m_header.storedSize = installer.m_header.unpackedSize;
    InstallShown(installer, pPage);
}

void CSourceItem::InstallArchive(CInstallProgress* pPage)
{
    CInstallEngine* pEngine = CInstallEngine::GetCurrent();
    CFileInstaller installer(this);
    while (NextEntry(installer, FALSE)) {
        PumpMessages();
        if (pEngine->IsAborted()) break;
        InstallShown(installer, pPage);
    }
}

void CSourceItem::OnProgress()
{
    CInstallEngine* pEngine = CInstallEngine::GetCurrent();
    if (pEngine != NULL && !pEngine->IsAborted() && pEngine->m_pProgress != NULL) pEngine->m_pProgress->OnProgress();
}

BOOL CSourceItem::OnEndOfVolume()
{
    CInstallEngine* pEngine = CInstallEngine::GetCurrent();
    CString strName;
    CPath(GetPathName()).GetFileName(strName);
    return ReadOnInNextVolume(strName, [this, pEngine](CString& name) {
        // Each further volume of a member lies on the next diskette.
        ++m_nVolumeChanges;
        if (!pEngine->LocateSource(name, m_nDisk + m_nVolumeChanges)) {
            // The user gave up on the diskette: the member ends here as a
            // cancel, not as stored data that stopped short.
            pEngine->SetAborted();
            AfxThrowUserException();
        }
        CPath path(*pEngine->m_pSourcePath);
        path.SetFileName(name);
        name = static_cast<LPCTSTR>(path);
    });
}

CSourceList::~CSourceList()
{
    RemoveAll();
}

void CSourceList::RemoveAll()
{
    for (POSITION pos = GetHeadPosition(); pos != NULL;) delete GetNextItem(pos);
    CPtrList::RemoveAll();
}

void CSourceList::ReadFromProfile(LPCTSTR lpszProfilePath)
{
    CFileGroupMap& groups = *CInstallEngine::GetCurrent()->m_pGroups;
    for (POSITION pos = groups.GetStartPosition(); pos != NULL;) {
        CFileGroup* pGroup = groups.GetNextGroup(pos);
        ReadGroupSection(lpszProfilePath, pGroup->m_strName, pGroup);
    }
}

void CSourceList::ReadGroupSection(LPCTSTR lpszProfilePath, LPCTSTR lpszSection, CFileGroup* pGroup)
{
    CIniSection section(lpszSection);
    section.m_file = lpszProfilePath;
    CIniValue value("", lpszSection, "", FALSE, FALSE);
    for (BOOL bMore = section.GetFirstKey(value); bMore; bMore = section.GetNextKey(value)) {
        value.Read();
        CString strRecord = value.GetValue();
        // The log's three-field file records leave the rest at 0.
        LONG lSize = 0;
        int nKind = 0, nMembers = 0, nDisk = 0, nDestination = 0;
        CString strText;
        ExtractLongField(lSize, strRecord, 0, '|');
        ExtractIntField(nKind, strRecord, 1, '|');
        ExtractIntField(nMembers, strRecord, 2, '|');
        ExtractIntField(nDisk, strRecord, 3, '|');
        ExtractIntField(nDestination, strRecord, 4, '|');
        ExtractField(strText, strRecord, 5, '|');
        BOOL bContinues = nDisk < 0;
        if (bContinues) nDisk = -nDisk;
        AddSorted(new CSourceItem(value.GetKey(), nKind, lSize, nMembers, nDisk, bContinues, nDestination, strText, pGroup));
    }
}

void CSourceList::AddSorted(CSourceItem* pItem)
{
    for (POSITION pos = GetHeadPosition(); pos != NULL;) {
        POSITION at = pos;
        if (GetNextItem(pos)->IsAfter(*pItem)) {
            InsertBefore(at, pItem);
            return;
        }
    }
    AddTail(pItem);
}

LONG CSourceList::GetTotalSize(LONG lClusterSize, BOOL bAll) const
{
    LONG lTotal = 0;
    for (POSITION pos = GetHeadPosition(); pos != NULL;) {
        CSourceItem* pItem = GetNextItem(pos);
        if (bAll || pItem->IsGroupSelected()) lTotal += pItem->GetSizeOnDisk(lClusterSize);
    }
    return lTotal;
}

void CSourceList::AddInstallPrograms(BOOL bWithItem, BOOL bIgnored)
{
    CInstallEngine* pEngine = CInstallEngine::GetCurrent();
    CFileGroup* pGroup = new CFileGroup(INSTALL_PROGRAMS_GROUP, "", "", TRUE);
    pEngine->m_pGroups->SetAt(INSTALL_PROGRAMS_GROUP, pGroup);
    CPath self;
    self.SetToModuleFile();
    CString strName;
    self.GetFileName(strName);
    AddSorted(new CSourceItem(strName, SOURCE_PLAIN, static_cast<LONG>(self.GetSize()), 1, 0, FALSE, 0, "", pGroup));
    // The program item for the copy (bWithItem) belongs to the 16-bit setup's program items.
}

namespace {

// diskette.001 to diskette.999.
const int kLastDisk = 999;

}  // namespace

CDisketteList::CDisketteList()
{
    SetSize(kDefaultLabels + 1);
    for (int i = 1; i <= kDefaultLabels; ++i) {
        CString strLabel;
        FormatResString(strLabel, IDS_DISKETTE_LABEL, i);
        SetAt(i, strLabel);
    }
}

void CDisketteList::ReadFromProfile(LPCTSTR lpszProfilePath)
{
    CIniSection section(DISKETTES_SECTION);
    section.m_file = lpszProfilePath;
    CIniValue value("", DISKETTES_SECTION, "", FALSE, FALSE);
    for (BOOL bMore = section.GetFirstKey(value); bMore; bMore = section.GetNextKey(value)) {
        value.Read();
        int nDisk = atoi(value.GetKey());
        // Disks are numbered as their three-digit tag files are: an index
        // outside 0 to 999 has no diskette, and growing the array for it
        // would wrap or take gigabytes.
        if (nDisk < 0 || nDisk > kLastDisk) continue;
        SetAtGrow(nDisk, value.GetValue());
    }
}

CString CDisketteList::GetLabel(int nDisk) const
{
    if (nDisk < 0 || nDisk >= GetSize()) throw new CInstallProfileException(CInstallProfileException::badDiskNumber);
    return GetAt(nDisk);
}

BOOL IsDisketteTagPresent(LPCTSTR lpszDirectory, int nDisk)
{
    CString strName;
    strName.Format("diskette.%03d", nDisk);
    CPath tag(lpszDirectory);
    tag.SetFileName(strName);
    return tag.Exists();
}
