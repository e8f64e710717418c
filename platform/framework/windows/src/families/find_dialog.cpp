#include <afxdlgs.h>

#include "../thread_state.h"

#include <cstring>

using platform::afx::GetThreadState;

IMPLEMENT_DYNAMIC(CFindReplaceDialog, CDialog)

BEGIN_MESSAGE_MAP(CFindReplaceDialog, CDialog)
END_MESSAGE_MAP()

CFindReplaceDialog::CFindReplaceDialog() : m_szFindWhat{}, m_szReplaceWith{}
{
    m_fr.lStructSize = sizeof m_fr;
    m_fr.lpstrFindWhat = m_szFindWhat;
    m_fr.wFindWhatLen = sizeof m_szFindWhat;
    m_fr.lpstrReplaceWith = m_szReplaceWith;
    m_fr.wReplaceWithLen = sizeof m_szReplaceWith;
}

BOOL CFindReplaceDialog::Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith, DWORD dwFlags,
                                CWnd* pParentWnd)
{
    if (pParentWnd == NULL) pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    m_fr.hwndOwner = pParentWnd != NULL ? pParentWnd->m_hWnd : NULL;
    m_fr.Flags = dwFlags | FR_ENABLEHOOK;
    m_fr.lpfnHook = AfxFindReplaceHook;
    // The notice's lParam is m_fr; this leads back from it to the dialog.
    m_fr.lCustData = reinterpret_cast<LPARAM>(this);
    std::strncpy(m_szFindWhat, lpszFindWhat != NULL ? lpszFindWhat : "", sizeof m_szFindWhat - 1);
    std::strncpy(m_szReplaceWith, lpszReplaceWith != NULL ? lpszReplaceWith : "", sizeof m_szReplaceWith - 1);

    auto& state = GetThreadState();
    CDialog* previousInit = state.pDlgInit;
    state.pDlgInit = this;
    HWND hWnd = bFindDialogOnly ? ::FindText(&m_fr) : ::ReplaceText(&m_fr);
    state.pDlgInit = previousInit;
    return hWnd != NULL && m_hWnd == hWnd;
}

CFindReplaceDialog* PASCAL CFindReplaceDialog::GetNotifier(LPARAM lParam)
{
    auto* fr = reinterpret_cast<LPFINDREPLACE>(lParam);
    if (fr == NULL) return NULL;
    auto* pDlg = reinterpret_cast<CFindReplaceDialog*>(fr->lCustData);
    return pDlg != NULL && &pDlg->m_fr == fr ? pDlg : NULL;
}

UINT_PTR CALLBACK AfxFindReplaceHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG) return 0;
    auto& state = GetThreadState();
    auto* pDlg = dynamic_cast<CFindReplaceDialog*>(state.pDlgInit);
    if (pDlg == NULL || reinterpret_cast<LPARAM>(&pDlg->m_fr) != lParam) return TRUE;
    state.pDlgInit = NULL;
    pDlg->SubclassWindow(hWnd);
    // From here on the framework's procedure sees every message first and
    // runs OnInitDialog as for any dialog.
    return static_cast<UINT_PTR>(AfxDlgProc(hWnd, message, wParam, lParam));
}

void CFindReplaceDialog::OnOK() { Default(); }

void CFindReplaceDialog::OnCancel() { Default(); }

void CFindReplaceDialog::PostNcDestroy() { delete this; }  // made with new, it goes with its window
