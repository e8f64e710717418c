#include "inplace_frame.h"

#include "edit_colors.h"

IMPLEMENT_DYNCREATE(CInPlaceFrame, COleIPFrameWnd)

BEGIN_MESSAGE_MAP(CInPlaceFrame, COleIPFrameWnd)
    ON_WM_CREATE()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CInPlaceFrame::~CInPlaceFrame() = default;

int CInPlaceFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (COleIPFrameWnd::OnCreate(lpcs) == -1) return -1;
    if (!m_wndResizeBar.Create(this)) return -1;
    return 0;
}

BOOL CInPlaceFrame::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc)
{
    return COleIPFrameWnd::OnCreateControlBars(pWndFrame, pWndDoc);
}

HBRUSH CInPlaceFrame::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_EDIT) return COleIPFrameWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    if (GetActiveView() == NULL) return NULL;
    return ColorNoteEdit(pDC, m_brush, m_crBrush);
}
