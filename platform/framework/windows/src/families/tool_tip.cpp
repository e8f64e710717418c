// The tip window: its class, its painting and its placement.
#include "tool_tip.h"

#include <algorithm>
#include <vector>

namespace platform::afx {
namespace {

constexpr int kPadX = 3;
constexpr int kPadY = 2;

HFONT TipFont() { return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); }

std::string TextOf(HWND hwnd)
{
    const int n = ::GetWindowTextLength(hwnd);
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    ::GetWindowText(hwnd, buffer.data(), n + 1);
    return std::string(buffer.data());
}

LRESULT CALLBACK TipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hwnd, &ps);
        RECT r;
        ::GetClientRect(hwnd, &r);
        HBRUSH back = ::CreateSolidBrush(::GetSysColor(COLOR_INFOBK));
        ::FillRect(dc, &r, back);
        ::DeleteObject(back);
        HBRUSH frame = ::CreateSolidBrush(::GetSysColor(COLOR_INFOTEXT));
        ::FrameRect(dc, &r, frame);
        ::DeleteObject(frame);
        HGDIOBJ old = ::SelectObject(dc, TipFont());
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, ::GetSysColor(COLOR_INFOTEXT));
        const std::string text = TextOf(hwnd);
        RECT inside{r.left + kPadX, r.top + kPadY, r.right - kPadX, r.bottom - kPadY};
        ::DrawText(dc, text.c_str(), static_cast<int>(text.size()), &inside, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
        ::SelectObject(dc, old);
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_NCHITTEST: return HTTRANSPARENT;
    default: return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

bool RegisterTipClass()
{
    WNDCLASS wc{};
    if (::GetClassInfo(NULL, ToolTipWindow::kClassName, &wc)) return true;
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = TipProc;
    wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = ToolTipWindow::kClassName;
    return ::RegisterClass(&wc) != 0;
}

}  // namespace

ToolTipWindow::~ToolTipWindow() { Destroy(); }

void ToolTipWindow::Destroy()
{
    if (m_hWnd != NULL && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    m_hWnd = NULL;
}

bool ToolTipWindow::IsShown() const { return m_hWnd != NULL && ::IsWindow(m_hWnd) && ::IsWindowVisible(m_hWnd); }

void ToolTipWindow::Hide()
{
    if (IsShown()) ::ShowWindow(m_hWnd, SW_HIDE);
}

void ToolTipWindow::Show(HWND owner, const std::string& text, POINT at)
{
    if (text.empty()) {
        Hide();
        return;
    }
    HWND top = owner;
    while (top != NULL && (::GetWindowLong(top, GWL_STYLE) & WS_CHILD) != 0) top = ::GetParent(top);
    if (m_hWnd != NULL && (!::IsWindow(m_hWnd) || ::GetWindow(m_hWnd, GW_OWNER) != top)) Destroy();
    if (m_hWnd == NULL) {
        if (!RegisterTipClass()) return;
        m_hWnd = ::CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, "", WS_POPUP, 0, 0, 0, 0, top, NULL,
                                  NULL, NULL);
        if (m_hWnd == NULL) return;
    }
    ::SetWindowText(m_hWnd, text.c_str());
    // As wide as the text in the tip's font, with a little room round it.
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, TipFont());
    SIZE extent{};
    ::GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    const int cx = extent.cx + 2 * kPadX + 2;
    const int cy = extent.cy + 2 * kPadY;
    const int screenX = ::GetSystemMetrics(SM_CXSCREEN), screenY = ::GetSystemMetrics(SM_CYSCREEN);
    const int x = std::max(0, std::min(static_cast<int>(at.x), screenX - cx));
    int y = static_cast<int>(at.y);
    if (y + cy > screenY) y = std::max(0, y - cy - 24);  // above the pointer near the bottom edge
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, cx, cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::InvalidateRect(m_hWnd, NULL, TRUE);
}

}  // namespace platform::afx
