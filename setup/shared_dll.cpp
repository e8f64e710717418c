#include "shared_dll.h"

#include "engine_ids.h"
#include "ini_entry.h"
#include "macros.h"
#include "path.h"
#include "profile_tree.h"
#include "profile_values.h"
#include "removal_guard.h"
#include "string_helpers.h"

#include <windows.h>
#include <afxwin.h>

#include <vector>

CSharedDllEntry::CSharedDllEntry()
{
    Set(SHARED_DLLS_KEY, "", "", REGISTRY_OPTION_PROGRAM, "", 0, KEY_ALL_ACCESS, NULL);
}

CSharedDllEntry::~CSharedDllEntry() = default;

void CSharedDllEntry::ReadFromSection(const CProfileSection& section)
{
    CString strName, strOption;
    for (POSITION pos = section.GetHeadPosition(); pos != NULL;) {
        const CProfileKey* pKey = section.GetNextKey(pos);
        if (IsNamed(pKey->GetName(), "name")) TakeFirstValue(*pKey, strName);
        else if (IsNamed(pKey->GetName(), "option")) TakeFirstValue(*pKey, strOption);
    }
    Set(SHARED_DLLS_KEY, strName, "#1", strOption, "", 0, KEY_ALL_ACCESS, NULL);
}

void CSharedDllEntry::ExpandMacros(const CStringArray& names, const CStringArray& values)
{
    m_strValueName = ::ExpandMacros(m_strValueName, names, values);
}

BOOL CSharedDllEntry::ReadCount(LONG& lCount)
{
    // Only a failed query means there is no count: a stored 0 is a count.
    m_strData = "0";
    if (QueryValue() != ERROR_SUCCESS) return FALSE;
    if (m_dwType == REG_DWORD && m_strData.GetLength() == 4) {
        LPCTSTR p = m_strData;
        lCount = static_cast<LONG>(static_cast<DWORD>(static_cast<BYTE>(p[0])) |
                                   static_cast<DWORD>(static_cast<BYTE>(p[1])) << 8 |
                                   static_cast<DWORD>(static_cast<BYTE>(p[2])) << 16 |
                                   static_cast<DWORD>(static_cast<BYTE>(p[3])) << 24);
    } else {
        // Another installer may have stored the count as text.
        lCount = DecimalValue(m_strData);
    }
    return TRUE;
}

void CSharedDllEntry::WriteCount(LONG lCount)
{
    m_strData.Format("#%ld", static_cast<long>(lCount));
    m_dwType = REG_DWORD;
    SetValue();
}

void CSharedDllEntry::RemoveLibrary(LPCTSTR lpszPath)
{
    CPath(lpszPath).Delete();
    if (CPath(lpszPath).Exists()) {
        // A read-only copy goes once its attributes are cleared.
        CFileStatus status;
        try {
            if (CFile::GetStatus(lpszPath, status)) {
                status.m_attribute = CFile::normal;
                status.m_mtime = CTime();
                CFile::SetStatus(lpszPath, status);
            }
        } catch (CException* e) {
            e->Delete();
        }
        CPath(lpszPath).Delete();
    }
    DeleteValue();
}

CString CSharedDllEntry::GetLibraryName() const
{
    CString strName;
    // The macros are not expanded while files are copied.
    if (!m_strValueName.IsEmpty() && m_strValueName[0] == '?')
        strName = m_strValueName.Mid(m_strValueName.ReverseFind('?') + 1);
    else
        CPath(m_strValueName).GetFileName(strName);
    return strName;
}

void CSharedDllEntry::DecrementCounts(LPCTSTR lpszLogPath, const std::function<BOOL(LPCTSTR)>& isOwn)
{
    CPath windows, system;
    windows.SetToWindowsDir();
    system.SetToSystemDir();

    std::vector<CString> names;
    CIniSection section(SHARED_DLL_LOG_SECTION);
    section.m_file = lpszLogPath;
    CIniValue value("", SHARED_DLL_LOG_SECTION, "", FALSE, FALSE);
    for (BOOL bMore = section.GetFirstKey(value); bMore; bMore = section.GetNextKey(value))
        names.push_back(value.GetKey());

    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        const CString& strPath = *it;
        if (!isOwn(strPath)) continue;
        Set(SHARED_DLLS_KEY, strPath, "", REGISTRY_OPTION_PROGRAM, "", 0, KEY_ALL_ACCESS, NULL);
        CreateKey(FALSE, "");
        LONG lCount = 0;
        // Without a count nothing says the library is ours to remove.
        if (!ReadCount(lCount)) continue;
        --lCount;
        if (lCount > 0) {
            WriteCount(lCount);
            continue;
        }
        // The count stays 0 whenever the library itself stays.
        WriteCount(0);
        CPath library(strPath);
        CString strDir;
        library.GetDriveDir(strDir);
        strDir += "\\";
        BOOL bSystem = IsSamePlace(strDir, windows) || IsSamePlace(strDir, system);
        if (!library.Exists()) continue;
        CFile file;
        if (!file.Open(strPath, CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary)) continue;
        file.Close();
        if (bSystem) {
            CString strName, strQuestion;
            library.GetFileName(strName);
            FormatResString(strQuestion, IDS_DELETE_SHARED_DLL, static_cast<LPCTSTR>(strName));
            if (AfxMessageBox(strQuestion, MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2) != IDYES) continue;
        }
        RemoveLibrary(strPath);
    }
    CloseKeys();
}

void CSharedDllList::BuildFromSection(const CProfileSection& section)
{
    CSharedDllEntry* pEntry = new CSharedDllEntry;
    pEntry->ReadFromSection(section);
    AddEntry(pEntry);
}

void CSharedDllList::ExpandAll(const CStringArray& names, const CStringArray& values)
{
    for (POSITION pos = GetHeadPosition(); pos != NULL;)
        static_cast<CSharedDllEntry*>(GetNextEntry(pos))->ExpandMacros(names, values);
}

BOOL CSharedDllList::NamesLibrary(LPCTSTR lpszFileName) const
{
    for (POSITION pos = GetHeadPosition(); pos != NULL;) {
        CString strName = static_cast<const CSharedDllEntry*>(GetNextEntry(pos))->GetLibraryName();
        if (!strName.IsEmpty() && strName.CompareNoCase(lpszFileName) == 0) return TRUE;
    }
    return FALSE;
}

void CSharedDllList::IncrementCounts(LPCTSTR lpszLogPath)
{
    std::vector<CString> counted;
    for (POSITION pos = GetHeadPosition(); pos != NULL;) {
        CSharedDllEntry* pEntry = static_cast<CSharedDllEntry*>(GetNextEntry(pos));
        if (!pEntry->IsSelected()) continue;
        CString strName = pEntry->GetValueName();
        // One installation is one use, however often the script names the library.
        BOOL bSeen = FALSE;
        for (const CString& strDone : counted)
            if (strDone.CompareNoCase(strName) == 0) bSeen = TRUE;
        if (bSeen) continue;
        counted.push_back(strName);

        pEntry->CreateKey(FALSE, "");
        LONG lCount = 0;
        lCount = pEntry->ReadCount(lCount) ? lCount + 1 : 1;
        pEntry->WriteCount(lCount);
        CString strCount;
        strCount.Format("%ld", static_cast<long>(lCount));
        WritePrivateProfileString(SHARED_DLL_LOG_SECTION, strName, strCount, lpszLogPath);
    }
}
