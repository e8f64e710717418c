// The common dialogs: each family of dialogs publishes its own header.
#pragma once

#include <windef.h>

#if __has_include(<commdlg/file_dialog.h>)
#include <commdlg/file_dialog.h>
#endif
#if __has_include(<commdlg/font_dialog.h>)
#include <commdlg/font_dialog.h>
#endif
#if __has_include(<commdlg/color_dialog.h>)
#include <commdlg/color_dialog.h>
#endif
#if __has_include(<commdlg/find_dialog.h>)
#include <commdlg/find_dialog.h>
#endif
#if __has_include(<commdlg/print_dialog.h>)
#include <commdlg/print_dialog.h>
#endif
#if __has_include(<commdlg/dialog_error.h>)
#include <commdlg/dialog_error.h>
#endif
