// The calendar program's property-sheet bases: sheets laid out on a dialog
// template of their own, whose pages may carry the sheet's commands.
#pragma once

#include <afxdlgs.h>

// A page whose commands it does not handle itself go on to its sheet, so a
// button on the page can run a command of the sheet.
class MFC3_CPropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(MFC3_CPropertyPage)
public:
    explicit MFC3_CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0) : CPropertyPage(nIDTemplate, nIDCaption) {}
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
};

class MFC3_CPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(MFC3_CPropertySheet)
public:
    using CPropertySheet::CPropertySheet;

protected:
    using CPropertySheet::OnApply;
    using CPropertySheet::OnClose;
    using CPropertySheet::OnHelp;
};

// A sheet made from dialog template nIDTemplate: the static nIDPlaceholder
// marks where the tab control and the pages go; the template's other
// controls stay around them. OK, Cancel and Apply come under the pages.
class TWTabSheet : public MFC3_CPropertySheet {
    DECLARE_DYNAMIC(TWTabSheet)
public:
    TWTabSheet(UINT nIDTemplate, UINT nIDPlaceholder, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    UINT m_nIDPlaceholder;
};

// The rectangle of control nID in its parent's client coordinates; the
// control is destroyed. An empty rectangle when there is no such control.
CRect MfxDestroyStaticAndGetRect(CWnd* pParent, UINT nID);
