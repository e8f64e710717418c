// The frame's side of its control bars: their layout along the frame's edges,
// docking at the top or bottom, the View menu's bar commands, the key
// indicators, and the prompts of commands and menu items in the status bar.
#include <afxwin/control_bars.h>

#include <algorithm>

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end())
        m_listControlBars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar) { std::erase(m_listControlBars, pBar); }

CControlBar* CFrameWnd::GetControlBar(UINT nID) const
{
    for (CControlBar* bar : m_listControlBars)
        if (bar->m_hWnd != NULL && static_cast<UINT>(bar->GetDlgCtrlID()) == nID) return bar;
    return NULL;
}

CRect CFrameWnd::PlaceControlBars()
{
    CRect rest;
    GetClientRect(&rest);
    // Fixed bars sit nearest their edge (the status bar keeps the bottom),
    // docked ones inside them; within each kind the first made comes first.
    std::vector<CControlBar*> order;
    for (CControlBar* bar : m_listControlBars)
        if (bar->m_dwDockStyle == 0) order.push_back(bar);
    for (CControlBar* bar : m_listControlBars)
        if (bar->m_dwDockStyle != 0) order.push_back(bar);
    for (CControlBar* bar : order) {
        if (!bar->IsVisible()) continue;
        const DWORD style = bar->GetBarStyle();
        const bool top = (style & CBRS_ALIGN_TOP) != 0;
        const bool bottom = (style & CBRS_ALIGN_BOTTOM) != 0;
        if (!top && !bottom) continue;
        CSize size = bar->CalcFixedLayout(TRUE, TRUE);
        size.cx = rest.Width();
        size.cy = std::min<int>(size.cy, std::max<int>(0, rest.Height()));
        if (top) {
            bar->MoveWindow(rest.left, rest.top, size.cx, size.cy);
            rest.top += size.cy;
        } else {
            bar->MoveWindow(rest.left, rest.bottom - size.cy, size.cx, size.cy);
            rest.bottom -= size.cy;
        }
    }
    return rest;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    const CRect rest = PlaceControlBars();
    if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::MoveWindow(pane, rest.left, rest.top, rest.Width(), rest.Height(), TRUE);
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT)
{
    if (pBar == NULL) return;
    DWORD allowed = pBar->m_dwDockStyle & m_dwDockStyle;
    DWORD align = 0;
    if (nDockBarID == AFX_IDW_DOCKBAR_TOP) align = CBRS_ALIGN_TOP;
    else if (nDockBarID == AFX_IDW_DOCKBAR_BOTTOM) align = CBRS_ALIGN_BOTTOM;
    else if (allowed & CBRS_ALIGN_TOP) align = CBRS_ALIGN_TOP;
    else if (allowed & CBRS_ALIGN_BOTTOM) align = CBRS_ALIGN_BOTTOM;
    // Only the horizontal edges are laid out; any other dock is at the top.
    if (align == 0) align = CBRS_ALIGN_TOP;
    DWORD style = pBar->GetBarStyle() & ~static_cast<DWORD>(CBRS_ALIGN_ANY | CBRS_BORDER_ANY);
    style |= align | (align == CBRS_ALIGN_TOP ? CBRS_BORDER_BOTTOM : CBRS_BORDER_TOP);
    pBar->SetBarStyle(style);
    // A bar made in another window (an in-place frame's) moves into this one.
    if (pBar->m_hWnd != NULL && ::GetParent(pBar->m_hWnd) != m_hWnd) pBar->SetParent(this);
    pBar->SetDockSite(this);
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL)
{
    if (pBar == NULL || pBar->m_hWnd == NULL) return;
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    RecalcLayout();
}

void CFrameWnd::OnBarCheck(UINT nID)
{
    if (CControlBar* bar = GetControlBar(nID)) ShowControlBar(bar, !bar->IsVisible(), FALSE);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* bar = GetControlBar(pCmdUI->m_nID);
    if (bar == NULL) {
        // Without the bar the command goes on down the route (or is disabled).
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(bar->IsVisible() ? 1 : 0);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    int key = 0;
    switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS: key = VK_CAPITAL; break;
    case ID_INDICATOR_NUM: key = VK_NUMLOCK; break;
    case ID_INDICATOR_SCRL: key = VK_SCROLL; break;
    default: pCmdUI->ContinueRouting(); return;
    }
    // A toggled key shows its indicator.
    pCmdUI->Enable((::GetKeyState(key) & 1) != 0);
}

CWnd* CFrameWnd::GetMessageBar() const
{
    CControlBar* bar = GetControlBar(AFX_IDW_STATUS_BAR);
    return bar != NULL && bar->IsVisible() ? bar : NULL;
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    rMessage.Empty();
    CString text;
    if (!text.LoadString(nID)) return;
    // The status prompt ends where the tool tip text begins.
    const int newline = text.Find('\n');
    rMessage = newline >= 0 ? text.Left(newline) : text;
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, nID, 0); }

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const UINT last = m_nIDLastMessage;
    m_nIDLastMessage = static_cast<UINT>(wParam);
    CWnd* bar = GetMessageBar();
    if (bar == NULL) return last;
    CString text;
    if (lParam != 0) {
        text = reinterpret_cast<LPCTSTR>(lParam);
    } else if (wParam != 0) {
        GetMessageString(static_cast<UINT>(wParam), text);
    }
    bar->SetWindowText(text);
    return last;
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT flags = HIWORD(wParam);
    if (flags == 0xFFFF && lParam == 0) {
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;  // the menu closed
    } else if ((flags & (MF_POPUP | MF_SEPARATOR)) != 0 || id == 0) {
        m_nIDTracking = 0;  // a pop-up or a separator has no prompt
    } else {
        m_nIDTracking = id;
    }
    if (m_nIDTracking == 0) {
        SetMessageText(static_cast<LPCTSTR>(""));
    } else {
        SetMessageText(m_nIDTracking);
    }
    return 0;
}

LRESULT CFrameWnd::OnExitMenuLoop(WPARAM, LPARAM)
{
    m_nIDTracking = 0;
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    return Default();
}
