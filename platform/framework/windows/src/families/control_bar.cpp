// The common part of the control bars: creation as a child of a frame that
// lists it for its layout, the idle update of the bar's items, borders, and
// the prompts a bar sends to its frame's status bar.
#include <afxwin/control_bars.h>

#include "tool_tip.h"

namespace {

// The tip timer ticks while the mouse is on a tool, to see it rest there,
// leave the bar, or outstay the tip.
constexpr UINT kTipTimer = 0xE00F;
constexpr UINT kTipTick = 100;
// Tips show below the pointer, clear of its arrow.
constexpr int kTipBelowPointer = 20;

}  // namespace

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    m_pToolTip.reset();
    // A bar that goes before its frame leaves the frame's list.
    if (m_pDockSite != NULL) m_pDockSite->RemoveControlBar(this);
}

void CControlBar::OnDestroy()
{
    CancelToolTip();
    if (m_pToolTip != NULL) m_pToolTip->Destroy();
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

BOOL CControlBar::PreTranslateMessage(MSG* pMsg)
{
    // Every mouse message inside the bar comes this way, also those of the
    // controls in it.
    if (m_dwStyle & CBRS_TOOLTIPS) FilterToolTipMessage(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

int CControlBar::OnToolHitTest(CPoint, CRect*) const { return -1; }

CString CControlBar::GetToolTipText(UINT nID) const
{
    CString full;
    if (nID == 0 || !full.LoadString(nID)) return CString();
    const int newline = full.Find('\n');
    if (newline < 0) return full;
    CString tip = full.Mid(newline + 1);
    const int next = tip.Find('\n');
    return next < 0 ? tip : tip.Left(next);
}

int CControlBar::ToolAt(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) return -1;
    HWND child = ::ChildWindowFromPoint(m_hWnd, point);
    if (child != NULL && child != m_hWnd && ::IsWindowVisible(child)) {
        const int id = ::GetDlgCtrlID(child);
        return id > 0 ? id : -1;
    }
    return OnToolHitTest(point, NULL);
}

void CControlBar::FilterToolTipMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_MOUSEMOVE:
        TrackToolTip(pMsg->pt);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Using the tool ends its tip until the mouse goes to another one.
        m_bTipDismissed = true;
        if (m_pToolTip != NULL) m_pToolTip->Hide();
        KillTimer(kTipTimer);
        break;
    default:
        break;
    }
}

void CControlBar::TrackToolTip(CPoint screen)
{
    CPoint point = screen;
    ScreenToClient(&point);
    const int tool = ToolAt(point);
    if (tool == m_nTipTool) return;
    const bool wasShown = m_pToolTip != NULL && m_pToolTip->IsShown();
    m_nTipTool = tool;
    m_bTipDismissed = false;
    m_dwTipSince = ::GetTickCount();
    if (tool < 0) {
        CancelToolTip();
        return;
    }
    // From one tool to the next, a tip that shows moves on at once.
    if (wasShown) ShowToolTip(screen);
    SetTimer(kTipTimer, kTipTick, NULL);
    TrackMouseLeave();
}

void CControlBar::TrackMouseLeave()
{
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&track);
}

LRESULT CControlBar::OnMouseLeave(WPARAM, LPARAM)
{
    // Onto one of the bar's own boxes is not away from the bar: the tip
    // timer still sees where the mouse goes from there.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    HWND under = ::WindowFromPoint(cursor);
    if (under != NULL && under != m_hWnd && ::IsChild(m_hWnd, under)) return 0;
    CancelToolTip();
    return 0;
}

void CControlBar::ShowToolTip(CPoint screen)
{
    const CString text = m_nTipTool > 0 ? GetToolTipText(static_cast<UINT>(m_nTipTool)) : CString();
    if (text.IsEmpty()) return;
    if (m_pToolTip == NULL) m_pToolTip = std::make_unique<platform::afx::ToolTipWindow>();
    m_pToolTip->Show(m_hWnd, std::string(static_cast<LPCTSTR>(text)), POINT{screen.x, screen.y + kTipBelowPointer});
    m_dwTipShownAt = ::GetTickCount();
}

void CControlBar::CancelToolTip()
{
    m_nTipTool = -1;
    if (m_hWnd != NULL) KillTimer(kTipTimer);
    if (m_pToolTip != NULL) m_pToolTip->Hide();
}

void CControlBar::OnTimer(UINT nIDEvent)
{
    if (nIDEvent != kTipTimer) {
        Default();
        return;
    }
    CPoint cursor;
    ::GetCursorPos(&cursor);
    HWND under = ::WindowFromPoint(cursor);
    if (under != m_hWnd && !::IsChild(m_hWnd, under)) {
        CancelToolTip();
        return;
    }
    TrackToolTip(cursor);
    if (m_nTipTool < 0 || m_bTipDismissed) return;
    const DWORD now = ::GetTickCount();
    const bool shown = m_pToolTip != NULL && m_pToolTip->IsShown();
    if (!shown && now - m_dwTipSince >= kToolTipDelay) {
        ShowToolTip(cursor);
    } else if (shown && now - m_dwTipShownAt >= kToolTipShowTime) {
        // The tip has had its time; nothing is left to wait for.
        m_pToolTip->Hide();
        m_bTipDismissed = true;
        KillTimer(kTipTimer);
    }
}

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
