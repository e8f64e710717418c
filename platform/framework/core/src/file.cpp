#include <afx/file.h>

#include <winbase.h>

#include <cstring>

namespace {

DWORD AccessFor(UINT nOpenFlags) {
    switch (nOpenFlags & 3) {
    case CFile::modeWrite: return GENERIC_WRITE;
    case CFile::modeReadWrite: return GENERIC_READ | GENERIC_WRITE;
    default: return GENERIC_READ;
    }
}

// The framework treats the compatibility mode as exclusive.
DWORD ShareFor(UINT nOpenFlags) {
    switch (nOpenFlags & 0x70) {
    case CFile::shareDenyWrite: return FILE_SHARE_READ;
    case CFile::shareDenyRead: return FILE_SHARE_WRITE;
    case CFile::shareDenyNone: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default: return 0;
    }
}

DWORD DispositionFor(UINT nOpenFlags) {
    if ((nOpenFlags & CFile::modeCreate) == 0) return OPEN_EXISTING;
    return (nOpenFlags & CFile::modeNoTruncate) != 0 ? OPEN_ALWAYS : CREATE_ALWAYS;
}

CString FullPathOf(LPCTSTR lpszFileName) {
    char full[MAX_PATH + 1] = {};
    LPSTR filePart = NULL;
    const DWORD n = ::GetFullPathName(lpszFileName, MAX_PATH, full, &filePart);
    return (n == 0 || n > MAX_PATH) ? CString(lpszFileName) : CString(full);
}

CTime TimeOf(const FILETIME& ft) {
    return (ft.dwLowDateTime == 0 && ft.dwHighDateTime == 0) ? CTime() : CTime(ft);
}

}  // namespace

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile() = default;

CFile::CFile(HANDLE hFile) : m_hFile(hFile) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile() {
    if (m_hFile != hFileNull && m_bCloseOnDelete) Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    // A file still open is closed first, so that its handle and its share lock
    // do not outlive the object's hold on it.
    if (m_hFile != hFileNull) Abort();
    m_bCloseOnDelete = FALSE;
    m_hFile = hFileNull;
    m_strFileName = FullPathOf(lpszFileName);

    const HANDLE h = ::CreateFile(lpszFileName, AccessFor(nOpenFlags), ShareFor(nOpenFlags), NULL,
                                  DispositionFor(nOpenFlags), FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE) {
        if (pError != NULL) {
            pError->m_lOsError = static_cast<LONG>(::GetLastError());
            pError->m_cause = CFileException::OsErrorToException(pError->m_lOsError);
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_hFile = h;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

DWORD CFile::GetPosition() const {
    const DWORD pos = ::SetFilePointer(m_hFile, 0, NULL, FILE_CURRENT);
    if (pos == static_cast<DWORD>(-1)) CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    return pos;
}

LONG CFile::Seek(LONG lOff, UINT nFrom) {
    const DWORD method = nFrom == current ? FILE_CURRENT : nFrom == end ? FILE_END : FILE_BEGIN;
    const DWORD pos = ::SetFilePointer(m_hFile, lOff, NULL, method);
    if (pos == static_cast<DWORD>(-1)) CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    return static_cast<LONG>(pos);
}

void CFile::SetLength(DWORD dwNewLen) {
    Seek(static_cast<LONG>(dwNewLen), begin);
    if (!::SetEndOfFile(m_hFile)) CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
}

DWORD CFile::GetLength() const {
    CFile* self = const_cast<CFile*>(this);
    const DWORD here = GetPosition();
    const DWORD length = static_cast<DWORD>(self->Seek(0, end));
    self->Seek(static_cast<LONG>(here), begin);
    return length;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    if (nCount == 0) return 0;
    DWORD nRead = 0;
    if (!::ReadFile(m_hFile, lpBuf, nCount, &nRead, NULL))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    return nRead;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0) return;
    DWORD nWritten = 0;
    if (!::WriteFile(m_hFile, lpBuf, nCount, &nWritten, NULL))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    // A short write means the disk is full.
    if (nWritten != nCount) AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

void CFile::Flush() {
    if (m_hFile == hFileNull) return;
    if (!::FlushFileBuffers(m_hFile)) CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
}

void CFile::Close() {
    BOOL ok = TRUE;
    if (m_hFile != hFileNull) ok = ::CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
    if (!ok) CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()));
}

void CFile::Abort() {
    if (m_hFile != hFileNull) ::CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
    std::memset(rStatus.m_szFullName, 0, sizeof rStatus.m_szFullName);
    std::strncpy(rStatus.m_szFullName, m_strFileName, MAX_PATH - 1);
    if (m_hFile == hFileNull) return FALSE;
    FILETIME created{}, accessed{}, written{};
    if (!::GetFileTime(m_hFile, &created, &accessed, &written)) return FALSE;
    rStatus.m_ctime = TimeOf(created);
    rStatus.m_atime = TimeOf(accessed);
    rStatus.m_mtime = TimeOf(written);
    rStatus.m_size = static_cast<LONG>(GetLength());
    const DWORD attributes = ::GetFileAttributes(m_strFileName);
    rStatus.m_attribute = attributes == static_cast<DWORD>(-1) ? 0 : static_cast<BYTE>(attributes);
    return TRUE;
}

CString CFile::GetFileName() const {
    const int slash = std::max(m_strFileName.ReverseFind('\\'), m_strFileName.ReverseFind('/'));
    const int colon = m_strFileName.ReverseFind(':');
    return m_strFileName.Mid(std::max(slash, colon) + 1);
}

CString CFile::GetFileTitle() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

void PASCAL CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
    if (!::MoveFile(lpszOldName, lpszNewName)) CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszOldName);
}

void PASCAL CFile::Remove(LPCTSTR lpszFileName) {
    if (!::DeleteFile(lpszFileName)) CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszFileName);
}

BOOL PASCAL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
    const CString full = FullPathOf(lpszFileName);
    std::memset(rStatus.m_szFullName, 0, sizeof rStatus.m_szFullName);
    std::strncpy(rStatus.m_szFullName, full, MAX_PATH - 1);

    WIN32_FIND_DATA data{};
    const HANDLE find = ::FindFirstFile(lpszFileName, &data);
    if (find == INVALID_HANDLE_VALUE) return FALSE;
    ::FindClose(find);
    rStatus.m_attribute = static_cast<BYTE>(data.dwFileAttributes);
    rStatus.m_size = static_cast<LONG>(data.nFileSizeLow);
    rStatus.m_ctime = TimeOf(data.ftCreationTime);
    rStatus.m_atime = TimeOf(data.ftLastAccessTime);
    rStatus.m_mtime = TimeOf(data.ftLastWriteTime);
    // A file system that keeps no creation time reports the last write.
    if (rStatus.m_ctime.GetTime() == 0) rStatus.m_ctime = rStatus.m_mtime;
    if (rStatus.m_atime.GetTime() == 0) rStatus.m_atime = rStatus.m_mtime;
    return TRUE;
}

void PASCAL CFile::SetStatus(LPCTSTR lpszFileName, const CFileStatus& status) {
    const DWORD current = ::GetFileAttributes(lpszFileName);
    if (current == static_cast<DWORD>(-1)) CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszFileName);

    // A read-only file must lose that attribute before its times can change.
    if (status.m_attribute != static_cast<BYTE>(current) && (current & readOnly) != 0) {
        if (!::SetFileAttributes(lpszFileName, status.m_attribute))
            CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszFileName);
    }

    if (status.m_mtime.GetTime() != 0) {
        const FILETIME written = status.m_mtime.GetAsFileTime();
        FILETIME accessed{}, created{};
        if (status.m_atime.GetTime() != 0) accessed = status.m_atime.GetAsFileTime();
        if (status.m_ctime.GetTime() != 0) created = status.m_ctime.GetAsFileTime();
        const HANDLE h = ::CreateFile(lpszFileName, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, NULL);
        if (h == INVALID_HANDLE_VALUE) CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszFileName);
        const BOOL ok = ::SetFileTime(h, status.m_ctime.GetTime() != 0 ? &created : NULL,
                                      status.m_atime.GetTime() != 0 ? &accessed : NULL, &written);
        const LONG error = ok ? 0 : static_cast<LONG>(::GetLastError());
        ::CloseHandle(h);
        if (!ok) CFileException::ThrowOsError(error, lpszFileName);
    }

    if (status.m_attribute != static_cast<BYTE>(current) && (current & readOnly) == 0) {
        if (!::SetFileAttributes(lpszFileName, status.m_attribute))
            CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszFileName);
    }
}
