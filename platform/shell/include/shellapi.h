// The shell's program and document starting.
#pragma once

#include <windef.h>

// ShellExecute's results of 32 or less are errors, as Windows 3.1 gives them;
// above 32 the started program's instance handle.
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

// A program (.EXE, .COM, .BAT, .PIF) is started with the parameters; a
// document is opened with the command its type's class has for the operation
// (null: "open"), which the layer records in the machine's journal instead of
// running.
HINSTANCE ShellExecute(HWND hwnd, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT showCmd);
#define ShellExecuteA ShellExecute

// Files dropped from the shell: a window that accepts them gets WM_DROPFILES
// with a handle to the list (a DROPFILES block in global memory, then the
// names, each ended by a NUL, and one more NUL).
#ifndef WM_DROPFILES
#define WM_DROPFILES 0x0233
#endif
DECLARE_HANDLE(HDROP);
typedef struct _DROPFILES {
    DWORD pFiles;  // offset of the first name from the block's start
    POINT pt;
    BOOL fNC;
    BOOL fWide;
} DROPFILES, *LPDROPFILES;
void DragAcceptFiles(HWND hwnd, BOOL accept);
// With index 0xFFFFFFFF the count of names; else the length of name index,
// copied into buffer (up to size - 1 characters) when one is given.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
void DragFinish(HDROP drop);

