#include <afxwin.h>
#include <afxwin/control_bars.h>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_INITMENUPOPUP()
    ON_WM_CLOSE()
    ON_WM_DROPFILES()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    // The control bars' part of the frame (families/frame_bars.cpp).
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_MENUSELECT, OnMenuSelect)
    ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
    ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd()
{
    if (m_hMenuDefault != NULL) ::DestroyMenu(m_hMenuDefault);
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = NULL;
    if (lpszMenuName != NULL) {
        hMenu = ::LoadMenu(AfxFindResourceHandle(lpszMenuName, RT_MENU), lpszMenuName);
        if (hMenu == NULL) {
            PostNcDestroy();
            return FALSE;
        }
    }
    m_hMenuDefault = hMenu;
    m_strTitle = lpszWindowName != NULL ? lpszWindowName : "";
    // The frame's own style bits are the framework's, not the window manager's.
    m_bAddToTitle = (dwStyle & FWS_ADDTOTITLE) != 0;
    dwStyle &= ~static_cast<DWORD>(FWS_ADDTOTITLE);
    // The default rectangle lets the window manager choose position and size.
    bool defaultSize = rect.left == CW_USEDEFAULT;
    int width = defaultSize ? CW_USEDEFAULT : rect.right - rect.left;
    int height = defaultSize ? CW_USEDEFAULT : rect.bottom - rect.top;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, width, height,
                  pParentWnd ? pParentWnd->m_hWnd : NULL, hMenu, pContext)) {
        // The menu went with the failed window, or was never given to it.
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)),
                                           ::LoadIcon(NULL, IDI_APPLICATION));
    }
    return TRUE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The frame, then the application (views and documents come first once they exist).
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) { return CWnd::OnCommand(wParam, lParam); }

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_hAccelTable != NULL && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg);
    return FALSE;
}

// A frame owns itself: it goes with its window.
void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::OnClose()
{
    if (!CanCloseChildren()) return;
    DestroyWindow();
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    SetActiveWindow();
    const UINT count = ::DragQueryFile(hDropInfo, 0xFFFFFFFF, NULL, 0);
    for (UINT i = 0; i < count; ++i) {
        char name[MAX_PATH] = "";
        ::DragQueryFile(hDropInfo, i, name, sizeof name);
        if (CWinApp* app = AfxGetApp(); app != NULL) app->OpenDocumentFile(name);
    }
    ::DragFinish(hDropInfo);
}

void CFrameWnd::OnDestroy()
{
    // The menu that the window still shows is the frame's to free.
    if (m_hMenuDefault != NULL && ::GetMenu(m_hWnd) == m_hMenuDefault) ::SetMenu(m_hWnd, NULL);
    Default();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL) { UpdateFrameTitleForDocument(NULL); }

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    if (!m_bAddToTitle || m_hWnd == NULL) return;
    CString text = m_strTitle;
    if (lpszDocName != NULL && *lpszDocName != '\0') {
        text += " - ";
        text += lpszDocName;
    }
    // Unchanged titles are not set again, so that the caption is not redrawn.
    CString current;
    GetWindowText(current);
    if (current != text) SetWindowText(text);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    Default();
    if (bSysMenu || pPopupMenu == NULL) return;
    // Each item asks the command targets for its state.
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1)) continue;  // separators and pop-ups
        // System commands and the Window menu's list of windows have no
        // handlers of their own and are never disabled for it.
        state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) { return 0; }
