#include <afxwin.h>

#include <cctype>
#include <memory>
#include <string>

#include "thread_state.h"

using platform::afx::GetThreadState;

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// CWnd's own entries: the messages that concern a control are first offered
// to that control (reflection); the main window's end ends the program.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_COMPAREITEM()
    ON_WM_DELETEITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CWnd::~CWnd()
{
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

// ---------------------------------------------------------------------------
// The handle map.

// A temporary object of the control class that matches the window's class, so
// that a program may take GetDlgItem's answer as the control it is
// ((CListBox*)GetDlgItem(id), as framework programs do) and use it as one.
static std::unique_ptr<CWnd> MakeTemporary(HWND hWnd)
{
    char name[32] = {0};
    ::GetClassName(hWnd, name, sizeof name);
    std::string cls(name);
    for (char& c : cls) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::unique_ptr<CWnd> temporary;
    if (cls == "button") {
        temporary.reset(new CButton);
    } else if (cls == "static") {
        temporary.reset(new CStatic);
    } else if (cls == "edit") {
        temporary.reset(new CEdit);
    } else if (cls == "listbox") {
        temporary.reset(new CListBox);
    } else if (cls == "combobox") {
        temporary.reset(new CComboBox);
    } else if (cls == "scrollbar") {
        temporary.reset(new CScrollBar);
    } else {
        temporary.reset(new CWnd);
    }
    temporary->m_hWnd = hWnd;
    return temporary;
}

CWnd* PASCAL CWnd::FromHandle(HWND hWnd) { return GetThreadState().windows.FromHandle(hWnd, MakeTemporary); }

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) { return GetThreadState().windows.LookupPermanent(hWnd); }

void PASCAL CWnd::DeleteTempMap()
{
    GetThreadState().windows.DeleteTemporaries([](CWnd& wnd) { wnd.m_hWnd = NULL; });
}

BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == NULL) return FALSE;
    m_hWnd = hWndNew;
    GetThreadState().windows.SetPermanent(hWndNew, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != NULL && FromHandlePermanent(hWnd) == this) GetThreadState().windows.RemovePermanent(hWnd);
    m_hWnd = NULL;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (hWnd == NULL || FromHandlePermanent(hWnd) != NULL) return FALSE;
    if (!Attach(hWnd)) return FALSE;
    PreSubclassWindow();
    auto previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // A window of the framework's own classes already runs the framework's
    // procedure; what it does not handle goes to DefWindowProc.
    m_pfnSuper = previous == &AfxWndProc ? NULL : previous;
    return TRUE;
}

void CWnd::DragAcceptFiles(BOOL bAccept) { ::DragAcceptFiles(m_hWnd, bAccept); }

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (pParent == NULL) return FALSE;
    return SubclassWindow(::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)));
}

HWND CWnd::UnsubclassWindow()
{
    if (m_pfnSuper != NULL) {
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        m_pfnSuper = NULL;
    }
    return Detach();
}

// ---------------------------------------------------------------------------
// Creating and destroying.

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : NULL,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }

    // A window of a framework class meets its object at its first message,
    // so that the object sees WM_NCCREATE and WM_CREATE.
    auto& state = GetThreadState();
    CWnd* previousInit = state.pWndInit;
    state.pWndInit = this;
    HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                 cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    state.pWndInit = previousInit;
    // A failed creation may have run PostNcDestroy already: the object is not touched.
    if (hWnd == NULL) return FALSE;
    // A window of another class (a control) is subclassed once it exists.
    if (m_hWnd != hWnd) SubclassWindow(hWnd);
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The framework's default class: double clicks, redrawn when resized, the arrow.
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW));
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == NULL) return FALSE;
    HWND hWnd = m_hWnd;
    bool permanent = FromHandlePermanent(hWnd) == this;
    // A permanent object may be deleted by its PostNcDestroy during the call.
    BOOL result = ::DestroyWindow(hWnd);
    if (!permanent) m_hWnd = NULL;
    return result;
}

void CWnd::OnNcDestroy()
{
    Default();
    WindowGone();
}

void CWnd::PostNcDestroy() {}

void CWnd::WindowGone()
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL) {
        // Destroying the main window ends the program's message loop.
        if (pThread->m_pMainWnd == this) {
            AfxPostQuitMessage(0);
            pThread->m_pMainWnd = NULL;
        }
        if (pThread->m_pActiveWnd == this) pThread->m_pActiveWnd = NULL;
    }
    if (m_pfnSuper != NULL) {
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        m_pfnSuper = NULL;
    }
    Detach();
    PostNcDestroy();
}

// ---------------------------------------------------------------------------
// The window procedure.

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    auto& state = GetThreadState();
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == NULL) {
        if (state.pWndInit == NULL) return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
        pWnd = state.pWndInit;
        state.pWndInit = NULL;
        pWnd->Attach(hWnd);
    }
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    auto& state = GetThreadState();
    MSG saved = state.lastSentMsg;
    MSG current{};
    current.hwnd = hWnd;
    current.message = nMsg;
    current.wParam = wParam;
    current.lParam = lParam;
    state.lastSentMsg = current;
    LRESULT lResult = 0;
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        // The framework's rule: an exception ends the handler, not the program.
        CWinThread* pThread = AfxGetThread();
        lResult = pThread != NULL ? pThread->ProcessWndProcException(e, &current) : 0;
        e->Delete();
    }
    // A handler of WM_NCDESTROY that did not call the base still lets the
    // object go; the object may be gone already, so it is looked up again.
    if (nMsg == WM_NCDESTROY) {
        if (CWnd* still = CWnd::FromHandlePermanent(hWnd)) still->WindowGone();
    }
    state.lastSentMsg = saved;
    return lResult;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != NULL) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG& msg = GetThreadState().lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

const MSG* PASCAL CWnd::GetCurrentMessage() { return &GetThreadState().lastSentMsg; }

CWnd* PASCAL CWnd::GetSafeOwner(CWnd* pParent)
{
    return FromHandle(platform::afx::SafeOwner(pParent ? pParent->m_hWnd : NULL));
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        if (!OnNotify(wParam, lParam, &lResult)) return FALSE;
    } else {
        // Every colour message of Win32 has the one WM_CTLCOLOR entry.
        UINT lookup = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC ? WM_CTLCOLOR : message;
        AFX_MSGCALL call{message, wParam, lParam, 0, NULL};
        if (!DispatchMapMessage(lookup, call, &lResult)) return FALSE;
    }
    if (pResult != NULL) *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl == NULL) {
        // A menu item or an accelerator: a command the update handlers
        // disable is not run.
        struct Probe : CCmdUI {
            BOOL enabled = TRUE;
            void Enable(BOOL bOn) override { enabled = bOn; m_bEnableChanged = TRUE; }
            void SetCheck(int) override {}
            void SetRadio(BOOL) override {}
            void SetText(LPCTSTR) override {}
        } probe;
        probe.m_nID = nID;
        if (OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &probe, NULL) && !probe.enabled) return TRUE;
        nCode = CN_COMMAND;
    } else {
        // While the window's data exchange fills its controls, their
        // notifications are not the user's doing and are dropped.
        HWND lockedOut = GetThreadState().hLockoutNotifyWindow;
        if (lockedOut != NULL && lockedOut == m_hWnd) return TRUE;
        // The control's own notification handler goes first.
        if (ReflectLastMsg(hWndCtrl)) return TRUE;
        if (nID == 0) return FALSE;
    }
    return OnCmdMsg(nID, nCode, NULL, NULL);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (pNMHDR == NULL) return FALSE;
    HWND lockedOut = GetThreadState().hLockoutNotifyWindow;
    if (lockedOut != NULL && lockedOut == m_hWnd) return TRUE;
    LRESULT ignored = 0;
    if (pResult == NULL) pResult = &ignored;
    if (ReflectLastMsg(pNMHDR->hwndFrom, pResult)) return TRUE;
    AFX_NOTIFY notify{pResult, pNMHDR};
    return OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom), MAKELONG(pNMHDR->code, WM_NOTIFY), &notify, NULL);
}

BOOL CWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---------------------------------------------------------------------------
// Reflection.

BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    return pWnd != NULL && pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const MSG msg = GetThreadState().lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        int nCode = HIWORD(wParam);
        if (!CCmdTarget::OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), NULL, NULL)) return FALSE;
        if (pResult != NULL) *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        if (pNMHDR == NULL) return FALSE;
        LRESULT ignored = 0;
        AFX_NOTIFY notify{pResult != NULL ? pResult : &ignored, pNMHDR};
        return CCmdTarget::OnCmdMsg(0, MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, NULL);
    }
    AFX_MSGCALL call{message, wParam, lParam, 0, NULL};
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        LRESULT brush = 0;
        // A control's colour handler that answers no brush leaves the parent's answer.
        if (!DispatchMapMessage(WM_REFLECT_BASE + WM_CTLCOLOR, call, &brush) || brush == 0) return FALSE;
        if (pResult != NULL) *pResult = brush;
        return TRUE;
    }
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        return DispatchMapMessage(WM_REFLECT_BASE + message, call, pResult);
    default:
        return FALSE;
    }
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult = 0;
    if (pWnd != NULL && ReflectLastMsg(pWnd->m_hWnd, &lResult)) return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct->CtlType == ODT_MENU) {
        // A menu's item names the menu in place of a window.
        HMENU hMenu = reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem);
        if (CMenu* pMenu = platform::afx::GetThreadState().menus.LookupPermanent(hMenu); pMenu != NULL) {
            pMenu->DrawItem(lpDrawItemStruct);
            return;
        }
    } else if (ReflectLastMsg(lpDrawItemStruct->hwndItem)) {
        return;
    }
    Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // The message names the control only by id.
    if (lpMeasureItemStruct->CtlType != ODT_MENU) {
        CWnd* pChild = GetDescendantWindow(static_cast<int>(lpMeasureItemStruct->CtlID), TRUE);
        if (pChild != NULL && pChild->SendChildNotifyLastMsg()) return;
    } else if (CMenu* pMenu = CMenu::TrackingMenu();
               pMenu != NULL && ::GetMenuState(pMenu->m_hMenu, lpMeasureItemStruct->itemID, MF_BYCOMMAND) != UINT(-1)) {
        pMenu->MeasureItem(lpMeasureItemStruct);
        return;
    }
    Default();
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    LRESULT lResult = 0;
    if (ReflectLastMsg(lpCompareItemStruct->hwndItem, &lResult)) return static_cast<int>(lResult);
    return static_cast<int>(Default());
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    if (ReflectLastMsg(lpDeleteItemStruct->hwndItem)) return;
    Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar != NULL && ReflectLastMsg(pScrollBar->m_hWnd)) return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar != NULL && ReflectLastMsg(pScrollBar->m_hWnd)) return;
    Default();
}

// ---------------------------------------------------------------------------
// Pre-translation.

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != NULL; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->PreTranslateMessage(pMsg)) return TRUE;
        if (hWnd == hWndStop) break;
    }
    return FALSE;
}

void CWnd::DoDataExchange(CDataExchange*) {}
