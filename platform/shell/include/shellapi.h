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
