#include "point_font.h"

BOOL CPointFont::Create(CDC* pDC, LPCTSTR lpszFaceName, int nPointHeight, BOOL bBold, BOOL bItalic,
                        int nPointWidth, int nEscapement, int nOrientation, BOOL bUnderline, BOOL bStrikeOut,
                        BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                        BYTE nPitchAndFamily)
{
    HDC hdc = pDC != NULL ? pDC->m_hDC : ::CreateCompatibleDC(NULL);
    int height = -::MulDiv(nPointHeight, ::GetDeviceCaps(hdc, LOGPIXELSY), 72);
    int width = nPointWidth == 0 ? 0 : -::MulDiv(nPointWidth, ::GetDeviceCaps(hdc, LOGPIXELSX), 72);
    if (pDC == NULL)
        ::DeleteDC(hdc);
    return CreateFont(height, width, nEscapement, nOrientation, bBold ? FW_BOLD : FW_DONTCARE, BYTE(bItalic),
                      BYTE(bUnderline), BYTE(bStrikeOut), nCharSet, nOutPrecision, nClipPrecision, nQuality,
                      nPitchAndFamily, lpszFaceName);
}
