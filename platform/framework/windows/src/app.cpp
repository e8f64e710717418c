#include <afxwin.h>

#include "thread_state.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

// ---------------------------------------------------------------------------
// The thread and its message loop.

CWinThread::CWinThread() = default;
CWinThread::~CWinThread() = default;

int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        // Idle work while nothing waits, until OnIdle wants no more.
        while (bIdle && !::PeekMessage(&m_msgCur, NULL, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++)) bIdle = FALSE;
        }
        do {
            if (!PumpMessage()) return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(&m_msgCur, NULL, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage()
{
    if (!::GetMessage(&m_msgCur, NULL, 0, 0)) return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == NULL && DispatchThreadMessageEx(pMsg)) return TRUE;
    CWnd* pMainWnd = GetMainWnd();
    HWND hWndMain = pMainWnd != NULL ? pMainWnd->m_hWnd : NULL;
    if (CWnd::WalkPreTranslateTree(hWndMain, pMsg)) return TRUE;
    // A window outside the main window's tree (a pop-up of its own) still
    // lets the main window see its messages.
    if (hWndMain != NULL && pMsg->hwnd != NULL) {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pWnd->GetTopLevelParent()->m_hWnd != hWndMain) return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg)
{
    AFX_MSGCALL call{pMsg->message, pMsg->wParam, pMsg->lParam, 0, NULL};
    return DispatchMapMessage(pMsg->message, call, NULL);
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    // Paints and mouse moves that do not move come on their own and would
    // otherwise keep idle work going for ever.
    static POINT lastMousePoint = {-1, -1};
    static UINT lastMouseMessage = 0;
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        if (pMsg->message == lastMouseMessage && pMsg->pt.x == lastMousePoint.x && pMsg->pt.y == lastMousePoint.y)
            return FALSE;
        lastMousePoint = pMsg->pt;
        lastMouseMessage = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        // Command states of the main window and its descendants.
        CWnd* pMainWnd = GetMainWnd();
        if (pMainWnd != NULL && pMainWnd->m_hWnd != NULL && pMainWnd->IsWindowVisible()) {
            AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    } else {
        // The temporary objects of handles live until here.
        CWnd::DeleteTempMap();
        CDC::DeleteTempMap();
        CGdiObject::DeleteTempMap();
        CMenu::DeleteTempMap();
    }
    return lCount < 1;
}

int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

LRESULT CWinThread::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    LRESULT result = 0;
    if (pMsg != NULL && pMsg->message == WM_CREATE) {
        result = -1;  // the window is not made
    } else if (pMsg != NULL && pMsg->message == WM_PAINT) {
        ::ValidateRect(pMsg->hwnd, NULL);  // no paint loop over the same fault
    }
    // A failed check has told the user already.
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
        AfxMessageBox(platform::afx::ExceptionText(e), MB_ICONEXCLAMATION);
    return result;
}

// ---------------------------------------------------------------------------
// The application.

static int ShowFrameworkMessage(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    return AfxMessageBox(lpszText, nType, nIDHelp);
}

CWinApp::CWinApp(LPCTSTR lpszAppName) : CWinAppCore(lpszAppName)
{
    AfxGetModuleState()->m_pCurrentWinApp = this;
    // The framework core's error reports show through the window layer's boxes.
    platform::afx::SetMessageBoxHook(&ShowFrameworkMessage);
}

CWinApp::~CWinApp()
{
    delete m_pRecentFileList;
    if (AfxGetModuleState()->m_pCurrentWinApp == this) AfxGetModuleState()->m_pCurrentWinApp = NULL;
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return static_cast<int>(m_msgCur.wParam);
}

int CWinApp::Run()
{
    // A program that started no main window has nothing to wait for.
    if (m_pMainWnd == NULL) AfxPostQuitMessage(0);
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // The first idle call updates command states, the second frees the
    // temporary objects; after that the loop waits for messages.
    if (lCount <= 1) CWinThread::OnIdle(lCount);
    return lCount < 1;
}

LRESULT CWinApp::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    return CWinThread::ProcessWndProcException(e, pMsg);
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    // The framework's choice of icon when the caller asks for none.
    if ((nType & MB_ICONMASK) == 0) {
        switch (nType & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL: nType |= MB_ICONEXCLAMATION; break;
        case MB_YESNO:
        case MB_YESNOCANCEL: nType |= MB_ICONQUESTION; break;
        default: break;
        }
    }
    HWND hWndOwner = platform::afx::SafeOwner(NULL);
    return ::MessageBox(hWndOwner, lpszPrompt, m_pszAppName, nType);
}

void CWinApp::DoWaitCursor(int nCode)
{
    m_nWaitCursorCount += nCode;
    if (m_nWaitCursorCount > 0) {
        HCURSOR restore = ::SetCursor(::LoadCursor(NULL, IDC_WAIT));
        if (nCode > 0 && m_nWaitCursorCount == 1) m_hcurWaitCursorRestore = restore;
    } else {
        m_nWaitCursorCount = 0;
        ::SetCursor(m_hcurWaitCursorRestore);
    }
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIcon(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    return ::LoadCursor(AfxFindResourceHandle(lpszResourceName, RT_GROUP_CURSOR), lpszResourceName);
}

void CCmdTarget::BeginWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp()) pApp->DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp()) pApp->DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp()) pApp->DoWaitCursor(0);
}

CWaitCursor::CWaitCursor() { AfxGetApp() ? AfxGetApp()->DoWaitCursor(1) : void(); }
CWaitCursor::~CWaitCursor() { AfxGetApp() ? AfxGetApp()->DoWaitCursor(-1) : void(); }
void CWaitCursor::Restore() { AfxGetApp() ? AfxGetApp()->DoWaitCursor(0) : void(); }

// ---------------------------------------------------------------------------
// Global access and start-up.

CWinThread* AFXAPI AfxGetThread() { return AfxGetApp(); }

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != NULL ? pThread->GetMainWnd() : NULL;
}

void AFXAPI AfxPostQuitMessage(int nExitCode) { ::PostQuitMessage(nExitCode); }

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL) return FALSE;
    pApp->InitAppCore(hInstance, lpCmdLine, nCmdShow);
    pApp->m_hPrevInstance = hPrevInstance;
    pApp->m_nThreadID = ::GetCurrentThreadId();
    return TRUE;
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) || !pApp->InitApplication())
        return -1;
    if (!pApp->InitInstance()) {
        if (pApp->m_pMainWnd != NULL) pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL) return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return ::MessageBox(platform::afx::SafeOwner(NULL), lpszText, NULL, nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    text.LoadString(nIDPrompt);
    if (nIDHelp == static_cast<UINT>(-1)) nIDHelp = nIDPrompt;
    return AfxMessageBox(text, nType, nIDHelp);
}

namespace platform::afx {

HWND SafeOwner(HWND hWndParent)
{
    HWND hWnd = hWndParent;
    if (hWnd == NULL) {
        CWnd* pMainWnd = AfxGetMainWnd();
        if (pMainWnd != NULL) hWnd = pMainWnd->m_hWnd;
    }
    if (hWnd == NULL) hWnd = ::GetActiveWindow();
    if (hWnd == NULL) return NULL;
    while (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) {
        HWND parent = ::GetParent(hWnd);
        if (parent == NULL) break;
        hWnd = parent;
    }
    return ::GetLastActivePopup(hWnd);
}

}  // namespace platform::afx
