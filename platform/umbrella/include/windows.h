// The Windows API as the system's code sees it: each layer's public header, for
// the layers that are built.
#pragma once

#include <windef.h>
#if __has_include(<winerror.h>)
#include <winerror.h>
#endif
#if __has_include(<winbase.h>)
#include <winbase.h>
#endif
#if __has_include(<wincrt.h>)
#include <wincrt.h>
#endif
#if __has_include(<winprofile.h>)
#include <winprofile.h>
#endif
#if __has_include(<winreg.h>)
#include <winreg.h>
#endif
#if __has_include(<winver.h>)
#include <winver.h>
#endif
#if __has_include(<winresource.h>)
#include <winresource.h>
#endif
#if __has_include(<wingdi.h>)
#include <wingdi.h>
#endif
#if __has_include(<winuser.h>)
#include <winuser.h>
#endif
#if __has_include(<shellapi.h>)
#include <shellapi.h>
#endif
#if __has_include(<objbase.h>)
#include <objbase.h>
#endif
#if __has_include(<shlobj.h>)
#include <shlobj.h>
#endif
#if __has_include(<commdlg.h>)
#include <commdlg.h>
#endif
#if __has_include(<ddeml.h>)
#include <ddeml.h>
#endif
#if __has_include(<ole2.h>)
#include <ole2.h>
#endif
#if __has_include(<toolhelp.h>)
#include <toolhelp.h>
#endif
#if __has_include(<dosint.h>)
#include <dosint.h>
#endif
