// The framework's window classes: command targets and message maps, windows,
// dialogs and data exchange, controls, frames, device contexts and GDI
// objects, the application and its message loop.
#pragma once

#include <afxwin/platform_headers.h>

#include <afxwin/geometry.h>
#include <afxwin/msgmap.h>
#include <afxwin/gdiobj.h>
#include <afxwin/dc.h>
#include <afxwin/wnd.h>
#include <afxwin/controls.h>
#include <afxwin/dialog.h>
#include <afxwin/frame.h>
#include <afxwin/app.h>
#include <afxwin/docview.h>
#include <afxwin/doc_template.h>
#include <afxwin/mdi.h>
#include <afxwin/recent_file_list.h>
