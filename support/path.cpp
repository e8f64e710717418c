#include "path.h"

#include "string_helpers.h"

#include <wincrt.h>

#include <cerrno>

namespace {

// Every buffer that receives a path from the system: the path limit and the
// terminator.
constexpr DWORD kPathBuffer = MAX_PATH + 1;

// The largest byte count a 32-bit signed figure can show.
constexpr ULONGLONG kMaxByteCount = 0x7FFFFFFF;

DWORD ByteCount(DWORD sectorsPerCluster, DWORD bytesPerSector, DWORD clusters) {
    const ULONGLONG bytes = ULONGLONG(sectorsPerCluster) * bytesPerSector * clusters;
    return static_cast<DWORD>(std::min(bytes, kMaxByteCount));
}

}  // namespace

// The 16-bit build links its own, which types drives on MS-DOS itself.
__attribute__((weak)) UINT GetDriveTypeOf(LPCTSTR lpszRoot) { return ::GetDriveType(lpszRoot); }

CPath::CPath(int nKind) {
    switch (nKind) {
    case currentDir: SetToCurrentDir(); break;
    case windowsDir: SetToWindowsDir(); break;
    case systemDir: SetToSystemDir(); break;
    case moduleDir: SetToModuleDir(); break;
    case tempDir: SetToTempDir(); break;
    default: break;
    }
}

CPath::~CPath() { CloseSearch(); }

CPath& CPath::operator=(const CPath& other) {
    if (this != &other) m_strPath = other.m_strPath;
    return *this;
}

CPath& CPath::operator=(LPCTSTR lpszPath) {
    m_strPath = lpszPath;
    return *this;
}

void CPath::CloseSearch() {
    if (m_hSearch != NULL) ::FindClose(m_hSearch);
    m_hSearch = NULL;
}

// ---- Taking apart

void CPath::Split(CString* pDrive, CString* pDir, CString* pName, CString* pExt) const {
    char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(m_strPath, drive, dir, name, ext);
    if (pDrive) {
        *pDrive = drive;
        StripTrailingChar(*pDrive, ':');
    }
    if (pDir) {
        *pDir = dir;
        StripTrailingBackslash(*pDir);
    }
    if (pName) *pName = name;
    if (pExt) {
        *pExt = ext;
        StripLeadingChar(*pExt, '.');
    }
}

void CPath::GetDrive(CString& strDrive) const { Split(&strDrive, NULL, NULL, NULL); }

void CPath::GetDir(CString& strDir) const { Split(NULL, &strDir, NULL, NULL); }

void CPath::GetDriveDir(CString& strDriveDir) const {
    CString drive, dir;
    Split(&drive, &dir, NULL, NULL);
    if (drive.IsEmpty()) {
        strDriveDir.Empty();
        return;
    }
    strDriveDir = drive + ":" + dir;
}

void CPath::GetFileName(CString& strFileName) const {
    CString name, ext;
    Split(NULL, NULL, &name, &ext);
    strFileName = ext.IsEmpty() ? name : name + "." + ext;
}

void CPath::GetExt(CString& strExt) const { Split(NULL, NULL, NULL, &strExt); }

void CPath::GetFullPath(CString& strFullPath) const {
    char full[kPathBuffer];
    if (_fullpath(full, m_strPath, sizeof full) == NULL) {
        strFullPath.Empty();
        return;
    }
    strFullPath = full;
}

BOOL CPath::IsSamePath(const CPath& other) const {
    CString mine, theirs;
    GetFullPath(mine);
    other.GetFullPath(theirs);
    return _mbsicmp(reinterpret_cast<const unsigned char*>(static_cast<LPCTSTR>(mine)),
                    reinterpret_cast<const unsigned char*>(static_cast<LPCTSTR>(theirs))) == 0;
}

// ---- Replacing parts

void CPath::Make(LPCTSTR lpszDrive, LPCTSTR lpszDir, LPCTSTR lpszName, LPCTSTR lpszExt) {
    // Built whole, never cut: a path beyond the limit is refused by the
    // file system rather than silently naming another file.
    CString text;
    if (lpszDrive && *lpszDrive) {
        text += lpszDrive[0];
        text += ':';
    }
    if (lpszDir && *lpszDir) {
        CString dir(lpszDir);
        text += dir;
        if (!EndsWithChar(dir, '\\') && !EndsWithChar(dir, '/')) text += '\\';
    }
    if (lpszName) text += lpszName;
    if (lpszExt) {
        if (*lpszExt && *lpszExt != '.') text += '.';
        text += lpszExt;
    }
    m_strPath = text;
}

void CPath::SetDrive(TCHAR chDrive) {
    CString dir, name, ext;
    Split(NULL, &dir, &name, &ext);
    Make(CString(chDrive), dir, name, ext);
}

void CPath::SetDir(LPCTSTR lpszDir) {
    CString drive, name, ext;
    Split(&drive, NULL, &name, &ext);
    CString dir(lpszDir);
    AddLeadingBackslash(dir);
    AddTrailingBackslash(dir);
    Make(drive, dir, name, ext);
}

void CPath::SetDriveDir(LPCTSTR lpszDriveDir) {
    CString name, ext;
    Split(NULL, NULL, &name, &ext);
    CString driveDir(lpszDriveDir);
    AddTrailingBackslash(driveDir);
    Make(NULL, driveDir, name, ext);
}

void CPath::SetName(LPCTSTR lpszName) {
    CString drive, dir, ext;
    Split(&drive, &dir, NULL, &ext);
    Make(drive, dir, lpszName, ext);
}

void CPath::SetExt(LPCTSTR lpszExt) {
    CString drive, dir, name;
    Split(&drive, &dir, &name, NULL);
    Make(drive, dir, name, lpszExt);
}

void CPath::SetFileName(LPCTSTR lpszFileName) {
    CString drive, dir;
    Split(&drive, &dir, NULL, NULL);
    Make(drive, dir, lpszFileName, NULL);
}

void CPath::AppendDir(LPCTSTR lpszDir) {
    if (lpszDir == NULL || *lpszDir == '\0') return;
    CString drive, dir, name, ext;
    Split(&drive, &dir, &name, &ext);
    CString more(lpszDir);
    StripLeadingBackslash(more);
    AddTrailingBackslash(more);
    AddTrailingBackslash(dir);
    Make(drive, dir + more, name, ext);
}

void CPath::UpDir(CString* pstrName) {
    CString dir;
    GetDir(dir);
    StripTrailingBackslash(dir);
    const int last = dir.ReverseFind('\\');
    if (pstrName) {
        *pstrName = last < 0 ? dir : dir.Mid(last);
        StripLeadingBackslash(*pstrName);
    }
    if (last >= 0) dir = dir.Left(last);
    SetDir(dir);
}

void CPath::SetRootDir() {
    CString drive;
    GetDrive(drive);
    Make(drive, "\\", NULL, NULL);
}

// ---- Special directories

void CPath::SetToCurrentDir() {
    char dir[kPathBuffer] = "";
    ::GetCurrentDirectory(sizeof dir, dir);
    Empty();
    SetDriveDir(dir);
}

void CPath::SetToWindowsDir() {
    char dir[kPathBuffer] = "";
    ::GetWindowsDirectory(dir, sizeof dir);
    Empty();
    SetDriveDir(dir);
}

void CPath::SetToSystemDir() {
    char dir[kPathBuffer] = "";
    ::GetSystemDirectory(dir, sizeof dir);
    Empty();
    SetDriveDir(dir);
}

void CPath::SetToModuleFile() {
    char file[kPathBuffer] = "";
    ::GetModuleFileName(NULL, file, sizeof file);
    m_strPath = file;
}

void CPath::SetToModuleDir() {
    SetToModuleFile();
    SetFileName("");
}

void CPath::SetToTempDir() {
    char dir[kPathBuffer] = "";
    ::GetTempPath(sizeof dir, dir);
    m_strPath = dir;
    SetFileName("");
}

// ---- The file system

BOOL CPath::Exists() const {
    const DWORD attributes = ::GetFileAttributes(m_strPath);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

BOOL CPath::DirectoryExists() const {
    // Every directory but a root holds ".", so a root counts only when it has
    // a sub-directory.
    CPath pattern(*this);
    pattern.SetFileName("*.*");
    return pattern.FindFirst(FILE_ATTRIBUTE_DIRECTORY);
}

BOOL CPath::FindFirst(DWORD dwAttributes) {
    // A search still open from an earlier call is closed, not leaked.
    CloseSearch();
    m_dwSearchAttributes = dwAttributes;
    WIN32_FIND_DATA data;
    HANDLE search = ::FindFirstFile(m_strPath, &data);
    if (search == INVALID_HANDLE_VALUE) return FALSE;
    m_hSearch = search;
    while ((data.dwFileAttributes & dwAttributes) == 0) {
        if (!::FindNextFile(m_hSearch, &data)) return FALSE;
    }
    const BOOL directories = (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (directories) StripTrailingBackslash(m_strPath);
    SetFileName(data.cFileName);
    if (directories) AddTrailingBackslash(m_strPath);
    return TRUE;
}

DWORD CPath::GetSize() const {
    CFileStatus status;
    if (!CFile::GetStatus(m_strPath, status)) return 0;
    return static_cast<DWORD>(status.m_size);
}

BOOL CPath::GetModTime(time_t& tModified) const {
    CFileStatus status;
    if (!CFile::GetStatus(m_strPath, status)) {
        tModified = 0;
        return FALSE;
    }
    tModified = status.m_mtime.GetTime();
    return TRUE;
}

BOOL CPath::Delete() const { return ::DeleteFile(m_strPath); }

BOOL CPath::Rename(LPCTSTR lpszNewName) const { return ::MoveFile(m_strPath, lpszNewName); }

BOOL CPath::ChangeDir() const {
    CString driveDir;
    GetDriveDir(driveDir);
    return _chdir(driveDir) == 0;
}

BOOL CPath::RemoveDir() const {
    CString driveDir;
    GetDriveDir(driveDir);
    return ::RemoveDirectory(driveDir);
}

namespace {

// The longest path and the longest name of one part that the file system keeps.
constexpr int kLongestPath = 260;
constexpr int kLongestName = 255;

// A directory that the file system could hold; a longer one must not be
// "accepted" by entering what the path splitter cuts it down to.
BOOL FitsTheFileSystem(const CString& dir) {
    if (dir.GetLength() > kLongestPath) return FALSE;
    int start = 0;
    for (int i = 0; i <= dir.GetLength(); ++i) {
        if (i < dir.GetLength() && dir[i] != '\\' && dir[i] != '/') continue;
        if (i - start > kLongestName) return FALSE;
        start = i + 1;
    }
    return TRUE;
}

}  // namespace

BOOL CPath::CreateDirTree(BOOL bCreateParents) {
    CString dir(m_strPath);
    StripTrailingBackslash(dir);
    if (!FitsTheFileSystem(dir)) {
        errno = ENAMETOOLONG;
        return FALSE;
    }
    if (_mkdir(dir) == 0) return TRUE;
    // Entering it is how a directory that is already there is accepted; the
    // current directory stays there.
    if (ChangeDir()) return TRUE;
    if (!bCreateParents) return FALSE;
    const int last = dir.ReverseFind('\\');
    if (last < 0) return FALSE;
    CPath parent(dir.Left(last));
    if (!parent.CreateDirTree(TRUE)) return FALSE;
    return CreateDirTree(FALSE);
}

void CPath::CreateDirTreeOrThrow(BOOL bCreateParents) {
    errno = 0;
    if (CreateDirTree(bCreateParents)) return;
    // A failure that left no error number (a path without any backslash) is
    // still a failure.
    int cause = errno != 0 ? CFileException::ErrnoToException(errno) : CFileException::generic;
    if (errno == ENAMETOOLONG) cause = CFileException::badPath;
    AfxThrowFileException(cause, errno != 0 ? errno : -1);
}

CPath CPath::RootDir() const {
    CPath root(*this);
    root.SetRootDir();
    return root;
}

BOOL CPath::GetDiskFreeSpace(LPDWORD lpSectorsPerCluster, LPDWORD lpBytesPerSector, LPDWORD lpFreeClusters,
                             LPDWORD lpTotalClusters) const {
    return ::GetDiskFreeSpace(RootDir(), lpSectorsPerCluster, lpBytesPerSector, lpFreeClusters, lpTotalClusters);
}

DWORD CPath::GetFreeBytes() const {
    DWORD sectorsPerCluster, bytesPerSector, freeClusters, totalClusters;
    if (!GetDiskFreeSpace(&sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters)) return 0;
    return ByteCount(sectorsPerCluster, bytesPerSector, freeClusters);
}

DWORD CPath::GetTotalBytes() const {
    DWORD sectorsPerCluster, bytesPerSector, freeClusters, totalClusters;
    if (!GetDiskFreeSpace(&sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters)) return 0;
    return ByteCount(sectorsPerCluster, bytesPerSector, totalClusters);
}

UINT CPath::GetDriveType() const { return GetDriveTypeOf(RootDir()); }

BOOL CPath::IsRemovable() const { return GetDriveType() == DRIVE_REMOVABLE; }

BOOL CPath::MakeUniqueName(BOOL bMustNotExist, UINT nTries) {
    for (UINT i = 0; i < nTries; ++i) {
        SetName(RandomHexName(8));
        if (!bMustNotExist || !Exists()) return TRUE;
    }
    return FALSE;
}
