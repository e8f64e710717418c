// The kernel's Windows API: files, directories, drives, modules, processes,
// time, global memory and text in the machine's code page. Paths are Windows
// paths in the machine's code page; the machine (platform/machine) maps them
// to host files.
#pragma once

#include <windef.h>
#include <winerror.h>

#include <cstdarg>

// ---- Errors
DWORD GetLastError();
void SetLastError(DWORD error);

// ---- Handles

typedef struct _OVERLAPPED {
    ULONG_PTR Internal, InternalHigh;
    DWORD Offset, OffsetHigh;
    HANDLE hEvent;
} OVERLAPPED, *LPOVERLAPPED;

BOOL CloseHandle(HANDLE object);

// ---- Files
#define GENERIC_READ 0x80000000UL
#define GENERIC_WRITE 0x40000000UL
#define GENERIC_EXECUTE 0x20000000UL
#define GENERIC_ALL 0x10000000UL
#define DELETE 0x00010000UL

#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
#define INVALID_SET_FILE_POINTER ((DWORD)-1)

#define FILE_FLAG_WRITE_THROUGH 0x80000000UL
#define FILE_FLAG_OVERLAPPED 0x40000000UL
#define FILE_FLAG_NO_BUFFERING 0x20000000UL
#define FILE_FLAG_RANDOM_ACCESS 0x10000000UL
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000UL
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000UL
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000UL

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

HANDLE CreateFile(LPCSTR fileName, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                  DWORD disposition, DWORD flagsAndAttributes, HANDLE templateFile);
#define CreateFileA CreateFile
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped);
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method);
BOOL SetEndOfFile(HANDLE file);
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL FlushFileBuffers(HANDLE file);
#define FILE_TYPE_UNKNOWN 0
#define FILE_TYPE_DISK 1
#define FILE_TYPE_CHAR 2
#define FILE_TYPE_PIPE 3

DWORD GetFileAttributes(LPCSTR fileName);
BOOL SetFileAttributes(LPCSTR fileName, DWORD attributes);
#define GetFileAttributesA GetFileAttributes
#define SetFileAttributesA SetFileAttributes

BOOL GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite);
BOOL SetFileTime(HANDLE file, const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite);

BOOL DeleteFile(LPCSTR fileName);
BOOL MoveFile(LPCSTR existing, LPCSTR newName);
#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_DELAY_UNTIL_REBOOT 0x00000004
#define MOVEFILE_WRITE_THROUGH 0x00000008
BOOL MoveFileEx(LPCSTR existing, LPCSTR newName, DWORD flags);
BOOL CopyFile(LPCSTR existing, LPCSTR newName, BOOL failIfExists);
BOOL CreateDirectory(LPCSTR pathName, LPSECURITY_ATTRIBUTES security);
BOOL RemoveDirectory(LPCSTR pathName);
#define DeleteFileA DeleteFile
#define MoveFileA MoveFile
#define MoveFileExA MoveFileEx
#define CopyFileA CopyFile
#define CreateDirectoryA CreateDirectory
#define RemoveDirectoryA RemoveDirectory

// ---- Finding files
typedef struct _WIN32_FIND_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime, ftLastAccessTime, ftLastWriteTime;
    DWORD nFileSizeHigh, nFileSizeLow;
    DWORD dwReserved0, dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
} WIN32_FIND_DATA, *PWIN32_FIND_DATA, *LPWIN32_FIND_DATA;
typedef WIN32_FIND_DATA WIN32_FIND_DATAA;

HANDLE FindFirstFile(LPCSTR fileName, LPWIN32_FIND_DATA findData);
BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATA findData);
BOOL FindClose(HANDLE find);
#define FindFirstFileA FindFirstFile
#define FindNextFileA FindNextFile

// ---- Paths and directories
DWORD GetCurrentDirectory(DWORD bufferLength, LPSTR buffer);
BOOL SetCurrentDirectory(LPCSTR pathName);
DWORD GetFullPathName(LPCSTR fileName, DWORD bufferLength, LPSTR buffer, LPSTR* filePart);
DWORD GetShortPathName(LPCSTR longPath, LPSTR shortPath, DWORD bufferLength);
DWORD GetLongPathName(LPCSTR shortPath, LPSTR longPath, DWORD bufferLength);
DWORD GetTempPath(DWORD bufferLength, LPSTR buffer);
DWORD SearchPath(LPCSTR path, LPCSTR fileName, LPCSTR extension, DWORD bufferLength, LPSTR buffer, LPSTR* filePart);
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
UINT GetSystemDirectory(LPSTR buffer, UINT size);
#define GetCurrentDirectoryA GetCurrentDirectory
#define SetCurrentDirectoryA SetCurrentDirectory
#define GetFullPathNameA GetFullPathName
#define GetShortPathNameA GetShortPathName
#define GetTempPathA GetTempPath
#define SearchPathA SearchPath
#define GetWindowsDirectoryA GetWindowsDirectory
#define GetSystemDirectoryA GetSystemDirectory

// OpenFile: only its parse of a name (OF_PARSE), which touches no file.
#define OF_PARSE 0x0100
#define OFS_MAXPATHNAME 128
typedef struct _OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    WORD nErrCode;
    WORD Reserved1;
    WORD Reserved2;
    CHAR szPathName[OFS_MAXPATHNAME];
} OFSTRUCT, *LPOFSTRUCT, *POFSTRUCT;
HFILE OpenFile(LPCSTR fileName, LPOFSTRUCT reOpenBuff, UINT style);

// ---- Drives
#define DRIVE_UNKNOWN 0
#define DRIVE_NO_ROOT_DIR 1
#define DRIVE_REMOVABLE 2
#define DRIVE_FIXED 3
#define DRIVE_REMOTE 4
#define DRIVE_CDROM 5
#define DRIVE_RAMDISK 6
UINT GetDriveType(LPCSTR rootPathName);
DWORD GetLogicalDrives();
BOOL GetDiskFreeSpace(LPCSTR rootPathName, LPDWORD sectorsPerCluster, LPDWORD bytesPerSector,
                      LPDWORD freeClusters, LPDWORD totalClusters);
typedef union _ULARGE_INTEGER {
    struct { DWORD LowPart; DWORD HighPart; } u;
    ULONGLONG QuadPart;
} ULARGE_INTEGER, *PULARGE_INTEGER;
BOOL GetVolumeInformation(LPCSTR rootPathName, LPSTR volumeName, DWORD volumeNameSize, LPDWORD serialNumber,
                          LPDWORD maxComponentLength, LPDWORD fileSystemFlags, LPSTR fileSystemName,
                          DWORD fileSystemNameSize);
#define GetDriveTypeA GetDriveType
#define GetDiskFreeSpaceA GetDiskFreeSpace
#define GetVolumeInformationA GetVolumeInformation
#define FS_CASE_IS_PRESERVED 0x00000002
#define FS_CASE_SENSITIVE 0x00000001
#define FS_UNICODE_STORED_ON_DISK 0x00000004

// ---- Time
#define TIME_ZONE_ID_UNKNOWN 0
void Sleep(DWORD milliseconds);
DWORD GetTickCount();
void GetSystemTimeAsFileTime(LPFILETIME fileTime);

// ---- Modules
HMODULE GetModuleHandle(LPCSTR moduleName);
DWORD GetModuleFileName(HMODULE module, LPSTR fileName, DWORD size);
HMODULE LoadLibrary(LPCSTR libFileName);
#define DONT_RESOLVE_DLL_REFERENCES 0x00000001
#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008
HMODULE LoadLibraryEx(LPCSTR libFileName, HANDLE file, DWORD flags);
// void (*)() converts to any function pointer type without a warning.
typedef void (*FARPROC)();
// By name, and by ordinal (MAKEINTRESOURCE(n)) for a library that lists its
// ordinals with TW_EXPORT_ORDINALS. A name not exported as given is also
// looked for in upper case, as 16-bit exports are named.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
struct TW_EXPORT_ORDINAL {
    WORD ordinal;
    const char* name;
};
// In a library's source: TW_EXPORT_ORDINALS({3, "TOOLHELPNOTIFYPROC"}, {5, "HOOK"})
#define TW_EXPORT_ORDINALS(...) \
    extern "C" const TW_EXPORT_ORDINAL tw_export_ordinals[] = {__VA_ARGS__, {0, nullptr}}
BOOL FreeLibrary(HMODULE module);
// A 16-bit library may define LibMain (run on its first load; FALSE fails the
// load) and WEP (run when its last user frees it), both extern "C".
typedef int (*LIBMAINPROC)(HINSTANCE instance, WORD dataSegment, WORD heapSize, LPSTR cmdLine);
typedef int (*WEPPROC)(int exitType);
#define WEP_SYSTEM_EXIT 1
#define WEP_FREE_DLL 0
#define GetModuleHandleA GetModuleHandle
#define GetModuleFileNameA GetModuleFileName
#define LoadLibraryA LoadLibrary
#define LoadLibraryExA LoadLibraryEx

// ---- Processes
typedef struct _STARTUPINFO {
    DWORD cb;
    LPSTR lpReserved, lpDesktop, lpTitle;
    DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute, dwFlags;
    WORD wShowWindow, cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput, hStdOutput, hStdError;
} STARTUPINFO, *LPSTARTUPINFO;
typedef STARTUPINFO STARTUPINFOA;
typedef struct _PROCESS_INFORMATION {
    HANDLE hProcess, hThread;
    DWORD dwProcessId, dwThreadId;
} PROCESS_INFORMATION, *LPPROCESS_INFORMATION;
#define STARTF_USESHOWWINDOW 0x00000001
#define NORMAL_PRIORITY_CLASS 0x00000020
#define CREATE_NEW_CONSOLE 0x00000010
#define DETACHED_PROCESS 0x00000008
#define STILL_ACTIVE 259L
#define INFINITE 0xFFFFFFFFUL
#define WAIT_OBJECT_0 0L
#define WAIT_ABANDONED 0x80L
#define WAIT_FAILED 0xFFFFFFFFUL

BOOL CreateProcess(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                   LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                   LPVOID environment, LPCSTR currentDirectory, LPSTARTUPINFO startupInfo,
                   LPPROCESS_INFORMATION processInformation);
#define CreateProcessA CreateProcess
UINT WinExec(LPCSTR cmdLine, UINT cmdShow);
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
BOOL TerminateProcess(HANDLE process, UINT exitCode);
[[noreturn]] void ExitProcess(UINT exitCode);
HANDLE GetCurrentProcess();
DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();
LPSTR GetCommandLine();
#define GetCommandLineA GetCommandLine
// Another process of the machine, by its id; access rights are not checked.
#define PROCESS_TERMINATE 0x0001
#define PROCESS_QUERY_INFORMATION 0x0400
#define PROCESS_ALL_ACCESS 0x001F0FFF
HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);
// The program file of a process (module NULL), as a path of the machine.
DWORD GetModuleFileNameEx(HANDLE process, HMODULE module, LPSTR fileName, DWORD size);
#define GetModuleFileNameExA GetModuleFileNameEx

typedef struct _OSVERSIONINFO {
    DWORD dwOSVersionInfoSize, dwMajorVersion, dwMinorVersion, dwBuildNumber, dwPlatformId;
    CHAR szCSDVersion[128];
} OSVERSIONINFO, *LPOSVERSIONINFO;
typedef OSVERSIONINFO OSVERSIONINFOA;
#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2
DWORD GetVersion();
BOOL GetVersionEx(LPOSVERSIONINFO info);
#define GetVersionExA GetVersionEx
DWORD GetEnvironmentVariable(LPCSTR name, LPSTR buffer, DWORD size);
#define GetEnvironmentVariableA GetEnvironmentVariable

// ---- Error modes
#define SEM_FAILCRITICALERRORS 0x0001
#define SEM_NOGPFAULTERRORBOX 0x0002
#define SEM_NOOPENFILEERRORBOX 0x8000
// The layer shows no system error boxes; the mode is only kept and given back.
UINT SetErrorMode(UINT mode);

// ---- Privileges (NT): asking for one is recorded in the machine's journal;
// Windows 95 has none of these calls.
typedef struct _LUID {
    DWORD LowPart;
    LONG HighPart;
} LUID, *PLUID;
typedef struct _LUID_AND_ATTRIBUTES {
    LUID Luid;
    DWORD Attributes;
} LUID_AND_ATTRIBUTES;
typedef struct _TOKEN_PRIVILEGES {
    DWORD PrivilegeCount;
    LUID_AND_ATTRIBUTES Privileges[1];
} TOKEN_PRIVILEGES, *PTOKEN_PRIVILEGES;
#define SE_PRIVILEGE_ENABLED 0x00000002L
#define TOKEN_ADJUST_PRIVILEGES 0x0020
#define TOKEN_QUERY 0x0008
#define SE_SHUTDOWN_NAME "SeShutdownPrivilege"
BOOL LookupPrivilegeValue(LPCSTR systemName, LPCSTR name, PLUID luid);
BOOL OpenProcessToken(HANDLE process, DWORD access, PHANDLE token);
BOOL AdjustTokenPrivileges(HANDLE token, BOOL disableAll, PTOKEN_PRIVILEGES newState, DWORD bufferLength,
                           PTOKEN_PRIVILEGES previousState, PDWORD returnLength);
#define LookupPrivilegeValueA LookupPrivilegeValue

// ---- Global and local memory
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LMEM_MODIFY 0x0080
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
LPVOID GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
SIZE_T GlobalSize(HGLOBAL mem);
HGLOBAL GlobalFree(HGLOBAL mem);
// The machine's memory as the 32-bit call reports it (figures capped below 2 GB).
typedef struct _MEMORYSTATUS {
    DWORD dwLength;
    DWORD dwMemoryLoad;
    DWORD dwTotalPhys;
    DWORD dwAvailPhys;
    DWORD dwTotalPageFile;
    DWORD dwAvailPageFile;
    DWORD dwTotalVirtual;
    DWORD dwAvailVirtual;
} MEMORYSTATUS, *LPMEMORYSTATUS;
void GlobalMemoryStatus(LPMEMORYSTATUS status);

// ---- Text in the machine's code page
#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001
#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
BOOL IsDBCSLeadByte(BYTE testChar);
LPSTR CharNext(LPCSTR current);
LPSTR CharPrev(LPCSTR start, LPCSTR current);
DWORD CharUpperBuff(LPSTR text, DWORD length);
BOOL IsCharAlpha(CHAR ch);
BOOL IsCharAlphaNumeric(CHAR ch);
BOOL IsCharUpper(CHAR ch);
BOOL IsCharLower(CHAR ch);
#define CharNextA CharNext
#define CharPrevA CharPrev
#define AnsiNext CharNext
#define AnsiPrev CharPrev

LPSTR lstrcpy(LPSTR dest, LPCSTR src);
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);
#define lstrcpyA lstrcpy
#define lstrcmpA lstrcmp
#define lstrcmpiA lstrcmpi

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteLength, LPWSTR wide,
                        int wideLength);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR multiByte,
                        int multiByteLength, LPCSTR defaultChar, LPBOOL usedDefaultChar);

int MulDiv(int number, int numerator, int denominator);
// Formats into buffer as Windows' wsprintf: %c %d %i %u %x %X %s %S %p with
// width, precision and the flags - 0 #, 'l' and 'h' size prefixes (a long is
// 32 bits); at most 1024 characters including the terminator.
int wsprintf(LPSTR buffer, LPCSTR format, ...);
int wvsprintf(LPSTR buffer, LPCSTR format, va_list args);
#define wsprintfA wsprintf
#define wvsprintfA wvsprintf
