// The multiple-document frames. The client area is a plain child window of
// the main frame; each child frame is a child window of it, and the active
// one puts its document menu on the main frame.
#include <afxwin/mdi.h>

#include <algorithm>

#include <afxwin/app.h>
#include <afxwin/docview.h>

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_COMMAND_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
END_MESSAGE_MAP()

CMDIFrameWnd::~CMDIFrameWnd()
{
    if (m_hMenuDocSystem != NULL) ::DestroyMenu(m_hMenuDocSystem);
}

void CMDIFrameWnd::OnDestroy()
{
    // The child's controls leave the menus before the menus go.
    RemoveChildControls();
    CFrameWnd::OnDestroy();
}

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    CString title;
    title.LoadString(nIDResource);
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_MENU);
    m_hAccelTable = ::LoadAccelerators(module, MAKEINTRESOURCE(nIDResource));
    CREATESTRUCT cs{};
    cs.style = dwDefaultStyle;
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)),
                                       ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource)));
    return Create(cs.lpszClass, title, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0,
                  pContext);
}

int CMDIFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
    LPCTSTR clientClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW),
                                              reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1)));
    CRect client;
    GetClientRect(&client);
    m_hWndMDIClient = ::CreateWindowEx(WS_EX_CLIENTEDGE, clientClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                       0, 0, client.Width(), client.Height(), m_hWnd,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_MDI_CLIENT)),
                                       AfxGetInstanceHandle(), NULL);
    return m_hWndMDIClient != NULL ? 0 : -1;
}

// The focus that comes to the main frame goes on to the active document window.
void CMDIFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (m_pActiveChild != NULL && m_pActiveChild->m_hWnd != NULL) m_pActiveChild->SetFocus();
    else CFrameWnd::OnSetFocus(pOldWnd);
}

void CMDIFrameWnd::RecalcLayout(BOOL)
{
    if (m_hWndMDIClient == NULL) return;
    // The bars first; the client area takes what they leave.
    const CRect rest = PlaceControlBars();
    ::MoveWindow(m_hWndMDIClient, rest.left, rest.top, rest.Width(), rest.Height(), TRUE);
    // A maximised child follows the client area.
    if (m_pActiveChild != NULL && m_pActiveChild->IsMaximized()) m_pActiveChild->MDIMaximize();
}

void CMDIFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_pActiveChild != NULL && m_pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The window keys of every multiple-document frame: Ctrl+F6 and
    // Ctrl+Tab to the next window (with Shift the one before), Ctrl+F4
    // closes the active one.
    if (pMsg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_MENU) >= 0 &&
        !m_children.empty()) {
        if (pMsg->wParam == VK_F6 || pMsg->wParam == VK_TAB) {
            MDINext(::GetKeyState(VK_SHIFT) < 0);
            return TRUE;
        }
        if (pMsg->wParam == VK_F4 && m_pActiveChild != NULL) {
            m_pActiveChild->PostMessage(WM_CLOSE);
            return TRUE;
        }
    }
    if (m_pActiveChild != NULL && m_pActiveChild->PreTranslateMessage(pMsg)) return TRUE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void CMDIFrameWnd::SetActiveChild(CMDIChildWnd* pChild)
{
    if (std::find(m_children.begin(), m_children.end(), pChild) == m_children.end()) m_children.push_back(pChild);
    // The active document window's caption shows active, the one before it not.
    if (m_pActiveChild != pChild && m_pActiveChild != NULL && m_pActiveChild->m_hWnd != NULL)
        m_pActiveChild->SendMessage(WM_NCACTIVATE, FALSE);
    if (m_pActiveChild != pChild) pChild->SendMessage(WM_NCACTIVATE, TRUE);
    m_pActiveChild = pChild;
    HMENU menu = pChild->m_hMenuShared != NULL ? pChild->m_hMenuShared : m_hMenuDefault;
    if (menu != NULL && ::GetMenu(m_hWnd) != menu) ::SetMenu(m_hWnd, menu);
    pChild->OnUpdateFrameTitle(TRUE);
}

void CMDIFrameWnd::ChildGone(CMDIChildWnd* pChild)
{
    std::erase(m_children, pChild);
    if (m_pActiveChild != pChild) return;
    m_pActiveChild = NULL;
    if (!m_children.empty()) {
        m_children.back()->ActivateFrame(SW_SHOW);
    } else if (m_hMenuDefault != NULL && m_hWnd != NULL) {
        ::SetMenu(m_hWnd, m_hMenuDefault);
    }
    OnUpdateFrameTitle(TRUE);
}

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CMDIChildWnd::~CMDIChildWnd() = default;

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    auto* main = dynamic_cast<CMDIFrameWnd*>(pParentWnd != NULL ? pParentWnd : AfxGetMainWnd());
    if (main == NULL || main->m_hWndMDIClient == NULL) {
        delete this;
        return FALSE;
    }
    m_pMDIFrame = main;
    const DWORD style = (dwDefaultStyle & ~(WS_POPUP | WS_VISIBLE | static_cast<DWORD>(FWS_ADDTOTITLE))) | WS_CHILD |
                        WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    (void)nIDResource;
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
                                      reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
    CString title;
    if (pContext != NULL && pContext->m_pCurrentDoc != NULL) title = pContext->m_pCurrentDoc->GetTitle();
    // A new child cascades down the client area at three quarters of its size.
    CRect client;
    ::GetClientRect(main->m_hWndMDIClient, &client);
    const int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME);
    const int offset = step * static_cast<int>(main->m_children.size() % 8);
    // Created through CreateEx so that the parent is the client area.
    if (!CreateEx(0, cls, title, style, offset, offset, std::max(1, client.Width() * 3 / 4),
                  std::max(1, client.Height() * 3 / 4), main->m_hWndMDIClient, NULL, pContext)) {
        return FALSE;
    }
    return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
    auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (context == NULL || context->m_pNewViewClass == NULL) return 0;
    auto* view = static_cast<CView*>(context->m_pNewViewClass->CreateObject());
    if (view == NULL) return -1;
    CRect client;
    GetClientRect(&client);
    if (!view->Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_BORDER, client, this, AFX_IDW_PANE_FIRST, context)) {
        // A view whose window failed was never attached to a window.
        delete view;
        return -1;
    }
    m_pActiveView = view;
    return 0;
}

CDocument* CMDIChildWnd::GetActiveDocument() const
{
    return m_pActiveView != NULL ? m_pActiveView->GetDocument() : NULL;
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    if (m_pActiveView != NULL && m_pActiveView->m_hWnd != NULL && nType != SIZE_MINIMIZED)
        m_pActiveView->MoveWindow(0, 0, cx, cy);
    // Minimising, maximising and restoring change what the main frame's
    // title names.
    if (m_pMDIFrame != NULL && m_pMDIFrame->MDIGetActive() == this) m_pMDIFrame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1) nCmdShow = SW_SHOW;
    if (nCmdShow == SW_SHOWMAXIMIZED || nCmdShow == SW_MAXIMIZE) {
        MDIMaximize();
        nCmdShow = SW_SHOW;
    } else if (m_bMaximized && (nCmdShow == SW_SHOWNORMAL || nCmdShow == SW_RESTORE)) {
        MDIRestore();
    }
    ShowWindow(nCmdShow);
    BringWindowToTop();
    if (m_pMDIFrame != NULL) m_pMDIFrame->SetActiveChild(this);
    if (m_pActiveView != NULL && m_pActiveView->m_hWnd != NULL) m_pActiveView->SetFocus();
}

BOOL CMDIChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view (and its document) first, then the frame; the main frame
    // routes on to the application itself.
    if (m_pActiveView != NULL && m_pActiveView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    HACCEL accel = m_hAccelShared != NULL ? m_hAccelShared : m_hAccelTable;
    if (accel != NULL && m_pMDIFrame != NULL && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return ::TranslateAccelerator(m_pMDIFrame->m_hWnd, accel, pMsg);
    return FALSE;
}

// A frame passes the focus on to its active view.
void CMDIChildWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (m_pActiveView != NULL && m_pActiveView->m_hWnd != NULL) m_pActiveView->SetFocus();
    else CFrameWnd::OnSetFocus(pOldWnd);
}

void CMDIChildWnd::OnClose()
{
    CDocument* doc = GetActiveDocument();
    if (doc != NULL && !doc->SaveModified()) return;
    DestroyWindow();
}

void CMDIChildWnd::OnDestroy()
{
    if (m_pMDIFrame != NULL) m_pMDIFrame->ChildGone(this);
    m_pActiveView = NULL;
    Default();
}

// A maximised child's client area covers the main frame's client area; the
// window manager knows nothing of it, so the frame keeps the state itself.
void CMDIChildWnd::MDIMaximize()
{
    if (m_pMDIFrame == NULL || m_pMDIFrame->m_hWndMDIClient == NULL) return;
    if (!m_bMaximized) {
        GetWindowRect(&m_rectRestore);
        GetParent()->ScreenToClient(&m_rectRestore);
    }
    m_bMaximized = TRUE;
    CRect rect;
    ::GetClientRect(m_pMDIFrame->m_hWndMDIClient, &rect);
    ::AdjustWindowRectEx(&rect, GetStyle(), FALSE, GetExStyle());
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
    if (m_pMDIFrame->MDIGetActive() == this) m_pMDIFrame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::MDIRestore()
{
    if (!m_bMaximized) return;
    m_bMaximized = FALSE;
    MoveWindow(m_rectRestore.left, m_rectRestore.top, m_rectRestore.Width(), m_rectRestore.Height());
    if (m_pMDIFrame != NULL && m_pMDIFrame->MDIGetActive() == this) m_pMDIFrame->OnUpdateFrameTitle(TRUE);
}

LRESULT CMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Sizes while maximised are reported as such.
    if (message == WM_SIZE && m_bMaximized && wParam == SIZE_RESTORED) wParam = SIZE_MAXIMIZED;
    return CFrameWnd::WindowProc(message, wParam, lParam);
}
