#include "ctl3d_loader.h"

#include <afxwin.h>

namespace {
// Lets a missing library fail quietly instead of with the system's box.
const UINT kNoOpenFileErrorBox = 0x8000;
typedef BOOL (*Ctl3dProc)(HINSTANCE);
}  // namespace

CCtl3dLoader::CCtl3dLoader(BOOL bAutoSubclass, LPCTSTR lpszLibrary) : m_lpszLibrary(lpszLibrary)
{
    Load(bAutoSubclass);
}

CCtl3dLoader::~CCtl3dLoader()
{
    if (m_hModule != NULL)
        ::FreeLibrary(m_hModule);
}

BOOL CCtl3dLoader::Load(BOOL bAutoSubclass)
{
    UINT oldMode = ::SetErrorMode(kNoOpenFileErrorBox);
    m_hModule = ::LoadLibrary(m_lpszLibrary);
    ::SetErrorMode(oldMode);
    if (m_hModule == NULL)
        return FALSE;
    auto registerProc = reinterpret_cast<Ctl3dProc>(GetProc("Ctl3dRegister"));
    if (registerProc == NULL || !registerProc(AfxGetInstanceHandle()))
        return TRUE;
    if (bAutoSubclass) {
        if (auto subclass = reinterpret_cast<Ctl3dProc>(GetProc("Ctl3dAutoSubclass")))
            subclass(AfxGetInstanceHandle());
    }
    return TRUE;
}

FARPROC CCtl3dLoader::GetProc(LPCTSTR lpszName) const
{
    return m_hModule != NULL ? ::GetProcAddress(m_hModule, lpszName) : NULL;
}
