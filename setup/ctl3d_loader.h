// The 3-D controls library, loaded when the system has no 3-D look of its
// own; the setup runs with plain controls when it is missing.
#pragma once

#include <windows.h>

class CCtl3dLoader {
public:
    // The library of that name: ctl3d32.dll for a 32-bit program.
    CCtl3dLoader(BOOL bAutoSubclass, LPCTSTR lpszLibrary);
    ~CCtl3dLoader();
    CCtl3dLoader(const CCtl3dLoader&) = delete;
    CCtl3dLoader& operator=(const CCtl3dLoader&) = delete;

    BOOL Load(BOOL bAutoSubclass);
    FARPROC GetProc(LPCTSTR lpszName) const;
    HMODULE GetModule() const { return m_hModule; }

private:
    LPCTSTR m_lpszLibrary;
    HMODULE m_hModule = NULL;
};
