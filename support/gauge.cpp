#include "gauge.h"

#include <cstdint>

void DrawPercentBar(CDC* pDC, const CRect& rect, COLORREF crA, COLORREF crB, DWORD dwMin, DWORD dwMax,
                    DWORD dwPos)
{
    if (dwMax == dwMin)
        return;
    // In 32 bits (pos - min) * 100 overflows beyond 42,949,672: a 50 MB
    // install would show a wrong percentage.
    std::uint64_t done = std::uint64_t(DWORD(dwPos - dwMin)) * 100u;
    std::int64_t percent = std::int64_t(done / DWORD(dwMax - dwMin));
    if (percent <= 0)
        percent = 0;
    CString text;
    text.Format("%d%%", int(percent));

    int width = rect.Width();
    int height = rect.Height();
    CSize extent = pDC->GetTextExtent(text);
    UINT oldAlign = pDC->SetTextAlign(TA_CENTER | TA_TOP);
    int x = rect.left + width / 2;
    int y = rect.top + (height - extent.cy) / 2;

    CRect filled = rect;
    filled.right = rect.left + int(std::int64_t(width) * percent / 100);
    COLORREF oldText = pDC->SetTextColor(crA);
    COLORREF oldBk = pDC->SetBkColor(crB);
    pDC->ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, filled, text, text.GetLength(), NULL);

    CRect rest = rect;
    rest.left = filled.right;
    pDC->SetTextColor(crB);
    pDC->SetBkColor(crA);
    pDC->ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, rest, text, text.GetLength(), NULL);

    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBk);
    pDC->SetTextAlign(oldAlign);
}

BEGIN_MESSAGE_MAP(CGauge, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CGauge::CGauge(DWORD dwMin, DWORD dwMax, DWORD dwPos) : m_dwMin(dwMin), m_dwMax(dwMax), m_dwPos(dwPos) {}

BOOL CGauge::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    CRect place = rect;
    if (pParentWnd != NULL) {
        if (CWnd* pHolder = pParentWnd->GetDlgItem(int(nID))) {
            pHolder->GetClientRect(&place);
            pHolder->ClientToScreen(&place);
            pParentWnd->ScreenToClient(&place);
            pHolder->DestroyWindow();
        }
    }
    return CWnd::Create(NULL, "Gauge", dwStyle, place, pParentWnd, nID);
}

void CGauge::SetPos(DWORD dwPos, BOOL bNow)
{
    if (dwPos < m_dwMin)
        dwPos = m_dwMin;
    if (dwPos > m_dwMax)
        dwPos = m_dwMax;
    m_dwPos = dwPos;
    if (m_hWnd == NULL)
        return;
    Invalidate(FALSE);
    if (bNow)
        UpdateWindow();
}

void CGauge::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The text font of the dialog the gauge sits in.
    CFont* pOld = NULL;
    if (CWnd* pParent = GetParent(); pParent != NULL && pParent->GetFont() != NULL)
        pOld = dc.SelectObject(pParent->GetFont());
    DrawPercentBar(&dc, client, ::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_HIGHLIGHT), m_dwMin, m_dwMax,
                   m_dwPos);
    if (pOld != NULL)
        dc.SelectObject(pOld);
}
