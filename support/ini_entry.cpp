#include "ini_entry.h"

#include <winprofile.h>

#include <cstring>

namespace {

// The read buffer of a value: 254 characters and the terminator.
constexpr DWORD kValueBuffer = 255;
// The first size of the key-list buffer, doubled while the list does not fit.
constexpr DWORD kFirstKeyListBuffer = 256;

bool IsEmptyPath(const CPath& path) { return *static_cast<LPCTSTR>(path) == '\0'; }

}  // namespace

CString AppProfileFileName() {
    const AFX_MODULE_STATE* state = AfxGetModuleState();
    if (state->m_pCurrentAppCore != NULL && state->m_pCurrentAppCore->m_pszProfileName != NULL) {
        return state->m_pCurrentAppCore->m_pszProfileName;
    }
    CPath program;
    program.SetToModuleFile();
    program.SetExt("INI");
    CString name;
    program.GetFileName(name);
    return name;
}

BOOL CIniEntry::s_bWriteBack = FALSE;

CIniEntry::CIniEntry(LPCTSTR lpszSection, LPCTSTR lpszKey, BOOL bAutoWrite, BOOL bReadNow)
    : m_bAutoWrite(bAutoWrite), m_bReadNow(bReadNow), m_strSection(lpszSection), m_strKey(lpszKey) {}

BOOL CIniEntry::ReadIfReady() {
    if (!m_bReadNow || m_strSection.IsEmpty() || m_strKey.IsEmpty()) return FALSE;
    return Read();
}

void CIniEntry::UseDefaultFile() {
    if (IsEmptyPath(m_file)) m_file = AppProfileFileName();
}

CIniValue::CIniValue(LPCTSTR lpszDefault, LPCTSTR lpszSection, LPCTSTR lpszKey, BOOL bAutoWrite, BOOL bReadNow)
    : CIniEntry(lpszSection, lpszKey, bAutoWrite, bReadNow), m_strValue(lpszDefault) {
    ReadIfReady();
}

CIniValue::~CIniValue() {
    if (m_bAutoWrite && s_bWriteBack && IsModified()) Write();
}

BOOL CIniValue::IsModified() const { return m_strValue.Compare(m_strValueRead) != 0; }

BOOL CIniValue::Read() {
    UseDefaultFile();
    char text[kValueBuffer] = "";
    const DWORD n = ::GetPrivateProfileString(m_strSection, m_strKey, m_strValue, text, kValueBuffer, m_file);
    m_strValue = text;
    m_strValueRead = text;
    return n > 0;
}

BOOL CIniValue::Write() {
    UseDefaultFile();
    return ::WritePrivateProfileString(m_strSection, m_strKey, m_strValue, m_file);
}

CIniSection::CIniSection(LPCTSTR lpszSection) : m_file(AppProfileFileName()), m_strSection(lpszSection) {}

CIniSection::~CIniSection() { FreeKeys(); }

void CIniSection::FreeKeys() {
    m_pKeys.reset();
    m_pNextKey = NULL;
}

void CIniSection::UseDefaultFile() {
    if (IsEmptyPath(m_file)) m_file = AppProfileFileName();
}

BOOL CIniSection::GetFirstKey(CIniValue& v) {
    UseDefaultFile();
    FreeKeys();
    // The platform reports size - 2 when the list did not fit.
    for (DWORD size = kFirstKeyListBuffer;; size *= 2) {
        m_pKeys.reset(new char[size]());
        const DWORD n = ::GetPrivateProfileString(m_strSection, NULL, "", m_pKeys.get(), size, m_file);
        if (n < size - 2) break;
    }
    m_pNextKey = m_pKeys.get();
    return HandOut(v);
}

BOOL CIniSection::GetNextKey(CIniValue& v) {
    UseDefaultFile();
    return HandOut(v);
}

BOOL CIniSection::HandOut(CIniValue& v) {
    if (m_pNextKey == NULL) return FALSE;
    if (*m_pNextKey == '\0') {
        FreeKeys();
        return FALSE;
    }
    v.m_strSection = m_strSection;
    v.m_file = m_file;
    v.m_strKey = m_pNextKey;
    m_pNextKey += std::strlen(m_pNextKey) + 1;
    return TRUE;
}
