#include "main_frame.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "resource.h"

#include "color_menu.h"
#include "format_bar.h"
#include "note_app.h"

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_COMMAND(ID_FORMAT_TEXT_COLOR, OnTextColorDrop)
    ON_COMMAND(ID_FORMAT_BKG_COLOR, OnBkgColorDrop)
    ON_REGISTERED_MESSAGE(WM_TW_PRINTER_CHANGED, OnPrinterChanged)
END_MESSAGE_MAP()

namespace {
constexpr LPCTSTR kSettings = "Settings";
constexpr LPCTSTR kWindowPos = "WindowPos";
constexpr LPCTSTR kWindowPosFormat = "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d";
constexpr UINT kPlacementLength = 44;
// The placement flag of a window to restore maximised.
constexpr UINT kRestoreToMaximized = 2;

// The main tool bar: New, Open, Save, Cut, Copy, Paste, Print, About.
const UINT kToolBarButtons[] = {ID_FILE_NEW,  ID_FILE_OPEN,  ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT,
                                ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR, ID_FILE_PRINT, ID_APP_ABOUT};
// The message pane, then the key indicators.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
}  // namespace

CMainFrame::~CMainFrame() = default;

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
    // The tool bar stays at the top: it is not dockable.
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadBitmap(IDR_MAINFRAME) ||
        !m_wndToolBar.SetButtons(kToolBarButtons, static_cast<int>(std::size(kToolBarButtons))))
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    if (!CreateFormatBar()) return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return 0;
}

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

LRESULT CMainFrame::OnPrinterChanged(WPARAM wParam, LPARAM lParam)
{
    auto* app = static_cast<CNoteApp*>(AfxGetApp());
    for (HWND bar : std::vector<HWND>(app->m_formatBars))
        if (::IsWindow(bar)) ::SendMessage(bar, WM_TW_PRINTER_CHANGED, wParam, lParam);
    return 0;
}
