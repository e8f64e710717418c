// The reason the last common dialog of this thread failed.
#pragma once

#include <windef.h>

#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_NOTEMPLATE 0x0003
#define CDERR_NOHINSTANCE 0x0004
#define CDERR_FINDRESFAILURE 0x0006
#define CDERR_NOHOOK 0x000B

// 0 after a dialog that ended with OK or Cancel.
DWORD WINAPI CommDlgExtendedError();

namespace platform::commdlg {
// What every common dialog calls at its start (0) and when it fails.
void SetExtendedError(DWORD error);
}  // namespace platform::commdlg
