#include "tab_stops_dlg.h"

void CSetTabStops::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TAB_STOPS, m_nTabStops);
    DDV_MinMaxInt(pDX, m_nTabStops, 1, 16);
}
