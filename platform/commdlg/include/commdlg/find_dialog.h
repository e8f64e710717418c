// The modeless Find and Replace dialogs (FindText, ReplaceText). The dialog
// tells its owner what the user asked for by sending it the registered
// message FINDMSGSTRING with the caller's FINDREPLACE in lParam, after it has
// copied the texts into the caller's buffers and set Flags: FR_FINDNEXT,
// FR_REPLACE or FR_REPLACEALL with the direction and match options, or
// FR_DIALOGTERM as the dialog closes. The FINDREPLACE must outlive the dialog.
// The program's message loop passes the dialog's keys to IsDialogMessage.
#pragma once

#include <windef.h>

#include <commdlg/find_dialog_ids.h>

typedef UINT_PTR(CALLBACK* LPFRHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagFINDREPLACEA {
    DWORD lStructSize;
    HWND hwndOwner;       // receives FINDMSGSTRING
    HINSTANCE hInstance;  // the module of lpTemplateName, or the template itself with FR_ENABLETEMPLATEHANDLE
    DWORD Flags;
    LPSTR lpstrFindWhat;     // in: the initial text; out: the text to find
    LPSTR lpstrReplaceWith;  // the same for the replacement (ReplaceText only)
    WORD wFindWhatLen;       // the buffers' sizes in bytes, terminating NUL included
    WORD wReplaceWithLen;
    LPARAM lCustData;
    LPFRHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
} FINDREPLACEA, FINDREPLACE, *LPFINDREPLACEA, *LPFINDREPLACE;

#define FR_DOWN 0x00000001
#define FR_WHOLEWORD 0x00000002
#define FR_MATCHCASE 0x00000004
#define FR_FINDNEXT 0x00000008
#define FR_REPLACE 0x00000010
#define FR_REPLACEALL 0x00000020
#define FR_DIALOGTERM 0x00000040
#define FR_SHOWHELP 0x00000080
#define FR_ENABLEHOOK 0x00000100
#define FR_ENABLETEMPLATE 0x00000200
#define FR_NOUPDOWN 0x00000400
#define FR_NOMATCHCASE 0x00000800
#define FR_NOWHOLEWORD 0x00001000
#define FR_ENABLETEMPLATEHANDLE 0x00002000
#define FR_HIDEUPDOWN 0x00004000
#define FR_HIDEMATCHCASE 0x00008000
#define FR_HIDEWHOLEWORD 0x00010000

#define FINDMSGSTRING "commdlg_FindReplace"

// The dialog's window (shown, owned by hwndOwner), or NULL when the
// structure is unusable: a wrong size, no
// owner window, a missing buffer or a buffer length of 0, a hook or template
// asked for but not given or not found.
HWND WINAPI FindText(LPFINDREPLACE lpfr);
HWND WINAPI ReplaceText(LPFINDREPLACE lpfr);
#define FindTextA FindText
#define ReplaceTextA ReplaceText
