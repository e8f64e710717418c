#include "snapstyle_page.h"

#include "snapstyle_dialog_ids.h"
#include "snapstyle_index.h"
#include "snapstyle_sheet.h"
#include "snapstyle_strings.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CSnapStyleDlg, MFC3_CPropertyPage)

BEGIN_MESSAGE_MAP(CSnapStyleDlg, MFC3_CPropertyPage)
    ON_BN_CLICKED(IDC_SS_ADD, OnAdd)
    ON_BN_CLICKED(IDC_SS_ADD_ALL, OnAddAll)
    ON_BN_CLICKED(IDC_SS_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_SS_CLEAR_ALL, OnClearAll)
    ON_BN_CLICKED(IDC_SS_PREVIEW_TOGGLE, OnPreviewToggle)
    ON_CBN_SELCHANGE(IDC_SS_STYLE_LIST, OnStyleSelChange)
    ON_CBN_EDITUPDATE(IDC_SS_STYLE_LIST, OnStyleEditUpdate)
    ON_CBN_EDITCHANGE(IDC_SS_STYLE_LIST, OnNothing)
    ON_CBN_SELCHANGE(IDC_SS_LAYOUT_COMBO, OnNothing)
    ON_LBN_SELCHANGE(IDC_SS_LAYOUT_LIST, OnNothing)
    ON_COMMAND(IDC_SS_UNUSED_COMMAND, OnNothing)
END_MESSAGE_MAP()

CSnapStyleDlg::CSnapStyleDlg() : MFC3_CPropertyPage(IDD_SNAPSTYLE_PAGE) {}

void CSnapStyleDlg::DoDataExchange(CDataExchange* pDX)
{
    MFC3_CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SS_CLEAR_ALL, m_clearAll);
    DDX_Control(pDX, IDC_SS_LAYOUT_LIST, m_layoutList);
    DDX_Control(pDX, IDC_SS_LAYOUT_COMBO, m_layoutCombo);
    DDX_Control(pDX, IDC_SS_STYLE_LIST, m_styleList);
}

BOOL CSnapStyleDlg::OnInitDialog()
{
    MFC3_CPropertyPage::OnInitDialog();
    m_layoutCombo.AddListItems(0);
    CTwwinApp* app = dynamic_cast<CTwwinApp*>(AfxGetApp());
    TWCalDoc* doc = app != NULL ? app->CurrentDoc() : NULL;
    CCalendar* calendar = doc != NULL ? doc->Calendar() : NULL;
    if (calendar != NULL) m_layoutCombo.SetCurSel(m_layoutCombo.GetCmbFromIndex(calendar->GetLayoutType()));

    CString index, ext = SnapStyleString(IDS_SS_INDEX_EXT);
    m_nStyles = 0;
    if (snapstyl::ReadSnapStyleCount(index, ext, m_nStyles) != SS_OK) m_nStyles = 0;
    for (int n = 1; n <= m_nStyles; ++n) {
        CString styleFile, picFile, name;
        if (InitSnapStyleName(n, index, ext, styleFile, picFile, name) != SS_OK || name.IsEmpty()) continue;
        // The entry keeps its number, so that a missing name before it
        // does not shift the numbers of those after it.
        int item = m_styleList.AddString(name);
        if (item >= 0) m_styleList.SetItemData(item, static_cast<DWORD_PTR>(n));
    }
    m_styleList.SetCurSel(m_nInitialStyle);
    ShowSelectedName();
    return TRUE;
}

void CSnapStyleDlg::ShowSelectedName()
{
    m_name = SelectedStyleName();
    SetDlgItemText(IDC_SS_NAME, m_name);
}

CString CSnapStyleDlg::SelectedStyleName() const
{
    CString name;
    int item = m_styleList.GetCurSel();
    if (item >= 0) m_styleList.GetLBText(item, name);
    return name;
}

void CSnapStyleDlg::SelectStyle(int number)
{
    int item = 0;
    for (int i = 0; i < m_styleList.GetCount(); ++i)
        if (static_cast<int>(m_styleList.GetItemData(i)) == number) item = i;
    m_styleList.SetCurSel(item);
    SetModified();
    ShowSelectedName();
}

int CSnapStyleDlg::NeighbourStyle(int step) const
{
    int count = m_styleList.GetCount();
    if (count <= 0) return 0;
    int item = m_styleList.GetCurSel();
    item = item < 0 ? 0 : ((item + step) % count + count) % count;
    return static_cast<int>(m_styleList.GetItemData(item));
}

std::vector<int> CSnapStyleDlg::ChosenLayouts() const
{
    std::vector<int> layouts;
    int listed = m_layoutList.GetCount();
    for (int i = 0; i < listed; ++i) {
        CString name;
        m_layoutList.GetText(i, name);
        int item = m_layoutCombo.FindStringExact(-1, name);
        int layout = item >= 0 ? m_layoutCombo.GetKitLayoutIndex(item) : CB_ERR;
        if (layout != CB_ERR) layouts.push_back(layout);
    }
    if (listed == 0) {
        int item = m_layoutCombo.GetCurSel();
        int layout = item >= 0 ? m_layoutCombo.GetKitLayoutIndex(item) : CB_ERR;
        if (layout != CB_ERR) layouts.push_back(layout);
    }
    return layouts;
}

void CSnapStyleDlg::AddLayoutName(const CString& name)
{
    // FindStringExact ignores case; a layout is listed once by its exact name.
    for (int i = 0; i < m_layoutList.GetCount(); ++i) {
        CString listed;
        m_layoutList.GetText(i, listed);
        if (listed == name) return;
    }
    m_layoutList.AddString(name);
}

void CSnapStyleDlg::OnAdd()
{
    SetModified();
    int item = m_layoutCombo.GetCurSel();
    if (item < 0) return;
    CString name;
    m_layoutCombo.GetLBText(item, name);
    AddLayoutName(name);
}

void CSnapStyleDlg::OnAddAll()
{
    SetModified();
    for (int i = 0; i < m_layoutCombo.GetCount(); ++i) {
        CString name;
        m_layoutCombo.GetLBText(i, name);
        AddLayoutName(name);
    }
}

void CSnapStyleDlg::OnRemove()
{
    if (m_layoutList.GetCount() < 2) return;
    int selected = m_layoutList.GetSelCount();
    if (selected <= 0) return;
    std::vector<int> items(static_cast<size_t>(selected));
    selected = m_layoutList.GetSelItems(selected, items.data());
    items.resize(static_cast<size_t>(std::max(selected, 0)));
    // From the last, so that the indexes still to delete stay valid.
    std::sort(items.rbegin(), items.rend());
    for (int item : items)
        m_layoutList.DeleteString(static_cast<UINT>(item));
}

void CSnapStyleDlg::OnClearAll() { m_layoutList.ResetContent(); }

void CSnapStyleDlg::OnPreviewToggle()
{
    if (m_pStyleSheet != NULL) m_pStyleSheet->TogglePreview();
}

void CSnapStyleDlg::OnStyleSelChange()
{
    m_layoutList.ResetContent();
    int item = m_styleList.GetCurSel();
    if (m_pStyleSheet != NULL && item >= 0) {
        m_pStyleSheet->m_nStyle = static_cast<int>(m_styleList.GetItemData(item));
        m_pStyleSheet->ReloadPreview();
    }
    ShowSelectedName();
    SetModified();
}

void CSnapStyleDlg::OnStyleEditUpdate() { ShowSelectedName(); }

void CSnapStyleDlg::OnNothing() {}
