#include "dialog_items.h"

#include <cstdarg>
#include <cstdio>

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
    CListBox* pList = GetListBoxItem(pDialog, nID);
    if (pList == NULL)
        return;
    int sel = pList->GetCurSel();
    if (sel != LB_ERR)
        pList->GetText(sel, strText);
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
    return static_cast<CListBox*>(pDialog->GetDlgItem(nID));
}

CStatic* GetStaticItem(CWnd* pDialog, int nID)
{
    return static_cast<CStatic*>(pDialog->GetDlgItem(nID));
}

void SetItemFont(CWnd* pDialog, int nID, CFont* pFont)
{
    if (CWnd* pItem = pDialog->GetDlgItem(nID))
        pItem->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : NULL), TRUE);
}
