// CMainWnd: the full-screen window behind the wizard pages, a gradient from
// blue at the top to black at the bottom with the setup's title in its
// corner; it owns the palette the gradient is shown through on palette
// displays. Destroying it ends the setup's message loop.
#pragma once

#include <afxwin.h>

#include <vector>

// A growable logical palette: version 0x300, a count and 4-byte entries.
class CLogPalette {
public:
    CLogPalette();
    ~CLogPalette();
    CLogPalette(const CLogPalette&) = delete;
    CLogPalette& operator=(const CLogPalette&) = delete;

    // Keeps the existing entries; out of memory throws CMemoryException.
    void Resize(int nEntries);
    // The entries of the palette selected into pDC, with their count.
    void CopyCurrentPalette(CDC* pDC);
    void SetEntry(int nIndex, BYTE red, BYTE green, BYTE blue, BYTE flags);
    int GetCount() const { return m_pLog->palNumEntries; }
    const PALETTEENTRY& GetEntry(int nIndex) const { return m_pLog->palPalEntry[nIndex]; }
    LPLOGPALETTE GetLogPalette() const { return m_pLog; }

private:
    LPLOGPALETTE m_pLog;
};

// Fills entries n .. size-1 of pLog with the gradient from crFirst to crLast
// (n being the count the palette already holds); FALSE when the device has
// no free entries.
BOOL FillGradientEntries(CLogPalette& log, int nDeviceSize, COLORREF crFirst, COLORREF crLast);
void BuildGradientPalette(CDC* pDC, CPalette* pPalette, COLORREF crFirst, COLORREF crLast);
// One band per row of the client area, across the paint rectangle's columns.
void PaintGradient(CDC* pDC, const CRect& rcPaint, const CRect& rcClient, BOOL bPaletteRelative,
                   COLORREF crFirst, COLORREF crLast);
void DrawShadowText(CDC* pDC, const CRect& rect, LPCTSTR lpszText, LPCTSTR lpszFace, int nPoints, BOOL bBold,
                    BOOL bItalic, BOOL bShadow);

class CMainWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMainWnd)
public:
    CMainWnd() = default;

    BOOL CreateMainWindow();
    CPalette* GetPalette() const { return m_pPalette; }
    void RealizeAndRepaint();

protected:
    afx_msg void OnPaint();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
    afx_msg BOOL OnQueryNewPalette();
    DECLARE_MESSAGE_MAP()

private:
    CPalette* m_pPalette = NULL;
    BOOL m_bActive = FALSE;
};

// The gradient's ends: blue at the top, black at the bottom.
#define TW_GRADIENT_TOP RGB(0, 0, 255)
#define TW_GRADIENT_BOTTOM RGB(0, 0, 0)
