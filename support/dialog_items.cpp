#include "dialog_items.h"

#include <cstdarg>
#include <cstdio>
#include <string>

BOOL EnableItem(CWnd* pDialog, int nID, BOOL bEnable)
{
    CWnd* pItem = pDialog->GetDlgItem(nID);
    if (pItem == NULL)
        return FALSE;
    pItem->EnableWindow(bEnable);
    return TRUE;
}

void GetItemText(CWnd* pDialog, int nID, CString& strText)
{
    if (CWnd* pItem = pDialog->GetDlgItem(nID))
        pItem->GetWindowText(strText);
}

void GetListSelText(CWnd* pDialog, int nID, CString& strText)
{
    strText.Empty();
    HWND hList = ::GetDlgItem(pDialog->m_hWnd, nID);
    if (hList == NULL)
        return;
    LRESULT sel = ::SendMessage(hList, LB_GETCURSEL, 0, 0);
    if (sel == LB_ERR)
        return;
    LRESULT length = ::SendMessage(hList, LB_GETTEXTLEN, WPARAM(sel), 0);
    if (length < 0)
        return;
    std::string text(size_t(length) + 1, '\0');
    ::SendMessage(hList, LB_GETTEXT, WPARAM(sel), reinterpret_cast<LPARAM>(text.data()));
    strText = text.c_str();
}

void SetItemTextF(CWnd* pDialog, int nID, LPCTSTR lpszFormat, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, lpszFormat);
    std::vsnprintf(buffer, sizeof buffer, lpszFormat, args);
    va_end(args);
    pDialog->SetDlgItemText(nID, buffer);
}

CListBox* GetListBoxItem(CWnd* pDialog, int nID)
{
    return dynamic_cast<CListBox*>(CWnd::FromHandlePermanent(::GetDlgItem(pDialog->m_hWnd, nID)));
}

CStatic* GetStaticItem(CWnd* pDialog, int nID)
{
    return dynamic_cast<CStatic*>(CWnd::FromHandlePermanent(::GetDlgItem(pDialog->m_hWnd, nID)));
}

void SetItemFont(CWnd* pDialog, int nID, CFont* pFont)
{
    if (CWnd* pItem = pDialog->GetDlgItem(nID))
        pItem->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : NULL), TRUE);
}
