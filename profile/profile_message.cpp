#include "profile_message.h"

#include <afxwin.h>

int ProfileMessageBox(LPCTSTR lpszText, UINT nType) { return AfxMessageBox(lpszText, nType); }
