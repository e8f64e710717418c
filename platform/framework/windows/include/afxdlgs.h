// The framework's standard dialogs build on its window classes: the common
// dialogs' wrappers and property sheets, each in its own header.
#pragma once

#include <afxwin.h>

#if __has_include(<commdlg.h>)
#include <commdlg.h>
#endif
#if __has_include(<afxwin/file_dialog.h>)
#include <afxwin/file_dialog.h>
#endif
#if __has_include(<afxwin/font_dialog.h>)
#include <afxwin/font_dialog.h>
#endif
#if __has_include(<afxwin/color_dialog.h>)
#include <afxwin/color_dialog.h>
#endif
#if __has_include(<afxwin/find_dialog.h>)
#include <afxwin/find_dialog.h>
#endif
#if __has_include(<afxwin/print_dialog.h>)
#include <afxwin/print_dialog.h>
#endif
#if __has_include(<afxwin/property_sheet.h>)
#include <afxwin/property_sheet.h>
#endif
