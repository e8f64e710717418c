// The common dialogs: each family of dialogs publishes its own header.
#pragma once

#include <windef.h>

#include <commdlg/file_dialog.h>
#include <commdlg/font_dialog.h>
#include <commdlg/find_dialog.h>
#include <commdlg/print_dialog.h>
