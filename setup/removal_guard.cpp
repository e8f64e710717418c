#include "removal_guard.h"

#include "destination.h"
#include "error_report.h"
#include "file_group.h"
#include "ini_entry.h"
#include "registry_entry.h"
#include "shared_dll.h"
#include "string_helpers.h"

#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

CString SystemPath(UINT (*pfnGet)(LPSTR, UINT))
{
    char szDir[MAX_PATH] = {};
    pfnGet(szDir, sizeof szDir);
    return szDir;
}

UINT WindowsDirectory(LPSTR lpszBuffer, UINT nSize) { return ::GetWindowsDirectory(lpszBuffer, nSize); }
UINT SystemDirectory(LPSTR lpszBuffer, UINT nSize) { return ::GetSystemDirectory(lpszBuffer, nSize); }

// The parts after the drive, as the file system reads them; FALSE when the
// path is no full drive path.
BOOL SplitDrivePath(const CString& strPath, CString& strDrive, std::vector<CString>& parts)
{
    CString s(strPath);
    s.Replace('/', '\\');
    if (s.GetLength() < 3 || !std::isalpha(static_cast<unsigned char>(s[0])) || s[1] != ':' || s[2] != '\\')
        return FALSE;
    strDrive = s.Left(2);
    strDrive.MakeUpper();
    CString strRest = s.Mid(3) + "\\";
    for (int nStart = 0; nStart < strRest.GetLength();) {
        int nEnd = strRest.Find('\\', nStart);
        CString strPart = strRest.Mid(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (strPart == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        strPart.TrimRight(". ");
        if (!strPart.IsEmpty()) parts.push_back(strPart);
    }
    return TRUE;
}

CString JoinDrivePath(const CString& strDrive, const std::vector<CString>& parts, size_t nCount)
{
    CString strPath = strDrive + "\\";
    for (size_t i = 0; i < nCount; ++i) {
        if (i > 0) strPath += '\\';
        strPath += parts[i];
    }
    return strPath;
}

// The long form of the longest part of the path that exists, with the rest as it is.
CString WithLongNames(const CString& strDrive, const std::vector<CString>& parts)
{
    for (size_t n = parts.size(); n > 0; --n) {
        CString strPrefix = JoinDrivePath(strDrive, parts, n);
        char szLong[MAX_PATH * 2] = {};
        DWORD dwLength = ::GetLongPathName(strPrefix, szLong, sizeof szLong);
        if (dwLength == 0 || dwLength >= sizeof szLong) continue;
        CString strLong(szLong);
        for (size_t i = n; i < parts.size(); ++i) {
            if (strLong.Right(1) != "\\") strLong += '\\';
            strLong += parts[i];
        }
        // A long form of another shape (another drive, a relative form) is
        // not trusted over the parts themselves.
        CString strDrive2;
        std::vector<CString> longParts;
        if (!SplitDrivePath(strLong, strDrive2, longParts) || strDrive2 != strDrive || longParts.size() != parts.size())
            break;
        return JoinDrivePath(strDrive, longParts, longParts.size());
    }
    return JoinDrivePath(strDrive, parts, parts.size());
}

BOOL HasClimbingPart(const CString& strPath)
{
    CString s(strPath);
    s.Replace('/', '\\');
    CString strRest = "\\" + s + "\\";
    return strRest.Find("\\..\\") >= 0;
}

int PartCount(LPCTSTR lpszNormalised)
{
    CString s(lpszNormalised);
    if (s.GetLength() <= 3) return 0;
    int n = 1;
    for (int i = 3; i < s.GetLength(); ++i)
        if (s[i] == '\\') ++n;
    return n;
}

// The key path's parts with the root as its predefined key; FALSE for an unknown root.
BOOL SplitKey(LPCTSTR lpszKeyPath, HKEY& hRoot, CStringArray& parts)
{
    CRegistryEntry entry;
    entry.Set(lpszKeyPath, "", "", REGISTRY_OPTION_PROGRAM, "", 0, KEY_ALL_ACCESS, NULL);
    hRoot = CRegistryEntry::RootKeyOf(entry.GetComponent(0));
    if (hRoot == NULL) return FALSE;
    for (int i = 1; i < entry.GetComponentCount(); ++i) parts.Add(entry.GetComponent(i));
    return TRUE;
}

// The key's parts lead into the entry's key path: the key, or one of its parents.
BOOL IsOnPathOf(HKEY hRoot, const CStringArray& parts, const CRegistryEntry& entry, BOOL& bWhole)
{
    HKEY hEntryRoot = NULL;
    CStringArray entryParts;
    if (!SplitKey(entry.GetKeyPath(), hEntryRoot, entryParts) || hEntryRoot != hRoot) return FALSE;
    if (parts.GetSize() > entryParts.GetSize()) return FALSE;
    for (INT_PTR i = 0; i < parts.GetSize(); ++i)
        if (parts[i].CompareNoCase(entryParts[i]) != 0) return FALSE;
    bWhole = parts.GetSize() == entryParts.GetSize();
    return TRUE;
}

// Files of destinations from this id on are the user's and stay.
const int kFirstKeptDestination = 1000;

}  // namespace

std::vector<CString> LogSectionKeys(LPCTSTR lpszLogPath, LPCTSTR lpszSection)
{
    std::vector<CString> keys;
    CIniSection section(lpszSection);
    section.m_file = lpszLogPath;
    CIniValue value("", lpszSection, "", FALSE, FALSE);
    for (BOOL bMore = section.GetFirstKey(value); bMore; bMore = section.GetNextKey(value)) keys.push_back(value.GetKey());
    return keys;
}

CString NormalisedPath(LPCTSTR lpszPath)
{
    CString strDrive;
    std::vector<CString> parts;
    if (lpszPath == NULL || !SplitDrivePath(lpszPath, strDrive, parts)) return CString();
    CString strPath = WithLongNames(strDrive, parts);
    strPath.MakeUpper();
    return strPath;
}

BOOL IsSamePlace(LPCTSTR lpszPath, LPCTSTR lpszOther)
{
    CString a = NormalisedPath(lpszPath), b = NormalisedPath(lpszOther);
    return !a.IsEmpty() && a == b;
}

BOOL IsRemovableDirectory(LPCTSTR lpszDirectory)
{
    if (lpszDirectory == NULL || HasClimbingPart(lpszDirectory)) return FALSE;
    CString strDir = NormalisedPath(lpszDirectory);
    if (PartCount(strDir) == 0) return FALSE;
    return strDir != NormalisedPath(SystemPath(WindowsDirectory)) && strDir != NormalisedPath(SystemPath(SystemDirectory));
}

BOOL IsRemovableDestination(LPCTSTR lpszDirectory)
{
    CString strDir(lpszDirectory);
    StripTrailingBackslash(strDir);
    CString strRest = strDir.GetLength() > 3 ? strDir.Mid(3) + "\\" : CString();
    if (strRest.Find("\\\\") >= 0 || strRest.Left(2) == ".\\" || strRest.Find("\\.\\") >= 0) return FALSE;
    return IsRemovableDirectory(strDir);
}

BOOL IsPlainFileName(LPCTSTR lpszKey)
{
    CString strKey(lpszKey);
    if (strKey.IsEmpty() || strKey == "." || strKey == "..") return FALSE;
    return strKey.FindOneOf("\\/:") < 0;
}

BOOL LoggedFileOf(const CDestinationMap& destinations, LPCTSTR lpszKey, int nDestination, CString& strFullPath,
                  BOOL& bDelete)
{
    bDelete = FALSE;
    if (!IsPlainFileName(lpszKey)) return FALSE;
    CDestination* pDestination = NULL;
    if (!destinations.Lookup(nDestination, pDestination) || pDestination == NULL) return FALSE;
    CString strDir = pDestination->GetPath();
    if (strDir.IsEmpty()) return FALSE;
    CPath path(strDir);
    path.AppendDir("");
    path.SetFileName(lpszKey);
    path.GetFullPath(strFullPath);
    // The folder that would lose the file is judged as the file system reads the path.
    CString strFileDir;
    CPath(NormalisedPath(strFullPath)).GetDriveDir(strFileDir);
    bDelete = nDestination >= 0 && nDestination < kFirstKeptDestination && IsRemovableDestination(strDir) &&
              IsRemovableDirectory(strFileDir);
    return TRUE;
}

BOOL IsPlainItemName(LPCTSTR lpszName, BOOL bCommandText)
{
    CString strName(lpszName);
    CString strBare(strName);
    strBare.TrimRight(". ");
    if (strBare.IsEmpty() && !strName.IsEmpty()) return FALSE;  // ".", "..", "..." name the folder itself
    if (strName.FindOneOf("\\/:") >= 0) return FALSE;
    for (int i = 0; i < strName.GetLength(); ++i)
        if (static_cast<unsigned char>(strName[i]) < 0x20) return FALSE;
    return !bCommandText || strName.FindOneOf("[]()\",") < 0;
}

BOOL IsLoggableKeyPath(LPCTSTR lpszKeyPath)
{
    CString strPath(lpszKeyPath);
    if (strPath.FindOneOf("=\r\n") >= 0) return FALSE;
    CString strTrimmed(strPath);
    strTrimmed.TrimLeft();
    strTrimmed.TrimRight();
    return strTrimmed == strPath;
}

BOOL IsOwnRegistryKey(LPCTSTR lpszKeyPath, const CRegistryList& scriptKeys, const CRegistryList& fileTypes)
{
    HKEY hRoot = NULL;
    CStringArray parts;
    if (!SplitKey(lpszKeyPath, hRoot, parts) || parts.GetSize() == 0) return FALSE;
    HKEY hShared = NULL;
    CStringArray sharedParts;
    if (SplitKey(SHARED_DLLS_KEY, hShared, sharedParts) && hShared == hRoot && sharedParts.GetSize() == parts.GetSize()) {
        BOOL bSame = TRUE;
        for (INT_PTR i = 0; i < parts.GetSize(); ++i) bSame = bSame && parts[i].CompareNoCase(sharedParts[i]) == 0;
        if (bSame) return FALSE;
    }
    // A file type's extension key lies directly under HKEY_CLASSES_ROOT.
    BOOL bExtension = hRoot == HKEY_CLASSES_ROOT && parts.GetSize() == 1 && parts[0].GetLength() > 1 && parts[0][0] == '.';
    if (parts.GetSize() < 2 && !bExtension) return FALSE;
    if (scriptKeys.IsEmpty() && fileTypes.IsEmpty()) return TRUE;
    BOOL bWhole = FALSE;
    for (POSITION pos = fileTypes.GetHeadPosition(); pos != NULL;)
        if (IsOnPathOf(hRoot, parts, *fileTypes.GetNextEntry(pos), bWhole)) return TRUE;
    if (bExtension) return FALSE;
    for (POSITION pos = scriptKeys.GetHeadPosition(); pos != NULL;)
        if (IsOnPathOf(hRoot, parts, *scriptKeys.GetNextEntry(pos), bWhole)) return TRUE;
    return FALSE;
}

BOOL IsInstalledLibrary(LPCTSTR lpszLogPath, LPCTSTR lpszName, int nDestination, LPCTSTR lpszPath)
{
    if (NormalisedPath(lpszPath).IsEmpty()) return FALSE;
    for (const CString& strGroup : LogSectionKeys(lpszLogPath, GROUPS_SECTION)) {
        char szRecord[256] = {};
        ::GetPrivateProfileString(strGroup, lpszName, "", szRecord, sizeof szRecord, lpszLogPath);
        CString strField;
        ExtractField(strField, szRecord, 0, '|');
        if (!strField.IsEmpty() && std::atoi(strField) == static_cast<int>(static_cast<WORD>(nDestination))) return TRUE;
    }
    for (const CString& strKey : LogSectionKeys(lpszLogPath, SHARED_DLL_LOG_SECTION))
        if (IsSamePlace(strKey, lpszPath)) return TRUE;
    return FALSE;
}

void CheckLoggableKeys(const CRegistryList& entries)
{
    for (POSITION pos = entries.GetHeadPosition(); pos != NULL;)
        if (!IsLoggableKeyPath(entries.GetNextEntry(pos)->GetKeyPath()))
            throw new CInstallProfileException(CInstallProfileException::unloggableKey);
}

BOOL IsOwnSharedLibrary(LPCTSTR lpszPath, const CSharedDllList& scriptLibraries, const CDestinationMap& destinations)
{
    CString strNormalised = NormalisedPath(lpszPath);
    if (strNormalised.IsEmpty()) return FALSE;
    CString strDir, strName;
    CPath library(strNormalised);
    library.GetDriveDir(strDir);
    library.GetFileName(strName);
    // No library of this product lies in a drive's root.
    if (PartCount(NormalisedPath(strDir)) == 0) return FALSE;
    if (!scriptLibraries.IsEmpty() && !scriptLibraries.NamesLibrary(strName)) return FALSE;
    for (POSITION pos = destinations.GetStartPosition(); pos != NULL;) {
        CString strDestination = destinations.GetNextDestination(pos)->GetPath();
        if (!strDestination.IsEmpty() && IsSamePlace(strDestination, strDir)) return TRUE;
    }
    return FALSE;
}
