#include <afxwin.h>

#include "thread_state.h"

using platform::afx::GetThreadState;

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
    if (IS_INTRESOURCE(lpszTemplateName)) m_nIDHelp = LOWORD(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& state = GetThreadState();
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == NULL) {
        // The dialog being made meets its window at the first message its
        // procedure gets; from then on the framework's procedure comes first.
        CDialog* pInit = state.pDlgInit;
        if (pInit == NULL) return FALSE;
        state.pDlgInit = NULL;
        pInit->SubclassWindow(hWnd);
        pWnd = pInit;
    }
    if (message != WM_INITDIALOG) return FALSE;
    auto* pDlg = dynamic_cast<CDialog*>(pWnd);
    if (pDlg == NULL) return TRUE;
    try {
        return pDlg->OnInitDialog();
    } catch (CException* e) {
        MSG msg{};
        msg.hwnd = hWnd;
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        CWinThread* pThread = AfxGetThread();
        if (pThread != NULL) pThread->ProcessWndProcException(e, &msg);
        e->Delete();
        return FALSE;
    }
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = LOWORD(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    if (pParentWnd == NULL) pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;

    auto& state = GetThreadState();
    CDialog* previousInit = state.pDlgInit;
    state.pDlgInit = this;
    HWND hWnd = ::CreateDialogParam(AfxFindResourceHandle(lpszTemplateName, RT_DIALOG), lpszTemplateName,
                                    pParentWnd ? pParentWnd->m_hWnd : NULL, AfxDlgProc, 0);
    state.pDlgInit = previousInit;
    if (hWnd == NULL) return FALSE;
    if (m_hWnd != hWnd) SubclassWindow(hWnd);
    return TRUE;
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    if (pParentWnd == NULL) pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    auto& state = GetThreadState();
    CDialog* previousInit = state.pDlgInit;
    state.pDlgInit = this;
    HWND hWnd = ::CreateDialogIndirectParam(AfxGetResourceHandle(), lpDialogTemplate,
                                            pParentWnd ? pParentWnd->m_hWnd : NULL, AfxDlgProc, 0);
    state.pDlgInit = previousInit;
    if (hWnd == NULL) return FALSE;
    if (m_hWnd != hWnd) SubclassWindow(hWnd);
    return TRUE;
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

HWND CDialog::PreModal() { return platform::afx::SafeOwner(m_pParentWnd ? m_pParentWnd->m_hWnd : NULL); }

INT_PTR CDialog::DoModal()
{
    HWND hWndOwner = PreModal();
    auto& state = GetThreadState();
    CDialog* previousInit = state.pDlgInit;
    state.pDlgInit = this;
    INT_PTR result;
    if (m_lpDialogTemplate != NULL) {
        result = ::DialogBoxIndirectParam(AfxGetResourceHandle(), m_lpDialogTemplate, hWndOwner, AfxDlgProc, 0);
    } else {
        result = ::DialogBoxParam(AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG), m_lpszTemplateName, hWndOwner,
                                  AfxDlgProc, 0);
    }
    state.pDlgInit = previousInit;
    return result;
}

void CDialog::EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl != NULL) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // A modeless dialog gets the dialog keys (Tab, Enter, Escape, arrows,
    // mnemonics) from the program's own loop; a modal one from its loop.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) return ::IsDialogMessage(m_hWnd, pMsg);
    return FALSE;
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // Commands of menus and accelerators (not control ids) go on to the application.
    UINT code = static_cast<UINT>(nCode);
    if ((code != CN_COMMAND && code != CN_UPDATE_COMMAND_UI) || !(nID & 0x8000) || nID >= 0xF000) return FALSE;
    CWinThread* pThread = AfxGetThread();
    return pThread != NULL && pThread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
