// CPath: one file or directory name of the setup with the operations that take
// it apart, put it together with one part replaced, point it at a special
// directory and ask the file system about it. A directory is named by a text
// that ends with a backslash (C:\APP\), a file by a text that ends with its
// name. Splitting and making accept '\' and '/'; the operations that add,
// strip or look for a separator know the backslash alone. Text is scanned in
// the machine's code page.
#pragma once

#include <afx.h>

#include <ctime>

// The drive type of a root such as C:\ (DRIVE_UNKNOWN .. DRIVE_RAMDISK).
UINT GetDriveTypeOf(LPCTSTR lpszRoot);

class CPath {
public:
    // The special directories of CPath(int).
    enum {
        currentDir = 0,
        windowsDir = 1,
        systemDir = 2,
        moduleDir = 3,
        tempDir = 4,
    };

    CPath() = default;
    // Copies take the text only: a copy has no search of its own.
    CPath(const CPath& other) : m_strPath(other.m_strPath) {}
    CPath(LPCTSTR lpszPath) : m_strPath(lpszPath) {}
    // One of the special directories above; any other number gives an empty path.
    explicit CPath(int nKind);
    ~CPath();

    CPath& operator=(const CPath& other);
    CPath& operator=(LPCTSTR lpszPath);
    operator LPCTSTR() const { return m_strPath; }
    void Empty() { m_strPath.Empty(); }

    // Taking apart; each part may be NULL when not wanted.
    void Split(CString* pDrive, CString* pDir, CString* pName, CString* pExt) const;
    void GetDrive(CString& strDrive) const;      // C, without its colon
    void GetDir(CString& strDir) const;          // \APP, a lone "\" stays
    void GetDriveDir(CString& strDriveDir) const;  // C:\APP; empty without a drive
    void GetFileName(CString& strFileName) const;  // SETUP.EXE
    void GetExt(CString& strExt) const;            // EXE
    void GetFullPath(CString& strFullPath) const;
    BOOL IsSamePath(const CPath& other) const;

    // Replacing parts; the text is made again from its parts.
    void Make(LPCTSTR lpszDrive, LPCTSTR lpszDir, LPCTSTR lpszName, LPCTSTR lpszExt);
    void SetDrive(TCHAR chDrive);
    void SetDir(LPCTSTR lpszDir);  // the directory always starts at the root
    void SetDriveDir(LPCTSTR lpszDriveDir);
    void SetName(LPCTSTR lpszName);
    void SetExt(LPCTSTR lpszExt);
    void SetFileName(LPCTSTR lpszFileName);
    void AppendDir(LPCTSTR lpszDir);
    // Removes the last directory level, which pstrName receives.
    void UpDir(CString* pstrName = NULL);
    void SetRootDir();

    // Special directories, each with a trailing backslash; the module file is
    // the running program's full file name.
    void SetToCurrentDir();
    void SetToWindowsDir();
    void SetToSystemDir();
    void SetToModuleFile();
    void SetToModuleDir();
    void SetToTempDir();

    // The file system.
    BOOL Exists() const;  // a file; a directory does not count
    BOOL DirectoryExists() const;
    BOOL FindFirst(DWORD dwAttributes);
    DWORD GetSize() const;
    BOOL GetModTime(time_t& tModified) const;
    BOOL Delete() const;
    BOOL Rename(LPCTSTR lpszNewName) const;
    BOOL ChangeDir() const;
    BOOL RemoveDir() const;
    BOOL CreateDirTree(BOOL bCreateParents);
    // CreateDirTree, throwing the CFileException of the last failure.
    void CreateDirTreeOrThrow(BOOL bCreateParents);
    BOOL GetDiskFreeSpace(LPDWORD lpSectorsPerCluster, LPDWORD lpBytesPerSector, LPDWORD lpFreeClusters,
                          LPDWORD lpTotalClusters) const;
    // Byte counts of the path's drive, held at 0x7FFFFFFF for large disks; 0
    // when the figures cannot be read.
    DWORD GetFreeBytes() const;
    DWORD GetTotalBytes() const;
    UINT GetDriveType() const;
    BOOL IsRemovable() const;
    // Gives the file a random 8-digit name in its directory; FALSE when none
    // of nTries names was free (the path keeps the last one tried).
    BOOL MakeUniqueName(BOOL bMustNotExist, UINT nTries);

private:
    void CloseSearch();
    CPath RootDir() const;

    CString m_strPath;
    DWORD m_dwSearchAttributes = 0;
    HANDLE m_hSearch = NULL;
};
