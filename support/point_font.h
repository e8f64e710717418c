// A font whose sizes are given in points.
#pragma once

#include <afxwin.h>

class CPointFont : public CFont {
public:
    // Height and width become -(points x logical pixels per inch / 72),
    // rounded, for pDC (a screen context when NULL); a width of 0 lets the
    // platform choose.
    BOOL Create(CDC* pDC, LPCTSTR lpszFaceName, int nPointHeight, BOOL bBold = FALSE, BOOL bItalic = FALSE,
                int nPointWidth = 0, int nEscapement = 0, int nOrientation = 0, BOOL bUnderline = FALSE,
                BOOL bStrikeOut = FALSE, BYTE nCharSet = ANSI_CHARSET, BYTE nOutPrecision = OUT_DEFAULT_PRECIS,
                BYTE nClipPrecision = CLIP_DEFAULT_PRECIS, BYTE nQuality = DEFAULT_QUALITY,
                BYTE nPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE);
};
