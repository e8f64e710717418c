// The outside pieces on the media and in the system that the 16-bit setup
// loads or starts by name, and the entries it calls in them.
#pragma once

#include <windows.h>

// In the source's Win32s\disk1: 0 when file sharing is off.
#define SHARE_TEST_LIBRARY "iniupd.DLL"
#define SHARE_TEST_ENTRY "ShareEnabled"
typedef int (*ShareEnabledProc)();

// Win32s' own information library, in the System directory once installed.
#define WIN32S_INFO_LIBRARY "W32SYS.DLL"
#define WIN32S_INFO_ENTRY "GETWIN32SINFO"
// Fills the 6-byte block: major and minor version bytes, the build number
// and a debug flag (16-bit, little-endian); 0 on success.
typedef int (*GetWin32sInfoProc)(LPBYTE lpInfo);
const int kWin32sInfoSize = 6;

// Video for Windows' library, whose file version tells which one is in place.
#define VIDEO_LIBRARY "msvideo.dll"

// The run-and-wait library in the source directory and its entry.
#define WAIT_LIBRARY "WAITLIB.DLL"
#define WAIT_ENTRY "SpawnAndWait"
typedef DWORD (*SpawnAndWaitProc)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

// The sub-systems' setup programs and where they are on the media.
#define VFW_SETUP_PROGRAM "setupvfw.exe"
#define VFW_SETUP_DIR "vfw11"
#define WIN32S_SETUP_PROGRAM "setup32s.exe"
#define WIN32S_SETUP_DIR "Win32s\\disk1"
