// The common part of the control bars: creation as a child of a frame that
// lists it for its layout, the idle update of the bar's items, borders, and
// the prompts a bar sends to its frame's status bar.
#include <afxwin/control_bars.h>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CControlBar::~CControlBar()
{
    // A bar that goes before its frame leaves the frame's list.
    if (m_pDockSite != NULL) m_pDockSite->RemoveControlBar(this);
}

void CControlBar::OnDestroy()
{
    if (m_pDockSite != NULL) m_pDockSite->RemoveControlBar(this);
    m_pDockSite = NULL;
    Default();
}

BOOL CControlBar::CreateBar(LPCTSTR lpszText, DWORD dwStyle, CWnd* pParentWnd, UINT nID)
{
    m_dwStyle = dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_HIDE_INPLACE |
                           CBRS_SIZE_DYNAMIC | CBRS_SIZE_FIXED | CBRS_FLOAT_MULTI);
    // The bar's own style bits are the framework's, not the window manager's.
    const DWORD windowStyle = (dwStyle & 0xFFFF0000u & ~static_cast<DWORD>(CBRS_ALIGN_ANY)) | WS_CHILD;
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
                                      reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    CRect rect(0, 0, 0, 0);
    if (!CWnd::Create(cls, lpszText, windowStyle | WS_CLIPSIBLINGS, rect, pParentWnd, nID)) return FALSE;
    SetDockSite(dynamic_cast<CFrameWnd*>(pParentWnd));
    return TRUE;
}

void CControlBar::SetDockSite(CFrameWnd* pFrame)
{
    if (m_pDockSite == pFrame) return;
    if (m_pDockSite != NULL) m_pDockSite->RemoveControlBar(this);
    m_pDockSite = pFrame;
    if (m_pDockSite != NULL) m_pDockSite->AddControlBar(this);
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    if (m_dwStyle == dwStyle) return;
    m_dwStyle = dwStyle;
    if (m_hWnd != NULL) Invalidate();
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size(0, 0);
    if (bStretch) {
        if (CWnd* parent = GetParent()) {
            CRect client;
            parent->GetClientRect(&client);
            if (bHorz) size.cx = client.Width();
            else size.cy = client.Height();
        }
    }
    if (m_dwStyle & CBRS_BORDER_TOP) size.cy += 1;
    if (m_dwStyle & CBRS_BORDER_BOTTOM) size.cy += 1;
    return size;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    // A bar owned by another window (an in-place frame) works for that one.
    if (m_hWndOwner != NULL) {
        CWnd* owner = CWnd::FromHandle(m_hWndOwner);
        if (auto* frame = dynamic_cast<CFrameWnd*>(owner)) return frame;
        return owner->GetParentFrame();
    }
    return GetParentFrame();
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!IsVisible()) return 0;
    if (CFrameWnd* target = GetDockingFrame()) OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    return 0;
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    DrawBorders(pDC, rect);
    return TRUE;
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // An etched line: shadow above highlight.
    if (m_dwStyle & CBRS_BORDER_TOP) {
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, shadow);
        rect.top += 1;
    }
    if (m_dwStyle & CBRS_BORDER_BOTTOM) {
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, shadow);
        rect.bottom -= 1;
    }
    (void)light;
}

void CControlBar::ShowPrompt(UINT nID)
{
    CFrameWnd* frame = GetDockingFrame();
    if (frame == NULL) return;
    // The top-level frame holds the status bar.
    CFrameWnd* top = frame;
    while (top->GetStyle() & WS_CHILD) {
        CFrameWnd* up = top->GetParentFrame();
        if (up == NULL) break;
        top = up;
    }
    top->SendMessage(WM_SETMESSAGESTRING, nID != 0 ? nID : AFX_IDS_IDLEMESSAGE, 0);
}
