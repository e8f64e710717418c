#include "registry_entry.h"

#include "ini_entry.h"
#include "macros.h"
#include "owned_list.h"
#include "profile_tree.h"
#include "profile_values.h"

#include <vector>

IMPLEMENT_DYNAMIC(CRegistryEntry, CObject)

namespace {

struct RootName {
    LPCTSTR name;
    HKEY key;
};

const RootName kRootNames[] = {
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {"HKEY_USERS", HKEY_USERS},
};

BOOL IsPredefined(HKEY hKey)
{
    for (const RootName& root : kRootNames)
        if (root.key == hKey) return TRUE;
    return FALSE;
}

// The components between backslashes; runs of backslashes count as one, and
// a trailing one adds nothing.
void SplitKeyPath(const CString& strPath, CStringArray& components)
{
    int n = strPath.GetLength();
    int i = 0;
    CString strPart;
    // The first component is the root name, empty when the path starts with a backslash.
    while (i < n && strPath[i] != '\\') strPart += strPath[i++];
    components.Add(strPart);
    while (i < n) {
        while (i < n && strPath[i] == '\\') ++i;
        if (i >= n) break;
        strPart.Empty();
        while (i < n && strPath[i] != '\\') strPart += strPath[i++];
        components.Add(strPart);
    }
}

}  // namespace

CRegistryEntry::CRegistryEntry() : m_strOption(REGISTRY_OPTION_PROGRAM) {}

CRegistryEntry::CRegistryEntry(const CRegistryEntry& other) : CObject()
{
    *this = other;
}

CRegistryEntry& CRegistryEntry::operator=(const CRegistryEntry& other)
{
    if (this == &other) return *this;
    CloseKeys();
    m_bSelected = other.m_bSelected;
    m_strOption = other.m_strOption;
    m_hRootKey = other.m_hRootKey;
    m_strRootName = other.m_strRootName;
    m_dwReserved = other.m_dwReserved;
    m_strClass = other.m_strClass;
    m_dwType = other.m_dwType;
    m_dwOptions = other.m_dwOptions;
    m_samDesired = other.m_samDesired;
    m_lpSecurity = other.m_lpSecurity;
    m_strValueName = other.m_strValueName;
    m_strData = other.m_strData;
    m_strKeyPath = other.m_strKeyPath;
    // A copy takes the other's path, not its open handles, which stay the other's.
    m_components.RemoveAll();
    for (INT_PTR i = 0; i < other.m_components.GetSize(); ++i) m_components.Add(other.m_components[i]);
    return *this;
}

CRegistryEntry::~CRegistryEntry()
{
    CloseKeys();
}

HKEY CRegistryEntry::RootKeyOf(LPCTSTR lpszRootName)
{
    for (const RootName& root : kRootNames)
        if (lstrcmpi(lpszRootName, root.name) == 0) return root.key;
    return NULL;
}

void CRegistryEntry::CloseOpened(HKEY& hKey)
{
    if (hKey != NULL && !IsPredefined(hKey)) RegCloseKey(hKey);
    hKey = NULL;
}

void CRegistryEntry::CloseKeys()
{
    if (m_hParentKey == m_hKey) m_hParentKey = NULL;
    CloseOpened(m_hKey);
    CloseOpened(m_hParentKey);
}

void CRegistryEntry::Set(LPCTSTR lpszKeyPath, LPCTSTR lpszValueName, LPCTSTR lpszData, LPCTSTR lpszOption,
                         LPCTSTR lpszClass, DWORD dwOptions, REGSAM samDesired, LPSECURITY_ATTRIBUTES lpSecurity)
{
    CloseKeys();
    m_strKeyPath = lpszKeyPath;
    m_strValueName = lpszValueName;
    m_strData = lpszData;
    m_strOption = lpszOption;
    m_strClass = lpszClass;
    m_dwOptions = dwOptions;
    m_samDesired = samDesired;
    m_lpSecurity = lpSecurity;
    if (!m_strData.IsEmpty() && m_strData[0] == '#') m_dwType = REG_DWORD;
    // A new path replaces the old one; appending would walk both.
    m_components.RemoveAll();
    SplitKeyPath(m_strKeyPath, m_components);
    m_strRootName = m_components[0];
    m_hRootKey = RootKeyOf(m_strRootName);
}

void CRegistryEntry::ReadFromSection(const CProfileSection& section)
{
    CString strKey, strName, strData, strOption;
    for (POSITION pos = section.GetHeadPosition(); pos != NULL;) {
        const CProfileKey* pKey = section.GetNextKey(pos);
        CString strKeyName = pKey->GetName();
        if (IsNamed(strKeyName, "key")) TakeFirstValue(*pKey, strKey);
        else if (IsNamed(strKeyName, "name")) TakeFirstValue(*pKey, strName);
        else if (IsNamed(strKeyName, "data")) TakeFirstValue(*pKey, strData);
        else if (IsNamed(strKeyName, "option")) TakeFirstValue(*pKey, strOption);
    }
    Set(strKey, strName, strData, strOption, "", 0, KEY_ALL_ACCESS, NULL);
}

void CRegistryEntry::ExpandMacros(const CStringArray& names, const CStringArray& values)
{
    m_strData = ::ExpandMacros(m_strData, names, values);
}

LONG CRegistryEntry::CreateKey(BOOL bLog, LPCTSTR lpszLogFile)
{
    CloseKeys();
    CString strPath = m_components[0];
    HKEY hCurrent = m_hRootKey;
    LONG lResult = ERROR_SUCCESS;
    // An unknown root name creates nothing; a root alone has no key to give.
    if (hCurrent == NULL) return ERROR_INVALID_HANDLE;
    if (m_components.GetSize() < 2) return ERROR_INVALID_PARAMETER;
    BOOL bLogging = bLog && lpszLogFile != NULL && *lpszLogFile != 0;
    for (INT_PTR i = 1; i < m_components.GetSize(); ++i) {
        HKEY hNew = NULL;
        DWORD dwDisposition = 0;
        lResult = RegCreateKeyEx(hCurrent, m_components[i], m_dwReserved, const_cast<LPSTR>(static_cast<LPCTSTR>(m_strClass)),
                                 m_dwOptions, m_samDesired, m_lpSecurity, &hNew, &dwDisposition);
        // Below a key that cannot be made nothing can be made in its place.
        if (lResult != ERROR_SUCCESS) break;
        // The key before the parent is no longer needed.
        if (m_hParentKey != NULL && m_hParentKey != hCurrent) CloseOpened(m_hParentKey);
        m_hParentKey = hCurrent;
        m_hKey = hNew;
        hCurrent = hNew;
        strPath += "\\";
        strPath += m_components[i];
        if (dwDisposition == REG_CREATED_NEW_KEY && bLogging)
            WritePrivateProfileString(REGISTRY_LOG_SECTION, strPath, REGISTRY_LOG_VALUE, lpszLogFile);
    }
    return lResult;
}

LONG CRegistryEntry::SetValue()
{
    if (m_hKey == NULL) return ERROR_INVALID_HANDLE;
    if (m_dwType == REG_DWORD) {
        if (!m_strData.IsEmpty() && m_strData[0] == '#') m_strData = m_strData.Mid(1);
        DWORD dwValue = static_cast<DWORD>(DecimalValue(m_strData));
        BYTE bytes[4] = {static_cast<BYTE>(dwValue), static_cast<BYTE>(dwValue >> 8), static_cast<BYTE>(dwValue >> 16),
                         static_cast<BYTE>(dwValue >> 24)};
        return RegSetValueEx(m_hKey, m_strValueName, 0, REG_DWORD, bytes, sizeof bytes);
    }
    return RegSetValueEx(m_hKey, m_strValueName, 0, m_dwType, reinterpret_cast<const BYTE*>(static_cast<LPCTSTR>(m_strData)),
                         static_cast<DWORD>(m_strData.GetLength() + 1));
}

LONG CRegistryEntry::QueryValue()
{
    if (m_hKey == NULL) return ERROR_INVALID_HANDLE;
    BYTE buffer[kQueryBufferSize];
    DWORD dwType = 0;
    DWORD cbData = sizeof buffer;
    LONG lResult = RegQueryValueEx(m_hKey, m_strValueName, NULL, &dwType, buffer, &cbData);
    if (lResult != ERROR_SUCCESS) return lResult;
    if (cbData > sizeof buffer) return ERROR_MORE_DATA;
    m_strData = CString(reinterpret_cast<LPCTSTR>(buffer), static_cast<int>(cbData));
    m_dwType = dwType;
    return lResult;
}

LONG CRegistryEntry::DeleteValue()
{
    if (m_hKey == NULL) return ERROR_INVALID_HANDLE;
    return RegDeleteValue(m_hKey, m_strValueName);
}

LONG CRegistryEntry::DeleteKey()
{
    CloseKeys();
    INT_PTR n = m_components.GetSize();
    if (m_hRootKey == NULL || n < 2) return ERROR_INVALID_PARAMETER;
    HKEY hCurrent = m_hRootKey;
    for (INT_PTR i = 1; i < n - 1; ++i) {
        HKEY hOpened = NULL;
        LONG lResult = RegOpenKeyEx(hCurrent, m_components[i], 0, m_samDesired, &hOpened);
        // A missing part means there is nothing to delete; deleting the last
        // component from whatever key was reached would hit another key.
        if (lResult != ERROR_SUCCESS) {
            if (hCurrent != m_hRootKey) RegCloseKey(hCurrent);
            return lResult;
        }
        if (hCurrent != m_hRootKey) RegCloseKey(hCurrent);
        hCurrent = hOpened;
    }
    LONG lResult = RegDeleteKey(hCurrent, m_components[n - 1]);
    if (hCurrent != m_hRootKey) RegCloseKey(hCurrent);
    return lResult;
}

LONG CRegistryEntry::DeleteLastKey()
{
    CloseOpened(m_hKey);
    INT_PTR n = m_components.GetSize();
    if (m_hParentKey == NULL || n < 2) return ERROR_INVALID_PARAMETER;
    LONG lResult = RegDeleteKey(m_hParentKey, m_components[n - 1]);
    if (lResult == ERROR_SUCCESS) m_components.RemoveAt(n - 1);
    CloseOpened(m_hParentKey);
    return lResult;
}

void CRegistryEntry::RemoveLoggedKeys(LPCTSTR lpszLogFile, const std::function<BOOL(LPCTSTR)>& isOwn)
{
    std::vector<CString> names;
    CIniSection section(REGISTRY_LOG_SECTION);
    section.m_file = lpszLogFile;
    CIniValue value("", REGISTRY_LOG_SECTION, "", FALSE, FALSE);
    for (BOOL bMore = section.GetFirstKey(value); bMore; bMore = section.GetNextKey(value))
        names.push_back(value.GetKey());
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!isOwn(*it)) continue;
        Set(*it, "", "", REGISTRY_OPTION_PROGRAM, "", 0, KEY_ALL_ACCESS, NULL);
        // Open, never create: a key someone else removed stays removed.
        CloseKeys();
        INT_PTR n = m_components.GetSize();
        if (m_hRootKey == NULL || n < 2) continue;
        HKEY hCurrent = m_hRootKey;
        BOOL bFound = TRUE;
        for (INT_PTR i = 1; i < n; ++i) {
            HKEY hOpened = NULL;
            if (RegOpenKeyEx(hCurrent, m_components[i], 0, m_samDesired, &hOpened) != ERROR_SUCCESS) {
                bFound = FALSE;
                break;
            }
            if (m_hParentKey != NULL && m_hParentKey != hCurrent) CloseOpened(m_hParentKey);
            m_hParentKey = hCurrent;
            m_hKey = hOpened;
            hCurrent = hOpened;
        }
        if (!bFound) {
            CloseKeys();
            continue;
        }
        DWORD dwSubKeys = 0;
        if (RegQueryInfoKey(m_hKey, NULL, NULL, NULL, &dwSubKeys, NULL, NULL, NULL, NULL, NULL, NULL, NULL) ==
                ERROR_SUCCESS &&
            dwSubKeys == 0)
            DeleteLastKey();
        else
            CloseKeys();
    }
}

CRegistryList::CRegistryList(const CRegistryList& other) : CObList()
{
    CopyFrom(other);
}

CRegistryList& CRegistryList::operator=(const CRegistryList& other)
{
    if (this != &other) {
        RemoveAll();
        CopyFrom(other);
    }
    return *this;
}

void CRegistryList::CopyFrom(const CRegistryList& other)
{
    for (POSITION pos = other.GetHeadPosition(); pos != NULL;) AddEntry(new CRegistryEntry(*other.GetNextEntry(pos)));
}

CRegistryList::~CRegistryList()
{
    RemoveAll();
}

void CRegistryList::RemoveAll()
{
    DeleteElements(*this);
}

void CRegistryList::AddFromSection(const CProfileSection& section)
{
    CRegistryEntry* pEntry = new CRegistryEntry;
    pEntry->ReadFromSection(section);
    AddEntry(pEntry);
}

CRegistryEntry* CRegistryList::GetEntryAt(int nIndex) const
{
    POSITION pos = GetHeadPosition();
    for (int i = 0; pos != NULL; ++i) {
        CRegistryEntry* pEntry = GetNextEntry(pos);
        if (i == nIndex) return pEntry;
    }
    return NULL;
}

void CRegistryList::ExpandAll(const CStringArray& names, const CStringArray& values)
{
    for (POSITION pos = GetHeadPosition(); pos != NULL;) GetNextEntry(pos)->ExpandMacros(names, values);
}

void CRegistryList::SelectByOption(LPCTSTR lpszOption)
{
    for (POSITION pos = GetHeadPosition(); pos != NULL;) {
        CRegistryEntry* pEntry = GetNextEntry(pos);
        CString strOption = pEntry->GetOption();
        if (strOption == lpszOption || strOption == REGISTRY_OPTION_ALWAYS) pEntry->SetSelected(TRUE);
    }
}

void CRegistryList::CreateAll(LPCTSTR lpszLogFile)
{
    for (POSITION pos = GetHeadPosition(); pos != NULL;) {
        CRegistryEntry* pEntry = GetNextEntry(pos);
        if (!pEntry->IsSelected()) continue;
        // A path that could not be made whole gets no value: it would land on a parent.
        if (pEntry->CreateKey(TRUE, lpszLogFile) == ERROR_SUCCESS) pEntry->SetValue();
    }
}

void CRegistryList::DeleteMarkedKeys()
{
    for (POSITION pos = GetHeadPosition(); pos != NULL;) {
        CRegistryEntry* pEntry = GetNextEntry(pos);
        if (pEntry->GetOption() == REGISTRY_OPTION_DELETE) pEntry->DeleteKey();
    }
}
