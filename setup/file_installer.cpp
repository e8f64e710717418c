#include "file_installer.h"

#include "destination.h"
#include "file_group.h"
#include "file_version.h"
#include "install_engine.h"
#include "shared_dll.h"
#include "source_item.h"
#include "uninstall_log.h"

#include <windows.h>

#include <vector>

namespace {

// System run-time libraries that Windows 95 shares without use counts; the
// uninstaller must never take them away.
const LPCTSTR kSystemRuntimeLibraries[] = {"msvcrt20.dll", "mfc30.dll",    "mfco30.dll",  "mfcd30.dll",
                                           "mfcn30.dll",   "mfcans32.dll", "mfcuia32.dll"};

CString ShortPathOf(LPCTSTR lpszPath)
{
    DWORD n = GetShortPathName(lpszPath, NULL, 0);
    if (n == 0) return CString();
    std::vector<char> buffer(n + 1);
    DWORD got = GetShortPathName(lpszPath, buffer.data(), n + 1);
    if (got == 0 || got > n) return CString();
    return CString(buffer.data());
}

// The short form of a file that may not exist yet: its directory's short
// form with the name as it is.
CString ShortTargetOf(const CPath& path)
{
    CString strShort = ShortPathOf(path);
    if (!strShort.IsEmpty()) return strShort;
    CString strDriveDir, strName;
    path.GetDriveDir(strDriveDir);
    path.GetFileName(strName);
    CString strDir = ShortPathOf(strDriveDir + "\\");
    if (strDir.IsEmpty()) strDir = strDriveDir + "\\";
    if (strDir.Right(1) != "\\") strDir += "\\";
    return strDir + strName;
}

BOOL IsRenameHeader(const CString& strLine)
{
    CString strBare(strLine);
    strBare.TrimRight("\r\n");
    return strBare.CompareNoCase(WININIT_RENAME_SECTION) == 0;
}

}  // namespace

CFileInstaller::CFileInstaller(CSourceItem* pSource) : m_pSource(pSource)
{
    m_headerPosition = 0;
}

CFileInstaller::~CFileInstaller() = default;

CString CFileInstaller::GetMemberFileName() const
{
    CString strName;
    CPath(m_header.StoredName()).GetFileName(strName);
    return strName;
}

void CFileInstaller::Install()
{
    PrepareNames();
    try {
        m_pSource->Extract(*this);
    } catch (...) {
        // A broken or cancelled extraction leaves nothing behind.
        DeleteTemporary();
        throw;
    }
    try {
        PutInPlace();
    } catch (...) {
        // Whatever stopped the placing (a rename list that cannot be
        // written, a move refused) leaves no unpacked copy behind.
        if (!m_bPlaced)
            DeleteTemporary();
        throw;
    }
    if (!IsSharedLibrary() && !IsSystemRuntimeLibrary()) WriteLogRecord();
    UpdateProgramItems();
}

void CFileInstaller::PrepareNames()
{
    m_bPlaced = FALSE;
    m_bOlderFound = FALSE;
    CInstallEngine* pEngine = CInstallEngine::GetCurrent();
    CPath dir(pEngine->m_pDestinations->GetPathString(m_header.destination));
    dir.CreateDirTreeOrThrow(TRUE);
    m_targetPath = dir;
    m_targetPath.SetFileName(GetMemberFileName());
    m_tempPath = m_targetPath;
    // The unpacked file must never land on a file that is there already.
    if (!m_tempPath.MakeUniqueName(TRUE, kUniqueNameTries))
        AfxThrowFileException(CFileException::accessDenied, ERROR_FILE_EXISTS, m_tempPath);
    SetOutputName(m_tempPath);
}

BOOL CFileInstaller::FindExisting(CPath& existing) const
{
    WORD wDestination = m_header.destination;
    if (wDestination == static_cast<WORD>(DEST_WINDOWS) || wDestination == static_cast<WORD>(DEST_SYSTEM)) {
        // Either system directory's copy is the one Windows would load.
        CString strName = GetMemberFileName();
        CPath windows, system;
        windows.SetToWindowsDir();
        windows.SetFileName(strName);
        system.SetToSystemDir();
        system.SetFileName(strName);
        if (windows.Exists()) {
            existing = windows;
            return TRUE;
        }
        if (system.Exists()) {
            existing = system;
            return TRUE;
        }
        return FALSE;
    }
    if (!m_targetPath.Exists()) return FALSE;
    existing = m_targetPath;
    return TRUE;
}

BOOL CFileInstaller::IsNewFileNewer(LPCTSTR lpszExisting) const
{
    CFileVersion oldVersion, newVersion;
    BOOL bOld = oldVersion.Load(lpszExisting);
    BOOL bNew = newVersion.Load(m_tempPath);
    if (bOld && bNew) return newVersion.IsNewerThan(oldVersion);
    if (bOld) return FALSE;
    if (bNew) return TRUE;
    time_t tOld = 0, tNew = 0;
    if (!CPath(lpszExisting).GetModTime(tOld)) tOld = 0;
    if (!m_tempPath.GetModTime(tNew)) tNew = 0;
    return tNew > tOld;
}

void CFileInstaller::PutInPlace()
{
    CInstallEngine* pEngine = CInstallEngine::GetCurrent();
    CPath existing;
    if (!FindExisting(existing)) {
        if (!MoveFile(m_tempPath, m_targetPath)) FailPlacing(static_cast<LONG>(GetLastError()));
        m_bPlaced = TRUE;
        return;
    }
    if (!IsNewFileNewer(existing)) {
        DeleteTemporary();
        return;
    }
    m_bOlderFound = TRUE;
    CFile old;
    if (old.Open(existing, CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary)) {
        old.Close();
        if (existing.Delete()) {
            if (!MoveFile(m_tempPath, m_targetPath)) FailPlacing(static_cast<LONG>(GetLastError()));
            m_bPlaced = TRUE;
            return;
        }
    }
    if (!pEngine->ReplacesAtRestart()) {
        // Nothing is replaced at the next start: the copy in place stays
        // (and the record says so), the new one goes, and the user hears of
        // the file at the end.
        DeleteTemporary();
        pEngine->m_filesNotReplaced.Add(CString(static_cast<LPCTSTR>(m_targetPath)));
        return;
    }
    // In use (or read-only): the next start of Windows replaces it.
    if (pEngine->m_bWindowsNT) {
        if (!MoveFileEx(m_tempPath, m_targetPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT))
            FailPlacing(static_cast<LONG>(GetLastError()));
        pEngine->m_bRestartNotNeeded = FALSE;
    } else {
        ReplaceAtRestart95();
    }
}

void CFileInstaller::FailPlacing(LONG lOsError)
{
    DeleteTemporary();
    CFileException::ThrowOsError(lOsError ? lOsError : ERROR_ACCESS_DENIED, m_targetPath);
    AfxThrowFileException(CFileException::generic, lOsError, m_targetPath);
}

void CFileInstaller::ReplaceAtRestart95()
{
    // Windows 95 reads its rename list from the Windows directory only.
    CPath wininit;
    wininit.SetToWindowsDir();
    wininit.SetFileName(WININIT_NAME);
    CFile file;
    CFileException error;
    if (!file.Open(wininit, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite | CFile::shareExclusive |
                                CFile::typeBinary,
                   &error))
        throw new CFileException(error.m_cause, error.m_lOsError, wininit);

    CString strLine = ShortTargetOf(m_targetPath) + "=" + ShortPathOf(m_tempPath) + "\r\n";

    DWORD dwLength = file.GetLength();
    std::vector<char> bytes(dwLength);
    if (dwLength > 0) file.Read(bytes.data(), dwLength);
    std::vector<CString> lines;
    CString strCurrent;
    for (char c : bytes) {
        strCurrent += c;
        if (c == '\n') {
            lines.push_back(strCurrent);
            strCurrent.Empty();
        }
    }
    if (!strCurrent.IsEmpty()) lines.push_back(strCurrent + "\r\n");
    if (lines.empty()) lines.push_back(WININIT_RENAME_SECTION "\r\n");

    size_t at = lines.size();
    for (size_t i = 0; i < lines.size(); ++i)
        if (IsRenameHeader(lines[i])) {
            at = i + 1;
            break;
        }
    if (at == lines.size() && (lines.empty() || !IsRenameHeader(lines.back()))) {
        lines.push_back(WININIT_RENAME_SECTION "\r\n");
        at = lines.size();
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), strLine);

    file.SetLength(0);
    file.SeekToBegin();
    for (const CString& line : lines) file.Write(static_cast<LPCTSTR>(line), static_cast<UINT>(line.GetLength()));
    file.Close();
    CInstallEngine::GetCurrent()->m_bRestartNotNeeded = FALSE;
}

void CFileInstaller::DeleteTemporary()
{
    if (!m_tempPath.Exists()) return;
    if (!m_tempPath.Delete()) DeleteTemporaryForced();
}

void CFileInstaller::DeleteTemporaryForced()
{
    CFileStatus status;
    if (CFile::GetStatus(m_tempPath, status)) {
        status.m_attribute = CFile::normal;
        // Times stay as they are: SetStatus leaves them alone when m_mtime is 0.
        status.m_mtime = CTime();
        try {
            CFile::SetStatus(m_tempPath, status);
        } catch (CException* e) {
            e->Delete();
        }
    }
    m_tempPath.Delete();
}

BOOL CFileInstaller::IsSharedLibrary() const
{
    if (!CInstallEngine::GetCurrent()->KeepsUseCounts())
        return FALSE;
    CString strExt;
    m_targetPath.GetExt(strExt);
    if (strExt.CompareNoCase("dll") != 0 && strExt.CompareNoCase("exe") != 0 && strExt.CompareNoCase("lib") != 0)
        return FALSE;
    CString strName;
    m_targetPath.GetFileName(strName);
    return CInstallEngine::GetCurrent()->m_pSharedDlls->NamesLibrary(strName);
}

BOOL CFileInstaller::IsSystemRuntimeLibrary() const
{
    if (CInstallEngine::GetCurrent()->m_bWindowsNT) return FALSE;
    CString strName;
    m_targetPath.GetFileName(strName);
    for (LPCTSTR lpszRuntime : kSystemRuntimeLibraries)
        if (strName.CompareNoCase(lpszRuntime) == 0) return TRUE;
    return FALSE;
}

void CFileInstaller::WriteLogRecord() const
{
    CInstallEngine* pEngine = CInstallEngine::GetCurrent();
    if (m_pSource == NULL || m_pSource->m_pGroup == NULL) return;
    CString strName;
    m_targetPath.GetFileName(strName);
    WritePrivateProfileString(m_pSource->m_pGroup->m_strName, strName,
                              FormatFileRecord(m_header.destination, m_bPlaced, m_bOlderFound), *pEngine->m_pLogPath);
}

void CFileInstaller::UpdateProgramItems() const
{
    CString strName = GetMemberFileName();
    strName.MakeLower();
    CInstallEngine::GetCurrent()->UpdateProgramItemPath(strName, m_targetPath);
}
