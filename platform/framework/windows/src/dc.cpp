#include <afxwin.h>

#include <memory>
#include <vector>

#include "thread_state.h"

using platform::afx::GetThreadState;

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CDC::~CDC()
{
    if (m_hDC != NULL) ::DeleteDC(Detach());
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    return GetThreadState().dcs.FromHandle(hDC, [](HDC h) {
        std::unique_ptr<CDC> temporary(new CDC);
        temporary->m_hDC = temporary->m_hAttribDC = h;
        return temporary;
    });
}

void PASCAL CDC::DeleteTempMap()
{
    GetThreadState().dcs.DeleteTemporaries([](CDC& dc) { dc.m_hDC = dc.m_hAttribDC = NULL; });
}

BOOL CDC::Attach(HDC hDC)
{
    if (hDC == NULL) return FALSE;
    m_hDC = m_hAttribDC = hDC;
    GetThreadState().dcs.SetPermanent(hDC, this);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    if (hDC != NULL && GetThreadState().dcs.LookupPermanent(hDC) == this) GetThreadState().dcs.RemovePermanent(hDC);
    m_hDC = m_hAttribDC = NULL;
    return hDC;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == NULL) return FALSE;
    return ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

int CDC::SaveDC()
{
    int saved = 0;
    if (m_hAttribDC != NULL) saved = ::SaveDC(m_hAttribDC);
    if (m_hDC != m_hAttribDC && ::SaveDC(m_hDC) != 0) saved = -1;  // the caller restores the latest
    return saved;
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    BOOL result = TRUE;
    if (m_hDC != m_hAttribDC) result = ::RestoreDC(m_hDC, nSavedDC);
    if (m_hAttribDC != NULL) result = ::RestoreDC(m_hAttribDC, nSavedDC) && result;
    return result;
}

// Selection goes to both contexts; the object given back is the output context's.
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    HGDIOBJ old = NULL;
    if (m_hDC != m_hAttribDC && m_hAttribDC != NULL) old = ::SelectObject(m_hAttribDC, hObject);
    if (m_hDC != NULL) old = ::SelectObject(m_hDC, hObject);
    return old;
}

CGdiObject* CDC::SelectStockObject(int nIndex) { return CGdiObject::FromHandle(SelectObject(::GetStockObject(nIndex))); }
CPen* CDC::SelectObject(CPen* pPen) { return CPen::FromHandle(static_cast<HPEN>(SelectObject(pPen->m_hObject))); }
CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(SelectObject(pBrush->m_hObject)));
}
CFont* CDC::SelectObject(CFont* pFont) { return CFont::FromHandle(static_cast<HFONT>(SelectObject(pFont->m_hObject))); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(SelectObject(pBitmap->m_hObject)));
}
int CDC::SelectObject(CRgn* pRgn)
{
    return static_cast<int>(reinterpret_cast<INT_PTR>(SelectObject(pRgn->m_hObject)));
}
CGdiObject* CDC::SelectObject(CGdiObject* pObject) { return CGdiObject::FromHandle(SelectObject(pObject->m_hObject)); }

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    return CPalette::FromHandle(
        ::SelectPalette(m_hDC, static_cast<HPALETTE>(pPalette ? pPalette->m_hObject : NULL), bForceBackground));
}

// Attribute setters: the output context's previous value is the answer.
template <class R, class... A>
static R SetBoth(HDC out, HDC attrib, R (*fn)(HDC, A...), A... args)
{
    R old{};
    if (out != attrib && attrib != NULL) old = fn(attrib, args...);
    if (out != NULL) old = fn(out, args...);
    return old;
}

COLORREF CDC::SetTextColor(COLORREF c) { return SetBoth(m_hDC, m_hAttribDC, &::SetTextColor, c); }
COLORREF CDC::SetBkColor(COLORREF c) { return SetBoth(m_hDC, m_hAttribDC, &::SetBkColor, c); }
int CDC::SetBkMode(int n) { return SetBoth(m_hDC, m_hAttribDC, &::SetBkMode, n); }
UINT CDC::SetTextAlign(UINT n) { return SetBoth(m_hDC, m_hAttribDC, &::SetTextAlign, n); }
int CDC::SetROP2(int n) { return SetBoth(m_hDC, m_hAttribDC, &::SetROP2, n); }
int CDC::SetStretchBltMode(int n) { return SetBoth(m_hDC, m_hAttribDC, &::SetStretchBltMode, n); }
int CDC::SetPolyFillMode(int n) { return SetBoth(m_hDC, m_hAttribDC, &::SetPolyFillMode, n); }
int CDC::SetTextCharacterExtra(int n) { return SetBoth(m_hDC, m_hAttribDC, &::SetTextCharacterExtra, n); }
int CDC::SetMapMode(int n) { return SetBoth(m_hDC, m_hAttribDC, &::SetMapMode, n); }

CPoint CDC::SetBrushOrg(int x, int y)
{
    CPoint old;
    ::SetBrushOrgEx(m_hDC, x, y, &old);
    return old;
}

// The origin and extent calls, each on both contexts with the old value back.
#define AFX_DC_POINT_CALL(fn, a, b) \
    CPoint old; \
    if (m_hDC != m_hAttribDC && m_hAttribDC != NULL) ::fn(m_hAttribDC, a, b, &old); \
    if (m_hDC != NULL) ::fn(m_hDC, a, b, &old); \
    return old
#define AFX_DC_SIZE_CALL(fn, ...) \
    CSize old; \
    if (m_hDC != m_hAttribDC && m_hAttribDC != NULL) ::fn(m_hAttribDC, __VA_ARGS__, &old); \
    if (m_hDC != NULL) ::fn(m_hDC, __VA_ARGS__, &old); \
    return old

CPoint CDC::SetWindowOrg(int x, int y) { AFX_DC_POINT_CALL(SetWindowOrgEx, x, y); }
CPoint CDC::OffsetWindowOrg(int cx, int cy) { AFX_DC_POINT_CALL(OffsetWindowOrgEx, cx, cy); }
CPoint CDC::SetViewportOrg(int x, int y) { AFX_DC_POINT_CALL(SetViewportOrgEx, x, y); }
CPoint CDC::OffsetViewportOrg(int cx, int cy) { AFX_DC_POINT_CALL(OffsetViewportOrgEx, cx, cy); }
CSize CDC::SetWindowExt(int cx, int cy) { AFX_DC_SIZE_CALL(SetWindowExtEx, cx, cy); }
CSize CDC::SetViewportExt(int cx, int cy) { AFX_DC_SIZE_CALL(SetViewportExtEx, cx, cy); }
CSize CDC::ScaleViewportExt(int xn, int xd, int yn, int yd) { AFX_DC_SIZE_CALL(ScaleViewportExtEx, xn, xd, yn, yd); }
CSize CDC::ScaleWindowExt(int xn, int xd, int yn, int yd) { AFX_DC_SIZE_CALL(ScaleWindowExtEx, xn, xd, yn, yd); }

CPoint CDC::GetWindowOrg() const
{
    CPoint point;
    ::GetWindowOrgEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::GetViewportOrg() const
{
    CPoint point;
    ::GetViewportOrgEx(m_hAttribDC, &point);
    return point;
}

CSize CDC::GetWindowExt() const
{
    CSize size;
    ::GetWindowExtEx(m_hAttribDC, &size);
    return size;
}

CSize CDC::GetViewportExt() const
{
    CSize size;
    ::GetViewportExtEx(m_hAttribDC, &size);
    return size;
}

// A size is the distance between two mapped points.
void CDC::LPtoDP(LPSIZE lpSize) const
{
    POINT points[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    ::LPtoDP(m_hAttribDC, points, 2);
    lpSize->cx = points[1].x - points[0].x;
    lpSize->cy = points[1].y - points[0].y;
}

void CDC::DPtoLP(LPSIZE lpSize) const
{
    POINT points[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    ::DPtoLP(m_hAttribDC, points, 2);
    lpSize->cx = points[1].x - points[0].x;
    lpSize->cy = points[1].y - points[0].y;
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    HRGN hRgn = static_cast<HRGN>(pRgn ? pRgn->m_hObject : NULL);
    int result = ERROR;
    if (m_hDC != m_hAttribDC && m_hAttribDC != NULL) result = ::SelectClipRgn(m_hAttribDC, hRgn);
    if (m_hDC != NULL) result = ::SelectClipRgn(m_hDC, hRgn);
    return result;
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    HRGN hRgn = static_cast<HRGN>(pRgn ? pRgn->m_hObject : NULL);
    int result = ERROR;
    if (m_hDC != m_hAttribDC && m_hAttribDC != NULL) result = ::ExtSelectClipRgn(m_hAttribDC, hRgn, nMode);
    if (m_hDC != NULL) result = ::ExtSelectClipRgn(m_hDC, hRgn, nMode);
    return result;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    int result = ERROR;
    if (m_hDC != m_hAttribDC && m_hAttribDC != NULL) result = ::IntersectClipRect(m_hAttribDC, x1, y1, x2, y2);
    if (m_hDC != NULL) result = ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
    return result;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    int result = ERROR;
    if (m_hDC != m_hAttribDC && m_hAttribDC != NULL) result = ::ExcludeClipRect(m_hAttribDC, x1, y1, x2, y2);
    if (m_hDC != NULL) result = ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
    return result;
}

int CDC::OffsetClipRgn(int x, int y)
{
    int result = ERROR;
    if (m_hDC != m_hAttribDC && m_hAttribDC != NULL) result = ::OffsetClipRgn(m_hAttribDC, x, y);
    if (m_hDC != NULL) result = ::OffsetClipRgn(m_hDC, x, y);
    return result;
}

CPoint CDC::GetCurrentPosition() const
{
    CPoint point;
    ::GetCurrentPositionEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::MoveTo(int x, int y)
{
    CPoint old;
    if (m_hDC != m_hAttribDC && m_hAttribDC != NULL) ::MoveToEx(m_hAttribDC, x, y, &old);
    if (m_hDC != NULL) ::MoveToEx(m_hDC, x, y, &old);
    return old;
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, NULL, 0, NULL);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    RECT rect = {x, y, x + cx, y + cy};
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

CSize CDC::TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions,
                         int nTabOrigin)
{
    LONG extent = ::TabbedTextOut(m_hDC, x, y, lpszString, nCount, nTabPositions, lpnTabStopPositions, nTabOrigin);
    return CSize(static_cast<int>(static_cast<SHORT>(LOWORD(extent))), static_cast<int>(static_cast<SHORT>(HIWORD(extent))));
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    CSize size;
    ::GetTextExtentPoint32(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const
{
    CSize size;
    ::GetTextExtentPoint32(m_hDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const
{
    DWORD extent = ::GetTabbedTextExtent(m_hAttribDC, lpszString, nCount, nTabPositions, lpnTabStopPositions);
    return CSize(static_cast<int>(LOWORD(extent)), static_cast<int>(HIWORD(extent)));
}

int CDC::GetTextFace(CString& rString) const
{
    char face[LF_FACESIZE] = {0};
    int n = ::GetTextFace(m_hAttribDC, LF_FACESIZE, face);
    rString = face;
    return n;
}

int CDC::StartDoc(LPCTSTR lpszDocName)
{
    DOCINFO info{};
    info.cbSize = sizeof info;
    info.lpszDocName = lpszDocName;
    return ::StartDoc(m_hDC, &info);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd)
{
    if (!Attach(::BeginPaint(m_hWnd, &m_ps))) AfxThrowResourceException();
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : NULL)
{
    if (!Attach(::GetDC(m_hWnd))) AfxThrowResourceException();
}

CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : NULL)
{
    if (!Attach(::GetWindowDC(m_hWnd))) AfxThrowResourceException();
}

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
