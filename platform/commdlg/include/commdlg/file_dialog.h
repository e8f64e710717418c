// The Open and Save As dialogs (GetOpenFileName, GetSaveFileName) in the
// classic style: a file name edit, the file list, the directory list, the drive
// and file type boxes. A caller may give its own template (the same control
// ids, see file_dialog_ids.h, plus its own controls) and a hook procedure that
// sees the dialog's messages first. Moving through directories changes the
// process's current directory, as the classic dialog did.
#pragma once

#include <windef.h>

#include <commdlg/file_dialog_ids.h>

typedef UINT_PTR(CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagOFNA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;  // the module of lpTemplateName, or the template itself with OFN_ENABLETEMPLATEHANDLE
    LPCSTR lpstrFilter;   // pairs of NUL-terminated texts (description, patterns joined by ';'), then a NUL
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;  // from 1
    LPSTR lpstrFile;     // in: the initial name (may hold a directory); out: the full path
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;  // out: the name without its directory
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;     // out: where the name starts in lpstrFile
    WORD nFileExtension;  // out: where the extension starts (the terminating NUL without one)
    LPCSTR lpstrDefExt;   // added, after a dot, to a name that has no extension
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
} OPENFILENAMEA, OPENFILENAME, *LPOPENFILENAMEA, *LPOPENFILENAME;

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_ENABLETEMPLATEHANDLE 0x00000080
#define OFN_NOVALIDATE 0x00000100
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000
#define OFN_EXPLORER 0x00080000  // accepted and ignored: there is one style
#define OFN_LONGNAMES 0x00200000

// Registered messages the dialog sends to its hook. The selection notice:
// wParam the list's id (lst1, lst2), LOWORD(lParam) the selected index,
// HIWORD(lParam) a CD_LBSEL code. The file-name notice: lParam the
// OPENFILENAME with the chosen file filled in; a hook that answers non-zero
// keeps the dialog open. The help notice goes to the owner.
#define LBSELCHSTRING "commdlg_LBSelChangedNotify"
#define SHAREVISTRING "commdlg_ShareViolation"
#define FILEOKSTRING "commdlg_FileNameOK"
#define HELPMSGSTRING "commdlg_help"
#define CD_LBSELNOITEMS -1
#define CD_LBSELCHANGE 0
#define CD_LBSELSUB 1
#define CD_LBSELADD 2

// TRUE when the user chose a file (or a hook or the program ended the dialog
// with IDOK); FALSE on Cancel or failure.
BOOL WINAPI GetOpenFileName(LPOPENFILENAME ofn);
BOOL WINAPI GetSaveFileName(LPOPENFILENAME ofn);
#define GetOpenFileNameA GetOpenFileName
#define GetSaveFileNameA GetSaveFileName
