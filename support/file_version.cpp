#include "file_version.h"

#include <cstring>
#include <new>

CFileVersion::~CFileVersion() = default;

BOOL CFileVersion::Load(LPCTSTR lpszFileName) {
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSize(lpszFileName, &handle);
    if (size == 0) return FALSE;
    std::unique_ptr<BYTE[]> data(new (std::nothrow) BYTE[size + 1]());
    if (!data) return FALSE;
    // A read that fails leaves no half-filled buffer to be queried later.
    if (!::GetFileVersionInfo(lpszFileName, handle, size, data.get())) {
        m_pVersionData.reset();
        return FALSE;
    }
    m_pVersionData = std::move(data);
    return TRUE;
}

BOOL CFileVersion::GetFixedInfo(VS_FIXEDFILEINFO& info) const {
    if (!m_pVersionData) return FALSE;
    LPVOID fixed = NULL;
    UINT length = 0;
    if (!::VerQueryValue(m_pVersionData.get(), "\\", &fixed, &length) || fixed == NULL ||
        length < sizeof(VS_FIXEDFILEINFO)) {
        return FALSE;
    }
    std::memcpy(&info, fixed, sizeof info);
    return TRUE;
}

BOOL CFileVersion::GetFileVersion(WORD& wMajor, WORD& wMinor, WORD* pwThird, WORD* pwFourth) const {
    VS_FIXEDFILEINFO info;
    if (!GetFixedInfo(info)) return FALSE;
    wMajor = HIWORD(info.dwFileVersionMS);
    wMinor = LOWORD(info.dwFileVersionMS);
    if (pwThird) *pwThird = HIWORD(info.dwFileVersionLS);
    if (pwFourth) *pwFourth = LOWORD(info.dwFileVersionLS);
    return TRUE;
}

BOOL CFileVersion::IsNewerThan(const CFileVersion& other) const {
    WORD mine[4], theirs[4];
    if (!GetFileVersion(mine[0], mine[1], &mine[2], &mine[3])) return FALSE;
    if (!other.GetFileVersion(theirs[0], theirs[1], &theirs[2], &theirs[3])) return FALSE;
    for (int i = 0; i < 4; ++i) {
        if (mine[i] != theirs[i]) return mine[i] > theirs[i];
    }
    return FALSE;
}
