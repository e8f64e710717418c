// The control ids of the Find and Replace dialogs. A program's own template
// for these dialogs uses the same ids for the controls the dialog manages.
// Plain defines, so that resource scripts can include this header.
#pragma once

#include <commdlg/file_dialog_ids.h>  // edt1, chx1 and pshHelp are shared with the file dialog

#define edt2 0x0481     // "Replace with"
#define chx2 0x0411     // match case (chx1: match whole word only)
#define rad1 0x0420     // direction up
#define rad2 0x0421     // direction down
#define grp1 0x0430     // the direction group
#define psh1 0x0400     // Replace
#define psh2 0x0401     // Replace All
// IDOK is Find Next, IDCANCEL closes the dialog.

// The dialogs' own templates, in the common dialogs' module.
#define FINDDLGORD 1540
#define REPLACEDLGORD 1541
