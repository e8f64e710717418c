// Reaching a dialog's controls by id. A missing control is reported by FALSE
// or by doing nothing.
#pragma once

#include <afxwin.h>

BOOL EnableItem(CWnd* pDialog, int nID, BOOL bEnable);
void GetItemText(CWnd* pDialog, int nID, CString& strText);
// The selected line of a list box; empty when there is no control or no selection.
void GetListSelText(CWnd* pDialog, int nID, CString& strText);
// printf-style into a 512-character buffer; a longer text is cut there.
void SetItemTextF(CWnd* pDialog, int nID, LPCTSTR lpszFormat, ...);
// The control's framework object when the dialog has bound one (DDX_Control,
// SubclassDlgItem) of that kind; NULL otherwise.
CListBox* GetListBoxItem(CWnd* pDialog, int nID);
CStatic* GetStaticItem(CWnd* pDialog, int nID);
void SetItemFont(CWnd* pDialog, int nID, CFont* pFont);
