// The control ids of the Open and Save As dialogs. A program's own template
// for these dialogs uses the same ids for the controls the dialog manages;
// controls it adds have ids of their own. Plain defines, so that resource
// scripts can include this header.
#pragma once

#define stc1 0x0440     // the current directory
#define stc2 0x0441     // "List Files of Type:"
#define stc3 0x0442     // "File Name:"
#define stc4 0x0443     // "Drives:"
#define edt1 0x0480     // the file name
#define lst1 0x0460     // the files of the current directory
#define lst2 0x0461     // the directory list: the levels of the current directory, then its subdirectories
#define cmb1 0x0470     // the file types
#define cmb2 0x0471     // the drives
#define chx1 0x0410     // read only
#define pshHelp 0x040e  // Help

// The dialog's own template, in the common dialogs' module.
#define IDD_FILE_OPEN_SAVE 1536
