#include "main_frame.h"

#include <cstdio>

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {
constexpr LPCTSTR kSettings = "Settings";
constexpr LPCTSTR kWindowPos = "WindowPos";
constexpr LPCTSTR kWindowPosFormat = "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d";
constexpr UINT kPlacementLength = 44;
// The placement flag of a window to restore maximised.
constexpr UINT kRestoreToMaximized = 2;
}  // namespace

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::LoadWindowPos(WINDOWPLACEMENT& wp)
{
    const CString text = AfxGetApp()->GetProfileString(kSettings, kWindowPos);
    if (text.IsEmpty()) return FALSE;
    WINDOWPLACEMENT read{};
    const int fields = std::sscanf(text, kWindowPosFormat, &read.flags, &read.showCmd, &read.ptMinPosition.x,
                                   &read.ptMinPosition.y, &read.ptMaxPosition.x, &read.ptMaxPosition.y,
                                   &read.rcNormalPosition.left, &read.rcNormalPosition.top,
                                   &read.rcNormalPosition.right, &read.rcNormalPosition.bottom);
    if (fields != 10) return FALSE;
    read.length = kPlacementLength;
    wp = read;
    return TRUE;
}

void CMainFrame::SaveWindowPos(const WINDOWPLACEMENT& wp)
{
    CString text;
    text.Format(kWindowPosFormat, wp.flags, wp.showCmd, wp.ptMinPosition.x, wp.ptMinPosition.y, wp.ptMaxPosition.x,
                wp.ptMaxPosition.y, wp.rcNormalPosition.left, wp.rcNormalPosition.top, wp.rcNormalPosition.right,
                wp.rcNormalPosition.bottom);
    AfxGetApp()->WriteProfileString(kSettings, kWindowPos, text);
}

void CMainFrame::ShowWithSavedPlacement(int nCmdShow)
{
    WINDOWPLACEMENT wp{};
    if (LoadWindowPos(wp)) {
        if (nCmdShow != SW_SHOWNORMAL) wp.showCmd = static_cast<UINT>(nCmdShow);
        ::SetWindowPlacement(m_hWnd, &wp);
        nCmdShow = static_cast<int>(wp.showCmd);
    }
    ShowWindow(nCmdShow);
    if (nCmdShow != SW_HIDE) m_bEverShown = TRUE;
}

void CMainFrame::OnClose()
{
    WINDOWPLACEMENT wp{};
    wp.length = kPlacementLength;
    // A server started for embedding closes a frame nobody saw: its
    // placement says nothing about where the user wants the window.
    if ((m_bEverShown || IsWindowVisible()) && ::GetWindowPlacement(m_hWnd, &wp)) {
        wp.flags = IsZoomed() ? kRestoreToMaximized : 0;
        SaveWindowPos(wp);
    }
    CMDIFrameWnd::OnClose();
}
