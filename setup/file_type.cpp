#include "file_type.h"

#include "destination.h"
#include "profile_tree.h"
#include "profile_values.h"
#include "removal_guard.h"

#include <windows.h>

#include <memory>

namespace {

// DllRegisterServer and DllUnregisterServer: an HRESULT, 0 for success.
typedef LONG (*RegistrationFunction)();

struct ProductLibrary {
    LPCTSTR name;
    int destination;
};

// In the order they are loaded.
const ProductLibrary kProductLibraries[] = {
    {"asfltr.dll", 6},
    {"imfltr.dll", 7},
    {"imgservr.dll", 5},
    {"proxy.dll", 5},
};
enum { kAsfltr, kImfltr, kImgservr, kProxy, kLibraryCount };

// With a log, only the libraries it records where the destinations place
// them: the log can name any folder, and loading a library runs its code.
void LoadProductLibraries(const CDestinationMap& destinations, std::unique_ptr<CSelfRegisteringDll> (&libraries)[kLibraryCount],
                          LPCTSTR lpszLogPath)
{
    for (int i = 0; i < kLibraryCount; ++i) {
        CPath path(destinations.GetPathString(kProductLibraries[i].destination));
        path.SetFileName(kProductLibraries[i].name);
        if (lpszLogPath != NULL &&
            !IsInstalledLibrary(lpszLogPath, kProductLibraries[i].name, kProductLibraries[i].destination, path))
            continue;
        libraries[i] = std::make_unique<CSelfRegisteringDll>(path);
    }
}

BOOL Unregister(const std::unique_ptr<CSelfRegisteringDll>& library) { return library && library->Unregister(); }

void FreeProductLibraries(std::unique_ptr<CSelfRegisteringDll> (&libraries)[kLibraryCount])
{
    for (int i = kLibraryCount - 1; i >= 0; --i) libraries[i].reset();
}

}  // namespace

BOOL CFileTypeEntry::ReadFromSection(const CProfileSection& section, LPCTSTR lpszIndex, LPCTSTR lpszData)
{
    CString strKeyPath("HKEY_CLASSES_ROOT");
    CString strFileKey("file");
    strFileKey += lpszIndex;
    CString strOption;
    BOOL bFound = FALSE;
    for (POSITION pos = section.GetHeadPosition(); pos != NULL;) {
        const CProfileKey* pKey = section.GetNextKey(pos);
        CString strValue;
        if (IsNamed(pKey->GetName(), strFileKey)) {
            if (TakeFirstValue(*pKey, strValue) && !strValue.IsEmpty()) {
                strKeyPath += "\\";
                strKeyPath += strValue;
                bFound = TRUE;
            }
        } else if (IsNamed(pKey->GetName(), "option")) {
            TakeFirstValue(*pKey, strOption);
        }
    }
    if (!bFound) return FALSE;
    Set(strKeyPath, "", lpszData, strOption, "", 0, KEY_ALL_ACCESS, NULL);
    return TRUE;
}

LONG CFileTypeEntry::OpenKey()
{
    CloseKeys();
    if (m_hRootKey == NULL) return ERROR_INVALID_HANDLE;
    HKEY hCurrent = m_hRootKey;
    LONG lResult = ERROR_SUCCESS;
    for (INT_PTR i = 1; i < m_components.GetSize(); ++i) {
        HKEY hOpened = NULL;
        lResult = RegOpenKeyEx(hCurrent, m_components[i], 0, m_samDesired, &hOpened);
        if (lResult != ERROR_SUCCESS) break;
        if (m_hParentKey != NULL && m_hParentKey != hCurrent) CloseOpened(m_hParentKey);
        m_hParentKey = hCurrent;
        m_hKey = hOpened;
        hCurrent = hOpened;
    }
    return lResult;
}

int CFileTypeList::ReadScriptKeys(LPCTSTR lpszScriptPath)
{
    char szCount[5], szShort[50], szLong[100];
    GetPrivateProfileString(MEDIATYPES_SECTION, "count", "0", szCount, sizeof szCount, lpszScriptPath);
    GetPrivateProfileString(MEDIATYPES_SECTION, "shortname", "", szShort, sizeof szShort, lpszScriptPath);
    GetPrivateProfileString(MEDIATYPES_SECTION, "longname", "", szLong, sizeof szLong, lpszScriptPath);
    SetShortName(szShort);
    SetLongName(szLong);
    return DecimalValue(szCount);
}

void CFileTypeList::BuildFromSection(const CProfileSection& section, int nCount)
{
    for (int n = 1; n <= nCount; ++n) {
        CString strIndex;
        strIndex.Format("%d", n);
        auto pEntry = std::make_unique<CFileTypeEntry>();
        // Without its extension the entry would set the default value of
        // HKEY_CLASSES_ROOT itself.
        if (pEntry->ReadFromSection(section, strIndex, m_strShortName)) AddEntry(pEntry.release());
    }
}

void CFileTypeList::RegisterSelected()
{
    for (POSITION pos = GetHeadPosition(); pos != NULL;) {
        CFileTypeEntry* pEntry = static_cast<CFileTypeEntry*>(GetNextEntry(pos));
        BOOL bFree = pEntry->OpenKey() != ERROR_SUCCESS || pEntry->QueryValue() != ERROR_SUCCESS ||
                     pEntry->GetValueData().GetLength() <= 1;
        // An empty string value comes back as its terminating zero alone.
        if (!bFree && pEntry->GetValueType() == REG_SZ && pEntry->GetValueData()[0] == 0) bFree = TRUE;
        pEntry->SetSelected(bFree);
        if (bFree) pEntry->SetValueData(m_strShortName);
    }
}

CSelfRegisteringDll::CSelfRegisteringDll(LPCTSTR lpszPath)
{
    m_hModule = LoadLibrary(lpszPath);
    if (m_hModule == NULL) {
        ::MessageBox(NULL, "Could not load the library!!!", lpszPath, MB_OK);
        return;
    }
    m_strPath = lpszPath;
}

CSelfRegisteringDll::~CSelfRegisteringDll()
{
    if (m_hModule != NULL) FreeLibrary(m_hModule);
}

BOOL CSelfRegisteringDll::Register()
{
    if (m_hModule == NULL) return FALSE;
    auto pfn = reinterpret_cast<RegistrationFunction>(GetProcAddress(m_hModule, "DllRegisterServer"));
    if (pfn == NULL) return FALSE;
    if (pfn() == 0) return TRUE;
    ::MessageBox(NULL, "Register failed for a library", m_strPath, MB_OK);
    return FALSE;
}

BOOL CSelfRegisteringDll::Unregister()
{
    if (m_hModule == NULL) return FALSE;
    auto pfn = reinterpret_cast<RegistrationFunction>(GetProcAddress(m_hModule, "DllUnregisterServer"));
    if (pfn == NULL) return FALSE;
    return pfn() == 0;
}

BOOL RegisterProductLibraries(const CDestinationMap& destinations)
{
    std::unique_ptr<CSelfRegisteringDll> libraries[kLibraryCount];
    LoadProductLibraries(destinations, libraries, NULL);
    BOOL bResult = FALSE;
    if (libraries[kAsfltr]->Register() && libraries[kImfltr]->Register() && libraries[kImgservr]->Register()) {
        // Unregistered first, so that a second installation registers it cleanly.
        libraries[kProxy]->Unregister();
        bResult = libraries[kProxy]->Register();
    }
    FreeProductLibraries(libraries);
    return bResult;
}

void UnregisterProductLibraries(const CDestinationMap& destinations, LPCTSTR lpszLogPath)
{
    std::unique_ptr<CSelfRegisteringDll> libraries[kLibraryCount];
    LoadProductLibraries(destinations, libraries, lpszLogPath);
    if (Unregister(libraries[kProxy]) && Unregister(libraries[kImgservr]) && Unregister(libraries[kAsfltr]))
        Unregister(libraries[kImfltr]);
    FreeProductLibraries(libraries);
}
