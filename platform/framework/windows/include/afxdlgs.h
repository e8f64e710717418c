// The framework's standard dialogs build on its window classes: the common
// dialogs' wrappers and property sheets, each in its own header.
#pragma once

#include <afxwin.h>

#include <commdlg.h>
#include <afxwin/file_dialog.h>
#include <afxwin/font_dialog.h>
#include <afxwin/find_dialog.h>
#include <afxwin/print_dialog.h>
#include <afxwin/property_sheet.h>
