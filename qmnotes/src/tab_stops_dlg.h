// CSetTabStops: asks for the tab stop width of a note in characters.
#pragma once

#include <afxwin.h>

#include "resource.h"


class CSetTabStops : public CDialog {
public:
    explicit CSetTabStops(CWnd* pParent = NULL) : CDialog(IDD_SET_TAB_STOPS, pParent) {}

    int m_nTabStops = 0;  // in average characters, 1 to 16

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
