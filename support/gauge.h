// CGauge: the percentage bar that long work shows, taking the place of a
// placeholder control of its dialog; and DrawPercentBar, which paints it.
#pragma once

#include <afxwin.h>

// The bar for position within minimum..maximum: the filled part in colour b
// with the text in a, the rest the other way round; nothing when the range
// is empty. The percentage is computed in 64 bits, so byte counts of any
// size give the right figure.
void DrawPercentBar(CDC* pDC, const CRect& rect, COLORREF crA, COLORREF crB, DWORD dwMin, DWORD dwMax,
                    DWORD dwPos);

class CGauge : public CWnd {
public:
    CGauge(DWORD dwMin, DWORD dwMax, DWORD dwPos);

    // With a parent that has a control nID, the gauge takes that control's
    // place (the control is destroyed) and its id.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetPos(DWORD dwPos, BOOL bNow);
    // A new range; the position is kept within it at the next SetPos.
    void SetRange(DWORD dwMin, DWORD dwMax)
    {
        m_dwMin = dwMin;
        m_dwMax = dwMax;
    }
    void OffsetPos(DWORD dwAmount, BOOL bNow) { SetPos(m_dwPos + dwAmount, bNow); }
    DWORD GetPos() const { return m_dwPos; }

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    DWORD m_dwMin;
    DWORD m_dwMax;
    DWORD m_dwPos;
};
