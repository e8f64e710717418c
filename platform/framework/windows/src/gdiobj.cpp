#include <afxwin.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "thread_state.h"

using platform::afx::GetThreadState;

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

CGdiObject::~CGdiObject() { DeleteObject(); }

// A temporary of the class that matches the handle's kind, so that the typed
// FromHandle of each class gives a real object of that class.
static std::unique_ptr<CGdiObject> MakeTemporary(HGDIOBJ hObject)
{
    std::unique_ptr<CGdiObject> object;
    switch (::GetObjectType(hObject)) {
    case OBJ_PEN: object.reset(new CPen); break;
    case OBJ_BRUSH: object.reset(new CBrush); break;
    case OBJ_FONT: object.reset(new CFont); break;
    case OBJ_BITMAP: object.reset(new CBitmap); break;
    case OBJ_PAL: object.reset(new CPalette); break;
    case OBJ_REGION: object.reset(new CRgn); break;
    default: object.reset(new CGdiObject); break;
    }
    object->m_hObject = hObject;
    return object;
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return GetThreadState().gdiObjects.FromHandle(hObject, MakeTemporary);
}

void PASCAL CGdiObject::DeleteTempMap()
{
    GetThreadState().gdiObjects.DeleteTemporaries([](CGdiObject& object) { object.m_hObject = NULL; });
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (hObject == NULL) return FALSE;
    m_hObject = hObject;
    GetThreadState().gdiObjects.SetPermanent(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    if (hObject != NULL && GetThreadState().gdiObjects.LookupPermanent(hObject) == this)
        GetThreadState().gdiObjects.RemovePermanent(hObject);
    m_hObject = NULL;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == NULL) return FALSE;
    return ::DeleteObject(Detach());
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    if (!CreatePen(nPenStyle, nWidth, crColor)) AfxThrowResourceException();
}

CBrush::CBrush(COLORREF crColor)
{
    if (!CreateSolidBrush(crColor)) AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    if (!CreateHatchBrush(nIndex, crColor)) AfxThrowResourceException();
}

CBrush::CBrush(CBitmap* pBitmap)
{
    if (!CreatePatternBrush(pBitmap)) AfxThrowResourceException();
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->m_hObject)));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    return Attach(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                               nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT logFont{};
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfHeight = nPointSize;
    if (lpszFaceName != NULL) std::strncpy(logFont.lfFaceName, lpszFaceName, sizeof logFont.lfFaceName - 1);
    return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    HDC hDC = pDC != NULL ? pDC->m_hAttribDC : ::GetDC(NULL);
    // Tenths of a point to device pixels (720 of them an inch), then to the
    // context's logical units: a character height, so negative.
    POINT pt = {0, ::GetDeviceCaps(hDC, LOGPIXELSY) * lpLogFont->lfHeight / 720};
    ::DPtoLP(hDC, &pt, 1);
    POINT origin = {0, 0};
    ::DPtoLP(hDC, &origin, 1);
    if (pDC == NULL) ::ReleaseDC(NULL, hDC);
    LOGFONT logFont = *lpLogFont;
    logFont.lfHeight = -std::abs(pt.y - origin.y);
    return CreateFontIndirect(&logFont);
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    return Attach(::LoadBitmap(AfxFindResourceHandle(lpszResourceName, RT_BITMAP), lpszResourceName));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

int CPalette::GetEntryCount()
{
    WORD count = 0;
    GetObject(sizeof count, &count);
    return count;
}
