// The shell's document start. The layer records what a program asked to
// open in the machine's journal instead of starting a viewer.
#pragma once

#include <windef.h>

HINSTANCE WINAPI ShellExecute(HWND hwnd, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                              INT showCmd);
#define ShellExecuteA ShellExecute
