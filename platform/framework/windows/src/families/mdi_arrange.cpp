// The Window menu of the multiple-document frame: cascading, tiling and
// arranging the minimised child frames in the client area.
#include <afxwin.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The children the layout moves, the active one last so that it ends on top.
std::vector<CMDIChildWnd*> Arranged(const std::vector<CMDIChildWnd*>& children, CMDIChildWnd* active, bool iconic)
{
    std::vector<CMDIChildWnd*> result;
    for (CMDIChildWnd* child : children)
        if (child != active && child->m_hWnd != NULL && (child->IsIconic() != FALSE) == iconic) result.push_back(child);
    if (active != NULL && active->m_hWnd != NULL && (active->IsIconic() != FALSE) == iconic) result.push_back(active);
    return result;
}

// The client area above the bottom row, where minimised children lie.
CRect LayoutArea(HWND client, const std::vector<CMDIChildWnd*>& iconic)
{
    CRect area;
    ::GetClientRect(client, &area);
    int row = 0;
    for (CMDIChildWnd* child : iconic) {
        CRect r;
        ::GetWindowRect(child->m_hWnd, &r);
        row = std::max(row, r.Height());
    }
    area.bottom = std::max(area.top, area.bottom - row);
    return area;
}

}  // namespace

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    switch (nID) {
    case ID_WINDOW_CASCADE: MDICascade(); return TRUE;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); return TRUE;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); return TRUE;
    case ID_WINDOW_ARRANGE: MDIIconArrange(); return TRUE;
    default: return FALSE;
    }
}

void CMDIFrameWnd::MDICascade()
{
    if (m_hWndMDIClient == NULL) return;
    if (m_pActiveChild != NULL && m_pActiveChild->IsMaximized()) m_pActiveChild->MDIRestore();
    const std::vector<CMDIChildWnd*> windows = Arranged(m_children, m_pActiveChild, false);
    if (windows.empty()) return;
    const CRect area = LayoutArea(m_hWndMDIClient, Arranged(m_children, NULL, true));
    const int step = std::max(1, ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYSIZEFRAME));
    // Each window is as large as the steps leave, but never under two thirds
    // of the area: past that the steps start again at the top left.
    const int count = static_cast<int>(windows.size());
    const int cx = std::max(area.Width() - step * (count - 1), area.Width() * 2 / 3);
    const int cy = std::max(area.Height() - step * (count - 1), area.Height() * 2 / 3);
    const int perRound = std::max(1, (area.Height() - cy) / step + 1);
    for (int i = 0; i < count; ++i) {
        const int offset = (i % perRound) * step;
        ::SetWindowPos(windows[static_cast<size_t>(i)]->m_hWnd, HWND_TOP, area.left + offset, area.top + offset, cx,
                       cy, SWP_NOACTIVATE);
    }
}

void CMDIFrameWnd::MDITile(int nType)
{
    if (m_hWndMDIClient == NULL) return;
    if (m_pActiveChild != NULL && m_pActiveChild->IsMaximized()) m_pActiveChild->MDIRestore();
    const std::vector<CMDIChildWnd*> windows = Arranged(m_children, m_pActiveChild, false);
    if (windows.empty()) return;
    const CRect area = LayoutArea(m_hWndMDIClient, Arranged(m_children, NULL, true));
    const int count = static_cast<int>(windows.size());
    // A grid of about the square root of the count in one direction; the
    // last lines take the windows left over.
    const int lines = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(count))));
    const bool stacked = nType == MDITILE_HORIZONTAL;
    int placed = 0;
    for (int line = 0; line < lines; ++line) {
        const int inLine = count / lines + (line >= lines - count % lines ? 1 : 0);
        for (int k = 0; k < inLine; ++k, ++placed) {
            CRect r;
            if (stacked) {
                // Lines are columns; the windows of one are stacked in it.
                r.left = area.left + area.Width() * line / lines;
                r.right = area.left + area.Width() * (line + 1) / lines;
                r.top = area.top + area.Height() * k / inLine;
                r.bottom = area.top + area.Height() * (k + 1) / inLine;
            } else {
                r.top = area.top + area.Height() * line / lines;
                r.bottom = area.top + area.Height() * (line + 1) / lines;
                r.left = area.left + area.Width() * k / inLine;
                r.right = area.left + area.Width() * (k + 1) / inLine;
            }
            ::SetWindowPos(windows[static_cast<size_t>(placed)]->m_hWnd, NULL, r.left, r.top, r.Width(), r.Height(),
                           SWP_NOACTIVATE | SWP_NOZORDER);
        }
    }
}

void CMDIFrameWnd::MDIIconArrange()
{
    if (m_hWndMDIClient == NULL) return;
    CRect area;
    ::GetClientRect(m_hWndMDIClient, &area);
    // Left to right along the bottom, a new row above when one is full; each
    // keeps the size its minimised form has.
    int x = area.left;
    int rowBottom = area.bottom;
    int rowHeight = 0;
    for (CMDIChildWnd* child : m_children) {
        if (child->m_hWnd == NULL || !child->IsIconic()) continue;
        CRect r;
        ::GetWindowRect(child->m_hWnd, &r);
        const int cx = std::max(1, r.Width());
        const int cy = std::max(1, r.Height());
        if (x > area.left && x + cx > area.right) {
            x = area.left;
            rowBottom -= rowHeight;
            rowHeight = 0;
        }
        ::SetWindowPos(child->m_hWnd, NULL, x, rowBottom - cy, 0, 0, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE);
        x += cx;
        rowHeight = std::max(rowHeight, cy);
    }
}
