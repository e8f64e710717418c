// The calendar program's utility library: the language offset, the
// program's registry settings, path helpers and device-independent bitmaps
// in global memory.
#pragma once

#include <afx.h>
#include <wingdi.h>
#include <twutil/tab_sheet.h>

class TWLanguage {
public:
    // Offset of the user's language in the program's string table; the
    // stand-in has one language, so 0.
    static int GetCountryOffset();
};

// The program's settings under HKEY_CURRENT_USER\Software\Quenmark\Tidewick,
// one key per section.
class TWRegistry {
public:
    static CString GetSectionGeneral();  // "General"
    static CString Read(LPCSTR section, LPCSTR value, LPCSTR defaultValue);
    static CString ReadSectionGeneral(LPCSTR value, LPCSTR defaultValue) {
        return Read(GetSectionGeneral(), value, defaultValue);
    }
    static BOOL Write(LPCSTR section, LPCSTR value, LPCSTR data);
};

class TWPath {
public:
    // The drive and directory of a path, with the trailing backslash
    // ("C:\APP\" of "C:\APP\CAL.EXE"); "" when it has neither.
    static CString GetDirectoryWithDrive(LPCSTR path);
    // directory (a backslash added when missing), name, and the extension
    // when not empty (with a dot added when it has none).
    static CString MakePath(LPCSTR directory, LPCSTR name, LPCSTR extension);
};

// A packed DIB (header, colours, bits) from a BMP file, in global memory;
// NULL when the file cannot be read or is no bitmap.
HGLOBAL LoadDIB(LPCSTR file);
void DestroyDIB(HGLOBAL dib);
int DIBWidth(HGLOBAL dib);
int DIBHeight(HGLOBAL dib);
// The DIB's colours as a palette (NULL for DIBs without a colour table).
HPALETTE CreateDIBPalette(HGLOBAL dib);
// A bitmap of the DIB; the palette, when given, is the one it is shown with.
HBITMAP DIBToBitmap(HGLOBAL dib, HPALETTE palette);
