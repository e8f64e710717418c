#include <afxdlgs.h>

#include "../thread_state.h"

#include <cstring>

using platform::afx::GetThreadState;

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

BEGIN_MESSAGE_MAP(CFileDialog, CDialog)
END_MESSAGE_MAP()

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_ofn{}, m_bOpenFileDialog(bOpenFileDialog), m_szFileTitle{}, m_szFileName{}
{
    m_pParentWnd = pParentWnd;
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    m_ofn.lpstrDefExt = lpszDefExt;
    m_ofn.Flags = dwFlags | OFN_ENABLEHOOK;
    m_ofn.lpfnHook = AfxFileDialogHook;
    if (lpszFileName != NULL) {
        std::strncpy(m_szFileName, lpszFileName, sizeof m_szFileName - 1);
    }
    if (lpszFilter != NULL) {
        // The common dialog takes NUL-separated pairs; '|' stands in for NUL.
        m_strFilter = lpszFilter;
        for (int i = 0; i < m_strFilter.GetLength(); ++i)
            if (m_strFilter[i] == '|') m_strFilter.SetAt(i, '\0');
        m_ofn.lpstrFilter = m_strFilter;
        m_ofn.nFilterIndex = 1;
    }
}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = platform::afx::SafeOwner(m_pParentWnd ? m_pParentWnd->m_hWnd : NULL);
    m_ofn.Flags |= OFN_ENABLEHOOK;
    m_ofn.lpfnHook = AfxFileDialogHook;
    auto& state = GetThreadState();
    CDialog* previousInit = state.pDlgInit;
    state.pDlgInit = this;
    BOOL chosen = m_bOpenFileDialog ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn);
    state.pDlgInit = previousInit;
    return chosen ? IDOK : IDCANCEL;
}

UINT_PTR CALLBACK AfxFileDialogHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    static const UINT selectionMessage = ::RegisterWindowMessage(LBSELCHSTRING);
    static const UINT fileOkMessage = ::RegisterWindowMessage(FILEOKSTRING);
    auto& state = GetThreadState();
    if (message == WM_INITDIALOG) {
        auto* pDlg = dynamic_cast<CFileDialog*>(state.pDlgInit);
        if (pDlg == NULL || reinterpret_cast<LPARAM>(&pDlg->m_ofn) != lParam) return TRUE;
        state.pDlgInit = NULL;
        pDlg->SubclassWindow(hWnd);
        // From here on it is a dialog like any other: the framework's dialog
        // procedure runs its OnInitDialog (and reports what that throws).
        return static_cast<UINT_PTR>(AfxDlgProc(hWnd, message, wParam, lParam));
    }
    // Every other message has been through the object's own window procedure
    // already (the window is subclassed); only the common dialog's notices
    // are the hook's to route.
    auto* pDlg = dynamic_cast<CFileDialog*>(CWnd::FromHandlePermanent(hWnd));
    if (pDlg == NULL) return 0;
    if (message == selectionMessage) {
        pDlg->OnLBSelChangedNotify(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    }
    if (message == fileOkMessage) return pDlg->OnFileNameOK();
    return 0;
}

void CFileDialog::OnLBSelChangedNotify(UINT, UINT, UINT) {}

BOOL CFileDialog::OnFileNameOK() { return FALSE; }

void CFileDialog::OnOK() { Default(); }

void CFileDialog::OnCancel() { Default(); }

CString CFileDialog::GetPathName() const { return m_ofn.lpstrFile; }

CString CFileDialog::GetFileName() const
{
    if (m_ofn.lpstrFileTitle != NULL && m_ofn.lpstrFileTitle[0] != '\0') return m_ofn.lpstrFileTitle;
    return m_ofn.lpstrFile + m_ofn.nFileOffset;
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}
