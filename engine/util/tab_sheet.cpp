#include <twutil/tab_sheet.h>

IMPLEMENT_DYNAMIC(MFC3_CPropertyPage, CPropertyPage)
IMPLEMENT_DYNAMIC(MFC3_CPropertySheet, CPropertySheet)
IMPLEMENT_DYNAMIC(TWTabSheet, MFC3_CPropertySheet)

BOOL MFC3_CPropertyPage::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CPropertyPage::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // Only commands travel on; notifications stay with the page's controls.
    if (nCode != CN_COMMAND || GetSheet() == NULL) return FALSE;
    return GetSheet()->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

TWTabSheet::TWTabSheet(UINT nIDTemplate, UINT nIDPlaceholder, CWnd* pParentWnd, UINT iSelectPage)
    : MFC3_CPropertySheet("", pParentWnd, iSelectPage), m_nIDPlaceholder(nIDPlaceholder)
{
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
    m_nIDHelp = nIDTemplate;
}

BOOL TWTabSheet::OnInitDialog()
{
    m_rectTabs = MfxDestroyStaticAndGetRect(this, m_nIDPlaceholder);
    return MFC3_CPropertySheet::OnInitDialog();
}

void TWTabSheet::OnOK() { MFC3_CPropertySheet::OnOK(); }

CRect MfxDestroyStaticAndGetRect(CWnd* pParent, UINT nID)
{
    CRect rect(0, 0, 0, 0);
    CWnd* control = pParent != NULL ? pParent->GetDlgItem(static_cast<int>(nID)) : NULL;
    if (control == NULL) return rect;
    control->GetWindowRect(&rect);
    pParent->ScreenToClient(&rect);
    control->DestroyWindow();
    return rect;
}
