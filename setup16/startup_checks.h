// What the 16-bit splash page checks before it reads the install profile:
// file sharing, the Win32s in place and the Video for Windows in place.
#pragma once

#include <afxwin.h>

class CSetupApp16;

// The page that ends the road at once (the file-sharing or the old-Win32s
// warning), or 0 when the setup goes on; sets the application's three
// Win32s and Video for Windows flags on the way.
int RunStartupChecks(CSetupApp16* pApp);

// Each check alone.
int CheckFileSharing(const CString& strSourceDir);
int CheckWin32s(CSetupApp16* pApp);
void CheckVideoForWindows(CSetupApp16* pApp);

// The 16-bit build's fixed space figures; Win32s that is still to come
// takes room on the Windows directory's drive.
void SetSpaceFigures16(CSetupApp16* pApp);
