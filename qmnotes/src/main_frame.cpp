#include "main_frame.h"

#include <cstdio>

#include "color_menu.h"

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CLOSE()
    ON_WM_CREATE()
    ON_COMMAND(ID_FORMAT_TEXT_COLOR, OnTextColorDrop)
    ON_COMMAND(ID_FORMAT_BKG_COLOR, OnBkgColorDrop)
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

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
    if (!CreateFormatBar()) return -1;
    return 0;
}

BOOL CMainFrame::CreateFormatBar()
{
    if (!m_wndFormatBar.CreateIn(this)) return FALSE;
    m_wndFormatBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndFormatBar);
    return TRUE;
}

void CMainFrame::OnTextColorDrop()
{
    CTextColorMenu menu;
    TrackColorMenu(menu, m_wndFormatBar, ID_FORMAT_TEXT_COLOR, this);
}

void CMainFrame::OnBkgColorDrop()
{
    CBkgColorMenu menu;
    TrackColorMenu(menu, m_wndFormatBar, ID_FORMAT_BKG_COLOR, this);
}
