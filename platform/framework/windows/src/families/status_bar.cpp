// The status bar: the stretching message pane (its text is the bar's window
// text, so that prompts reach it with SetWindowText) and indicator panes whose
// strings show while their command handlers enable them.
#include <afxwin/control_bars.h>

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_PAINT()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
END_MESSAGE_MAP()

namespace {
// Room around a pane's text, and between panes.
constexpr int kPaneMargin = 4;
constexpr int kPaneGap = 2;

class CStatusCmdUI : public CCmdUI {
public:
    CStatusBar* bar = NULL;
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
        bar->SetPaneStyle(static_cast<int>(m_nIndex), bOn ? (style & ~static_cast<UINT>(SBPS_DISABLED))
                                                         : (style | SBPS_DISABLED));
    }
    void SetCheck(int nCheck) override
    {
        const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
        bar->SetPaneStyle(static_cast<int>(m_nIndex), nCheck ? (style | SBPS_POPOUT)
                                                             : (style & ~static_cast<UINT>(SBPS_POPOUT)));
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCTSTR lpszText) override { bar->SetPaneText(static_cast<int>(m_nIndex), lpszText); }
};
}  // namespace

CStatusBar::CStatusBar()
{
    m_cxLeftBorder = 2;
    m_cxRightBorder = 2;
    m_cyTopBorder = 2;
    m_cyBottomBorder = 1;
}

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!CreateBar(NULL, dwStyle, pParentWnd, nID)) return FALSE;
    ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(BarFont()), FALSE);
    return TRUE;
}

HFONT CStatusBar::BarFont() const { return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); }

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    m_panes.clear();
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, BarFont());
    BOOL ok = TRUE;
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane;
        pane.id = lpIDArray[i];
        if (pane.id == ID_SEPARATOR) {
            pane.style = SBPS_STRETCH | SBPS_NOBORDERS;
        } else {
            // An indicator is as wide as its text, which it shows when enabled.
            if (!pane.text.LoadString(pane.id)) ok = FALSE;
            SIZE extent{};
            ::GetTextExtentPoint32(dc, pane.text, pane.text.GetLength(), &extent);
            pane.width = extent.cx;
        }
        m_panes.push_back(pane);
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    if (m_hWnd != NULL) Invalidate();
    return ok;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == nIDFind) return static_cast<int>(i);
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].id : 0;
}

void CStatusBar::Layout(std::vector<CRect>& rects) const
{
    rects.clear();
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    const int top = client.top + m_cyTopBorder + ((m_dwStyle & CBRS_BORDER_TOP) ? 1 : 0);
    const int bottom = client.bottom - m_cyBottomBorder;
    int fixed = 0, stretching = 0;
    for (const Pane& pane : m_panes) {
        if (pane.style & SBPS_STRETCH) ++stretching;
        else fixed += pane.width + 2 * kPaneMargin;
        fixed += kPaneGap;
    }
    const int room = std::max(0, client.Width() - m_cxLeftBorder - m_cxRightBorder - fixed);
    int x = client.left + m_cxLeftBorder;
    for (const Pane& pane : m_panes) {
        int width = (pane.style & SBPS_STRETCH) ? room / std::max(1, stretching) : pane.width + 2 * kPaneMargin;
        rects.emplace_back(x, top, x + width, bottom);
        x += width + kPaneGap;
    }
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    std::vector<CRect> rects;
    Layout(rects);
    *lpRect = nIndex >= 0 && nIndex < static_cast<int>(rects.size()) ? rects[static_cast<size_t>(nIndex)]
                                                                      : CRect(0, 0, 0, 0);
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }

CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].text : CString();
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    const CString text = lpszNewText != NULL ? lpszNewText : "";
    if (pane.text == text) return TRUE;
    pane.text = text;
    if (bUpdate && m_hWnd != NULL) {
        CRect rect;
        GetItemRect(nIndex, &rect);
        InvalidateRect(&rect, TRUE);
    }
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    nID = GetItemID(nIndex);
    nStyle = GetPaneStyle(nIndex);
    cxWidth = nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].width : 0;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount()) return;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.id = nID;
    pane.style = nStyle;
    pane.width = cxWidth;
    if (m_hWnd != NULL) Invalidate();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].style : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount()) return;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    if (pane.style == nStyle) return;
    pane.style = nStyle;
    if (m_hWnd != NULL) {
        CRect rect;
        GetItemRect(nIndex, &rect);
        InvalidateRect(&rect, TRUE);
    }
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, BarFont());
    TEXTMETRIC tm{};
    ::GetTextMetrics(dc, &tm);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    size.cy += tm.tmHeight + 4 + m_cyTopBorder + m_cyBottomBorder;
    return size;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CStatusCmdUI state;
    state.bar = this;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        const UINT id = m_panes[static_cast<size_t>(i)].id;
        if (id == ID_SEPARATOR) continue;  // the message pane is the frame's to fill
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = id;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

void CStatusBar::OnPaint()
{
    CPaintDC dc(this);
    std::vector<CRect> rects;
    Layout(rects);
    HGDIOBJ old = dc.SelectObject(BarFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    for (size_t i = 0; i < m_panes.size(); ++i) {
        const Pane& pane = m_panes[i];
        CRect rect = rects[i];
        if (!(pane.style & SBPS_NOBORDERS)) {
            const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
            if (pane.style & SBPS_POPOUT) dc.Draw3dRect(&rect, light, shadow);
            else dc.Draw3dRect(&rect, shadow, light);
        }
        if (pane.style & SBPS_DISABLED) continue;
        CRect text = rect;
        text.DeflateRect(kPaneMargin, 1);
        ::DrawText(dc, pane.text, pane.text.GetLength(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    dc.SelectObject(old);
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    const int pane = CommandToIndex(ID_SEPARATOR);
    if (pane < 0) return FALSE;
    return SetPaneText(pane, reinterpret_cast<LPCTSTR>(lParam));
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    const CString text = GetPaneText(CommandToIndex(ID_SEPARATOR));
    char* out = reinterpret_cast<char*>(lParam);
    if (out == NULL || wParam == 0) return 0;
    const size_t n = std::min<size_t>(wParam - 1, static_cast<size_t>(text.GetLength()));
    std::memcpy(out, static_cast<LPCTSTR>(text), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    return GetPaneText(CommandToIndex(ID_SEPARATOR)).GetLength();
}
