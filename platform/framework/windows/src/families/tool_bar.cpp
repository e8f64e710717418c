// The tool bar: a row of buttons whose images come from one bitmap strip,
// each sending its command to the bar's owner; the command handlers decide,
// at idle time, which buttons are enabled and checked. Moving the mouse over a
// button shows its prompt in the frame's status bar.
#include <afxwin/control_bars.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

namespace {
// A separator without a width of its own.
constexpr int kSeparatorWidth = 8;

// The state of a button as the command handlers set it.
class CToolCmdUI : public CCmdUI {
public:
    UINT style = 0;
    void Enable(BOOL bOn) override
    {
        style = bOn ? (style & ~static_cast<UINT>(TBBS_DISABLED)) : (style | TBBS_DISABLED);
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override
    {
        style &= ~static_cast<UINT>(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1) style |= TBBS_CHECKED;
        if (nCheck == 2) style |= TBBS_INDETERMINATE;
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCTSTR) override {}
};

UINT ReadU16(const BYTE* p) { return static_cast<UINT>(p[0] | (p[1] << 8)); }
UINT ReadU32(const BYTE* p) { return ReadU16(p) | (ReadU16(p + 2) << 16); }
}  // namespace

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateBar(NULL, dwStyle, pParentWnd, nID); }

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    HINSTANCE module = AfxFindResourceHandle(lpszResourceName, RT_TOOLBAR);
    HRSRC info = ::FindResource(module, lpszResourceName, RT_TOOLBAR);
    if (info == NULL) return FALSE;
    HGLOBAL handle = ::LoadResource(module, info);
    const auto* data = static_cast<const BYTE*>(handle != NULL ? ::LockResource(handle) : NULL);
    const DWORD size = ::SizeofResource(module, info);
    if (data == NULL || size < 8) return FALSE;

    // Two forms: 16-bit fields after a version word of 1, or the resource
    // compiler's 32-bit width, height and count. The length tells them apart.
    UINT width = 0, height = 0;
    std::vector<UINT> ids;
    const UINT count16 = ReadU16(data + 6);
    if (ReadU16(data) == 1 && size == 8 + 2 * count16) {
        width = ReadU16(data + 2);
        height = ReadU16(data + 4);
        for (UINT i = 0; i < count16; ++i) ids.push_back(ReadU16(data + 8 + 2 * i));
    } else if (size >= 12 && size == 12 + 4 * static_cast<DWORD>(ReadU32(data + 8))) {
        width = ReadU32(data);
        height = ReadU32(data + 4);
        const UINT count = ReadU32(data + 8);
        for (UINT i = 0; i < count; ++i) ids.push_back(ReadU32(data + 12 + 4 * i));
    } else {
        return FALSE;
    }
    if (width == 0 || height == 0 || width > 256 || height > 256) return FALSE;
    // A button is its image with room for its edges.
    SetSizes(CSize(static_cast<int>(width) + 7, static_cast<int>(height) + 7),
             CSize(static_cast<int>(width), static_cast<int>(height)));
    if (!LoadBitmap(lpszResourceName)) return FALSE;
    return SetButtons(ids.data(), static_cast<int>(ids.size()));
}

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName)
{
    m_bitmap.DeleteObject();
    if (!m_bitmap.LoadBitmap(lpszResourceName)) return FALSE;
    if (m_hWnd != NULL) Invalidate();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    m_buttons.clear();
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        Button button;
        if (lpIDArray == NULL || lpIDArray[i] == ID_SEPARATOR) {
            button.style = TBBS_SEPARATOR;
            button.image = kSeparatorWidth;
        } else {
            button.id = lpIDArray[i];
            button.image = image++;
        }
        m_buttons.push_back(button);
    }
    if (m_hWnd != NULL) Invalidate();
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd != NULL) Invalidate();
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].id == nIDFind) return static_cast<int>(i);
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].id : 0;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    int x = m_cxLeftBorder;
    const int y = m_cyTopBorder + ((m_dwStyle & CBRS_BORDER_TOP) ? 1 : 0);
    *lpRect = CRect(0, 0, 0, 0);
    for (int i = 0; i < GetCount(); ++i) {
        const Button& b = m_buttons[static_cast<size_t>(i)];
        const int width = (b.style & TBBS_SEPARATOR) ? b.image : m_sizeButton.cx;
        if (i == nIndex) {
            *lpRect = CRect(x, y, x + width, y + m_sizeButton.cy);
            return;
        }
        x += width;
    }
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].style : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount()) return;
    Button& b = m_buttons[static_cast<size_t>(nIndex)];
    if (b.style == nStyle) return;
    b.style = nStyle;
    InvalidateButton(nIndex);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    nID = GetItemID(nIndex);
    nStyle = GetButtonStyle(nIndex);
    iImage = nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].image : 0;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    if (nIndex < 0 || nIndex >= GetCount()) return;
    Button& b = m_buttons[static_cast<size_t>(nIndex)];
    b.id = nID;
    b.style = nStyle;
    b.image = iImage;
    if (m_hWnd != NULL) Invalidate();
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    const int height = m_cyHeight > 0 ? m_cyHeight : m_sizeButton.cy + m_cyTopBorder + m_cyBottomBorder;
    size.cy += height;
    if (!bStretch) {
        CRect last;
        GetItemRect(GetCount() - 1, &last);
        size.cx = last.right + m_cxRightBorder;
    }
    return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        const Button& b = m_buttons[static_cast<size_t>(i)];
        if (b.style & TBBS_SEPARATOR) continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = b.id;
        state.style = b.style & ~static_cast<UINT>(TBBS_PRESSED);
        state.DoUpdate(pTarget, bDisableIfNoHndler);
        SetButtonStyle(i, state.style | (b.style & TBBS_PRESSED));
    }
}

int CToolBar::HitTest(CPoint point) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_buttons[static_cast<size_t>(i)].style & TBBS_SEPARATOR) continue;
        CRect rect;
        GetItemRect(i, &rect);
        if (rect.PtInRect(point)) return i;
    }
    return -1;
}

void CToolBar::InvalidateButton(int nIndex)
{
    if (m_hWnd == NULL) return;
    CRect rect;
    GetItemRect(nIndex, &rect);
    InvalidateRect(&rect, TRUE);
}

void CToolBar::OnPaint()
{
    CPaintDC dc(this);
    for (int i = 0; i < GetCount(); ++i) DrawButton(&dc, i);
}

void CToolBar::DrawButton(CDC* pDC, int nIndex)
{
    const Button& b = m_buttons[static_cast<size_t>(nIndex)];
    CRect rect;
    GetItemRect(nIndex, &rect);
    if (b.style & TBBS_SEPARATOR) return;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const bool down = (b.style & (TBBS_PRESSED | TBBS_CHECKED)) != 0;
    const bool disabled = (b.style & TBBS_DISABLED) != 0;
    pDC->FillSolidRect(&rect, face);
    pDC->Draw3dRect(&rect, down ? shadow : light, down ? light : ::GetSysColor(COLOR_3DDKSHADOW));
    if (!down) {
        CRect inner = rect;
        inner.DeflateRect(1, 1);
        pDC->Draw3dRect(&inner, face, shadow);
    }
    if (m_bitmap.GetSafeHandle() == NULL) return;

    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap* old = memory.SelectObject(&m_bitmap);
    const int x = rect.left + (rect.Width() - m_sizeImage.cx) / 2 + (down ? 1 : 0);
    const int y = rect.top + (rect.Height() - m_sizeImage.cy) / 2 + (down ? 1 : 0);
    const int sx = b.image * m_sizeImage.cx;
    if (!disabled) {
        pDC->BitBlt(x, y, m_sizeImage.cx, m_sizeImage.cy, &memory, sx, 0, SRCCOPY);
    } else {
        // A disabled image: its drawn pixels in shadow over a highlight copy
        // one pixel down and right, the image's background left as the face.
        const COLORREF background = memory.GetPixel(sx, 0);
        for (int py = 0; py < m_sizeImage.cy; ++py)
            for (int px = 0; px < m_sizeImage.cx; ++px)
                if (memory.GetPixel(sx + px, py) != background) pDC->SetPixel(x + px + 1, y + py + 1, light);
        for (int py = 0; py < m_sizeImage.cy; ++py)
            for (int px = 0; px < m_sizeImage.cx; ++px)
                if (memory.GetPixel(sx + px, py) != background) pDC->SetPixel(x + px, y + py, shadow);
    }
    memory.SelectObject(old);
}

void CToolBar::OnLButtonDown(UINT, CPoint point)
{
    const int hit = HitTest(point);
    if (hit < 0 || (m_buttons[static_cast<size_t>(hit)].style & TBBS_DISABLED)) return;
    m_nPressed = hit;
    SetCapture();
    SetButtonStyle(hit, m_buttons[static_cast<size_t>(hit)].style | TBBS_PRESSED);
    UpdateWindow();
}

void CToolBar::OnMouseMove(UINT, CPoint point)
{
    const int hit = HitTest(point);
    if (m_nPressed >= 0) {
        // The held button shows pressed only while the mouse is over it.
        const UINT style = m_buttons[static_cast<size_t>(m_nPressed)].style;
        SetButtonStyle(m_nPressed, hit == m_nPressed ? (style | TBBS_PRESSED) : (style & ~static_cast<UINT>(TBBS_PRESSED)));
    }
    if (hit == m_nHot) return;
    m_nHot = hit;
    if (m_dwStyle & CBRS_FLYBY) ShowPrompt(hit >= 0 ? m_buttons[static_cast<size_t>(hit)].id : 0);
    // The window manager says when the mouse leaves the bar; nothing polls.
    if (hit >= 0) TrackMouseLeave();
}

int CToolBar::OnToolHitTest(CPoint point, CRect* pRect) const
{
    const int hit = HitTest(point);
    if (hit < 0) return -1;
    const Button& b = m_buttons[static_cast<size_t>(hit)];
    if ((b.style & TBBS_SEPARATOR) || b.id == 0) return -1;
    if (pRect != NULL) GetItemRect(hit, pRect);
    return static_cast<int>(b.id);
}

LRESULT CToolBar::OnMouseLeave(WPARAM wParam, LPARAM lParam)
{
    // The prompt goes back to the idle message, unless a button is held.
    if (m_nPressed < 0) {
        m_nHot = -1;
        if (m_dwStyle & CBRS_FLYBY) ShowPrompt(0);
    }
    return CControlBar::OnMouseLeave(wParam, lParam);
}

void CToolBar::OnLButtonUp(UINT, CPoint point)
{
    if (m_nPressed < 0) return;
    const int pressed = m_nPressed;
    m_nPressed = -1;
    if (GetCapture() == this) ReleaseCapture();
    Button& b = m_buttons[static_cast<size_t>(pressed)];
    SetButtonStyle(pressed, b.style & ~static_cast<UINT>(TBBS_PRESSED));
    if (HitTest(point) != pressed) return;
    if (b.style & TBBS_CHECKBOX) SetButtonStyle(pressed, b.style ^ TBBS_CHECKED);
    // The command goes to the owner as a menu item's would.
    if (CWnd* owner = GetOwner()) owner->SendMessage(WM_COMMAND, MAKEWPARAM(b.id, 0), 0);
}


