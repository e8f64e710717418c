// The application's settings, in the registry or in its private profile file.
#include <afxwin.h>
#include <winprofile.h>
#include <winreg.h>

#include <string>
#include <vector>

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_registryKey = lpszRegistryKey != NULL ? lpszRegistryKey : "";
    m_registryProfileName = m_pszAppName != NULL ? m_pszAppName : "";
    m_pszRegistryKey = m_registryKey.c_str();
    m_pszProfileName = m_registryProfileName.c_str();
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == NULL || m_pszProfileName == NULL) return NULL;
    std::string path = std::string("Software\\") + m_pszRegistryKey + "\\" + m_pszProfileName;
    HKEY hKey = NULL;
    DWORD disposition = 0;
    if (::RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, NULL, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, NULL,
                         &hKey, &disposition) != ERROR_SUCCESS)
        return NULL;
    return hKey;
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == NULL) return NULL;
    HKEY hSectionKey = NULL;
    DWORD disposition = 0;
    LONG status = ::RegCreateKeyEx(hAppKey, lpszSection, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, NULL,
                                   &hSectionKey, &disposition);
    ::RegCloseKey(hAppKey);
    return status == ERROR_SUCCESS ? hSectionKey : NULL;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey == NULL) return ::GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    HKEY hKey = GetSectionKey(lpszSection);
    if (hKey == NULL) return static_cast<UINT>(nDefault);
    DWORD value = 0, type = 0, size = sizeof value;
    LONG status = ::RegQueryValueEx(hKey, lpszEntry, NULL, &type, reinterpret_cast<LPBYTE>(&value), &size);
    ::RegCloseKey(hKey);
    if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) return static_cast<UINT>(nDefault);
    return value;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    if (lpszDefault == NULL) lpszDefault = "";
    if (m_pszRegistryKey == NULL) {
        std::vector<char> buffer(4096, '\0');
        ::GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault, buffer.data(), static_cast<DWORD>(buffer.size()),
                                  m_pszProfileName);
        return CString(buffer.data());
    }
    HKEY hKey = GetSectionKey(lpszSection);
    if (hKey == NULL) return CString(lpszDefault);
    DWORD type = 0, size = 0;
    LONG status = ::RegQueryValueEx(hKey, lpszEntry, NULL, &type, NULL, &size);
    CString result(lpszDefault);
    if (status == ERROR_SUCCESS && type == REG_SZ) {
        std::vector<char> buffer(static_cast<size_t>(size) + 1, '\0');
        if (::RegQueryValueEx(hKey, lpszEntry, NULL, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size) ==
            ERROR_SUCCESS)
            result = buffer.data();
    }
    ::RegCloseKey(hKey);
    return result;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey == NULL) {
        std::string text = std::to_string(nValue);
        return ::WritePrivateProfileString(lpszSection, lpszEntry, text.c_str(), m_pszProfileName);
    }
    HKEY hKey = GetSectionKey(lpszSection);
    if (hKey == NULL) return FALSE;
    DWORD value = static_cast<DWORD>(nValue);
    LONG status = ::RegSetValueEx(hKey, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    ::RegCloseKey(hKey);
    return status == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (m_pszRegistryKey == NULL) return ::WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
    LONG status;
    if (lpszEntry == NULL) {
        HKEY hAppKey = GetAppRegistryKey();
        if (hAppKey == NULL) return FALSE;
        status = ::RegDeleteKey(hAppKey, lpszSection);
        ::RegCloseKey(hAppKey);
        return status == ERROR_SUCCESS;
    }
    HKEY hKey = GetSectionKey(lpszSection);
    if (hKey == NULL) return FALSE;
    if (lpszValue == NULL) {
        status = ::RegDeleteValue(hKey, lpszEntry);
    } else {
        status = ::RegSetValueEx(hKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                 static_cast<DWORD>(std::string(lpszValue).size() + 1));
    }
    ::RegCloseKey(hKey);
    return status == ERROR_SUCCESS;
}
