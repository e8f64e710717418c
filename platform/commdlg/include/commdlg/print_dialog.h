// The print dialogs: Print (the range and copies of a job) and Print Setup
// (the printer and the sheet's orientation), or the defaults without any
// dialog. The machine has one printer, which writes each job as a PDF file.
#pragma once

#include <windef.h>
#include <wingdi.h>
#include <winuser.h>

typedef UINT_PTR(CALLBACK* LPPRINTHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR(CALLBACK* LPSETUPHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagPDA {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;   // a DEVMODE, allocated by the dialog when NULL
    HGLOBAL hDevNames;  // a DEVNAMES, allocated by the dialog when NULL
    HDC hDC;            // with PD_RETURNDC or PD_RETURNIC
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
    HINSTANCE hInstance;
    LPARAM lCustData;
    LPPRINTHOOKPROC lpfnPrintHook;
    LPSETUPHOOKPROC lpfnSetupHook;
    LPCSTR lpPrintTemplateName;
    LPCSTR lpSetupTemplateName;
    HGLOBAL hPrintTemplate;
    HGLOBAL hSetupTemplate;
} PRINTDLGA, PRINTDLG, *LPPRINTDLGA, *LPPRINTDLG;

// Offsets in characters from the start of the structure to the driver,
// device and port names.
typedef struct tagDEVNAMES {
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;
} DEVNAMES, *LPDEVNAMES;

#define DN_DEFAULTPRN 0x0001

#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_NOWARNING 0x00000080
#define PD_RETURNDC 0x00000100
#define PD_RETURNIC 0x00000200
#define PD_RETURNDEFAULT 0x00000400
#define PD_SHOWHELP 0x00000800
#define PD_ENABLEPRINTHOOK 0x00001000
#define PD_ENABLESETUPHOOK 0x00002000
#define PD_ENABLEPRINTTEMPLATE 0x00004000
#define PD_ENABLESETUPTEMPLATE 0x00008000
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_USEDEVMODECOPIESANDCOLLATE 0x00040000
#define PD_DISABLEPRINTTOFILE 0x00080000
#define PD_HIDEPRINTTOFILE 0x00100000

// Control ids of the two dialogs (Windows' own numbers).
#define rad1 0x0420  // All / Portrait
#define rad2 0x0421  // Selection / Landscape
#define rad3 0x0422  // Pages
#define edt1 0x0480  // from page
#define edt2 0x0481  // to page
#define edt3 0x0482  // copies
#define stc1 0x0440  // the printer's name
#define psh1 0x0400  // Setup... in the Print dialog

// The one printer of a machine.
#define TW_PRINTER_NAME "PDF Printer"
#define TW_PRINTER_DRIVER "winspool"
#define TW_PRINTER_PORT "PDF:"

BOOL WINAPI PrintDlg(LPPRINTDLG lppd);
