// The font dialog: a face, a style, a size in points and, with effects,
// strike-out, underline and a colour; the choice comes back as a LOGFONT.
#pragma once

#include <windef.h>
#include <wingdi.h>

typedef UINT_PTR(CALLBACK* LPCFHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagCHOOSEFONTA {
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;  // the printer whose fonts are listed (CF_PRINTERFONTS)
    LPLOGFONT lpLogFont;
    INT iPointSize;  // the chosen size in tenths of a point
    DWORD Flags;
    COLORREF rgbColors;
    LPARAM lCustData;
    LPCFHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
    HINSTANCE hInstance;
    LPSTR lpszStyle;
    WORD nFontType;
    WORD ___MISSING_ALIGNMENT__;
    INT nSizeMin;
    INT nSizeMax;
} CHOOSEFONT, *LPCHOOSEFONT;

#define CF_SCREENFONTS 0x00000001
#define CF_PRINTERFONTS 0x00000002
#define CF_BOTH (CF_SCREENFONTS | CF_PRINTERFONTS)
#define CF_SHOWHELP 0x00000004
#define CF_ENABLEHOOK 0x00000008
#define CF_INITTOLOGFONTSTRUCT 0x00000040
#define CF_USESTYLE 0x00000080
#define CF_EFFECTS 0x00000100
#define CF_LIMITSIZE 0x00002000
#define CF_FORCEFONTEXIST 0x00010000
#define CF_NOVECTORFONTS 0x00000800
#define CF_TTONLY 0x00040000
#define CF_NOSIMULATIONS 0x00001000

// The font types reported in nFontType.
#define BOLD_FONTTYPE 0x0100
#define ITALIC_FONTTYPE 0x0200
#define REGULAR_FONTTYPE 0x0400
#define SCREEN_FONTTYPE 0x2000
#define PRINTER_FONTTYPE 0x4000

// The controls of the dialog, as scripts name them.
#define IDC_FONT_FACE 1136
#define IDC_FONT_STYLE 1137
#define IDC_FONT_SIZE 1138
#define IDC_FONT_COLOR 1139
#define IDC_FONT_STRIKEOUT 1040
#define IDC_FONT_UNDERLINE 1041
#define IDC_FONT_SAMPLE 1092

// TRUE on OK with the choice in *lpLogFont, iPointSize and rgbColors.
BOOL WINAPI ChooseFont(LPCHOOSEFONT lpcf);
#define ChooseFontA ChooseFont
