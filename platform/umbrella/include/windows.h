// The Windows API as the system's code sees it: every layer's public header.
#pragma once

#include <windef.h>
#include <winerror.h>
#include <winbase.h>
#include <wincrt.h>
#include <winprofile.h>
#include <winreg.h>
#include <winver.h>
#include <winresource.h>
#include <wingdi.h>
#include <winuser.h>
#include <shellapi.h>
#include <objbase.h>
#include <shlobj.h>
#include <commdlg.h>
#include <ddeml.h>
#include <ole2.h>
#include <toolhelp.h>
#include <dosint.h>
