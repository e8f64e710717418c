// The framework core: objects and run-time classes, strings, collections,
// time, files, archives, the exception family and the application's handles.
// The window classes (afxwin.h) build on this header. Like the framework's
// own, it brings the Windows API of the layers below it.
#pragma once

#include <windef.h>
#include <winbase.h>
#include <winresource.h>

#include <afx/object.h>
#include <afx/string.h>
#include <afx/exception.h>
#include <afx/time.h>
#include <afx/file.h>
#include <afx/stdiofile.h>
#include <afx/memfile.h>
#include <afx/archive.h>
#include <afx/app.h>
#include <afxcoll.h>
