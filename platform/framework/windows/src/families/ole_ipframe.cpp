// The in-place frame and its resize bar.
#include <afxole.h>

IMPLEMENT_DYNCREATE(COleIPFrameWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(COleResizeBar, CWnd)

COleIPFrameWnd::COleIPFrameWnd() = default;

COleIPFrameWnd::~COleIPFrameWnd()
{
    if (m_pDocument != NULL && m_pDocument->m_pInPlaceFrame == this) m_pDocument->m_pInPlaceFrame = NULL;
}

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd*, CFrameWnd*) { return TRUE; }

void COleIPFrameWnd::DestroyContainerBars()
{
    for (CWnd* bar : m_containerBars)
        if (bar != NULL && ::IsWindow(bar->m_hWnd)) bar->DestroyWindow();
    m_containerBars.clear();
    if (m_pContainerFrame != NULL && ::IsWindow(m_pContainerFrame->m_hWnd)) m_pContainerFrame->RecalcLayout();
}

BOOL COleIPFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The in-place accelerators come first while the object is active.
    if (m_hAccelTable != NULL && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
        ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg))
        return TRUE;
    return FALSE;
}

BOOL COleIPFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view, its document, then the frame and the application.
    if (m_pActiveView != NULL && m_pActiveView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL COleResizeBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    CRect rect(0, 0, 0, 0);
    return CWnd::Create(AfxRegisterWndClass(0), "", dwStyle, rect, pParentWnd, nID);
}
