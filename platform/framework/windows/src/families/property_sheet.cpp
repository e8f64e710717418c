#include <afxdlgs.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

namespace {

// The sheet's proportions in dialog units: margins around the tab control
// and the buttons, and the buttons' size.
constexpr int kMargin = 7;
constexpr int kButtonGap = 4;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;

constexpr UINT kButtonIds[3] = {IDOK, IDCANCEL, ID_APPLY_NOW};
constexpr const char* kButtonTexts[3] = {"OK", "Cancel", "&Apply"};

}  // namespace

// ---------------------------------------------------------------------------
// Pages

BEGIN_MESSAGE_MAP(CPropertyPage, CDialog)
END_MESSAGE_MAP()

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate)
{
    if (nIDCaption != 0) m_strCaption.LoadString(nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption) : CDialog(lpszTemplateName)
{
    if (nIDCaption != 0) m_strCaption.LoadString(nIDCaption);
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    m_bModified = bChanged;
    if (m_pSheet != NULL) m_pSheet->UpdateApplyButton();
}

BOOL CPropertyPage::OnSetActive() { return TRUE; }

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

// Enter and Escape on a page belong to the sheet; the page's own OK and
// Cancel end nothing.
void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

// ---------------------------------------------------------------------------
// Sheets

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
    ON_COMMAND(ID_APPLY_NOW, OnApply)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_WM_CLOSE()
    ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, OnTabSelChanging)
    ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, OnTabSelChange)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() = default;

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_nActive(static_cast<int>(iSelectPage))
{
    m_strCaption.LoadString(nIDCaption);
    m_pParentWnd = pParentWnd;
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption), m_nActive(static_cast<int>(iSelectPage))
{
    m_pParentWnd = pParentWnd;
}

CPropertySheet::~CPropertySheet()
{
    // Pages are often members of a derived sheet and are gone by now: they
    // are not touched here.
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (pPage == NULL) return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
    if (m_hWnd == NULL || m_tab.m_hWnd == NULL) return;
    // A page added to a sheet on the screen gets its tab and window at once.
    int index = GetPageCount() - 1;
    CreatePage(pPage);
    m_tab.InsertItem(index, pPage->m_strCaption);
    RecalcLayout();
}

void CPropertySheet::CreatePage(CPropertyPage* pPage)
{
    if (!pPage->Create(pPage->m_lpszTemplateName, this)) return;
    // The template's caption names the tab; the page itself shows no frame.
    if (pPage->m_strCaption.IsEmpty()) pPage->GetWindowText(pPage->m_strCaption);
    pPage->ModifyStyle(WS_CAPTION | WS_BORDER | WS_THICKFRAME | WS_SYSMENU | DS_MODALFRAME, 0, SWP_FRAMECHANGED);
    pPage->ModifyStyleEx(WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE, 0, SWP_FRAMECHANGED);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : NULL;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[static_cast<size_t>(i)] == pPage) return i;
    return -1;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (GetPage(nPage) == NULL) return FALSE;
    if (m_hWnd == NULL) {
        m_nActive = nPage;
        return TRUE;
    }
    if (nPage == m_nActive) return TRUE;
    CPropertyPage* current = GetActivePage();
    if (current != NULL && current->m_hWnd != NULL && !current->OnKillActive()) return FALSE;
    ShowPage(nPage);
    return TRUE;
}

void CPropertySheet::SetTitle(LPCTSTR lpszText)
{
    m_strCaption = lpszText;
    if (m_hWnd != NULL) SetWindowText(lpszText);
}

void CPropertySheet::BuildTemplate(DWORD dwStyle, DWORD dwExStyle)
{
    // A dialog template without controls: the sheet makes its own at
    // WM_INITDIALOG, sized to its pages.
    m_template.clear();
    DWORD style = dwStyle | DS_SETFONT;
    auto dword = [&](DWORD v) {
        m_template.push_back(LOWORD(v));
        m_template.push_back(HIWORD(v));
    };
    auto text = [&](const char* s) {
        for (; *s; ++s)
            m_template.push_back(static_cast<unsigned char>(*s));
        m_template.push_back(0);
    };
    dword(style);
    dword(dwExStyle);
    m_template.insert(m_template.end(), {0, 0, 0, 0, 0, 0, 0});  // no items, at 0,0, no size, no menu
    m_template.push_back(0);                                      // the dialog class
    text(m_strCaption);
    m_template.push_back(8);
    text("MS Sans Serif");
    m_lpDialogTemplate = reinterpret_cast<LPCDLGTEMPLATE>(m_template.data());
}

INT_PTR CPropertySheet::DoModal()
{
    m_bModeless = FALSE;
    if (m_lpszTemplateName == NULL) BuildTemplate(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0);
    return CDialog::DoModal();
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    m_bModeless = TRUE;
    if (dwStyle == static_cast<DWORD>(-1)) dwStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    if (m_lpszTemplateName != NULL) return CDialog::Create(m_lpszTemplateName, pParentWnd);
    BuildTemplate(dwStyle, dwExStyle);
    return CDialog::CreateIndirect(m_lpDialogTemplate, pParentWnd);
}

BOOL CPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strCaption.IsEmpty()) SetWindowText(m_strCaption);
    CFont* font = GetFont();
    m_tab.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), this, AFX_IDC_TAB_CONTROL);
    if (font != NULL) m_tab.SetFont(font, FALSE);
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = m_pages[static_cast<size_t>(i)];
        page->m_pSheet = this;
        CreatePage(page);
        m_tab.InsertItem(i, page->m_strCaption);
    }
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = std::make_unique<CButton>();
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (kButtonIds[i] == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        m_buttons[i]->Create(kButtonTexts[i], style, CRect(0, 0, 0, 0), this, kButtonIds[i]);
        if (font != NULL) m_buttons[i]->SetFont(font, FALSE);
    }
    // Under the pages, so that they paint over its body.
    ::SetWindowPos(m_tab.m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RecalcLayout();
    if (m_rectTabs.IsRectEmpty()) CenterWindow();
    int start = GetPage(m_nActive) != NULL ? m_nActive : 0;
    m_nActive = -1;
    if (GetPageCount() > 0) ShowPage(start);
    UpdateApplyButton();
    return TRUE;
}

void CPropertySheet::RecalcLayout()
{
    if (m_tab.m_hWnd == NULL) return;
    CRect units(kMargin, kButtonGap, kButtonWidth, kButtonHeight);
    MapDialogRect(&units);
    int margin = units.left, gap = units.top, width = units.right, height = units.bottom;

    CRect tabs = m_rectTabs;
    if (tabs.IsRectEmpty()) {
        CSize largest(0, 0);
        for (CPropertyPage* page : m_pages) {
            if (page->m_hWnd == NULL) continue;
            CRect r;
            page->GetWindowRect(&r);
            largest.cx = std::max(largest.cx, static_cast<LONG>(r.Width()));
            largest.cy = std::max(largest.cy, static_cast<LONG>(r.Height()));
        }
        tabs = CRect(0, 0, largest.cx, largest.cy);
        m_tab.AdjustRect(TRUE, &tabs);
        tabs.OffsetRect(margin - tabs.left, margin - tabs.top);
    }
    m_tab.MoveWindow(&tabs);
    CRect inside = tabs;
    m_tab.AdjustRect(FALSE, &inside);
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd != NULL)
            ::SetWindowPos(page->m_hWnd, NULL, inside.left, inside.top, inside.Width(), inside.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);

    int y = tabs.bottom + margin;
    int x = tabs.right;
    for (int i = 2; i >= 0; --i) {
        if (!m_buttons[i]) continue;
        x -= width;
        m_buttons[i]->MoveWindow(x, y, width, height);
        x -= gap;
    }

    // The client grows to hold the buttons; a sheet on its own template
    // keeps its width.
    CRect client, window;
    GetClientRect(&client);
    GetWindowRect(&window);
    int clientWidth = m_rectTabs.IsRectEmpty() ? tabs.right + margin : client.Width();
    int clientHeight = std::max(static_cast<int>(client.Height()), y + height + margin);
    if (m_rectTabs.IsRectEmpty()) clientHeight = y + height + margin;
    ::SetWindowPos(m_hWnd, NULL, 0, 0, window.Width() - client.Width() + clientWidth,
                   window.Height() - client.Height() + clientHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPropertySheet::ShowPage(int nPage)
{
    CPropertyPage* next = GetPage(nPage);
    if (next == NULL || next->m_hWnd == NULL) return;
    if (!next->OnSetActive()) {
        m_tab.SetCurSel(m_nActive);
        return;
    }
    CPropertyPage* previous = GetActivePage();
    m_nActive = nPage;
    m_tab.SetCurSel(nPage);
    next->ShowWindow(SW_SHOW);
    if (previous != NULL && previous != next && previous->m_hWnd != NULL) previous->ShowWindow(SW_HIDE);
}

void CPropertySheet::OnTabSelChanging(NMHDR*, LRESULT* pResult)
{
    CPropertyPage* current = GetActivePage();
    *pResult = current != NULL && current->m_hWnd != NULL && !current->OnKillActive();
}

void CPropertySheet::OnTabSelChange(NMHDR*, LRESULT* pResult)
{
    ShowPage(m_tab.GetCurSel());
    *pResult = 0;
}

void CPropertySheet::UpdateApplyButton()
{
    if (m_hWnd == NULL || !m_buttons[2] || m_buttons[2]->m_hWnd == NULL) return;
    BOOL modified = FALSE;
    for (CPropertyPage* page : m_pages)
        modified = modified || page->m_bModified;
    m_buttons[2]->EnableWindow(modified);
}

BOOL CPropertySheet::ApplyPages()
{
    CPropertyPage* current = GetActivePage();
    if (current != NULL && current->m_hWnd != NULL && !current->OnKillActive()) return FALSE;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = m_pages[static_cast<size_t>(i)];
        if (page->m_hWnd == NULL) continue;
        if (!page->OnApply()) {
            if (i != m_nActive) ShowPage(i);
            return FALSE;
        }
        page->m_bModified = FALSE;
    }
    UpdateApplyButton();
    return TRUE;
}

void CPropertySheet::Finish(int nResult)
{
    if (m_bModeless)
        DestroyWindow();
    else
        EndDialog(nResult);
}

void CPropertySheet::OnApply() { ApplyPages(); }

void CPropertySheet::OnOK()
{
    if (ApplyPages()) Finish(IDOK);
}

void CPropertySheet::OnCancel()
{
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd != NULL && !page->OnQueryCancel()) return;
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd != NULL) page->OnReset();
    Finish(IDCANCEL);
}

void CPropertySheet::OnHelp()
{
    CPropertyPage* page = GetActivePage();
    if (page != NULL && page->m_hWnd != NULL) page->SendMessage(WM_COMMAND, ID_HELP);
}

void CPropertySheet::OnClose() { OnCancel(); }
