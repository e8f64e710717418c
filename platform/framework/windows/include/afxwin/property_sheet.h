// Property sheets: a dialog holding a tab control, one page (a child dialog
// from its own template) per tab, and the OK, Cancel and Apply buttons.
// Pages are told when they are shown (OnSetActive), left (OnKillActive) and
// applied (OnApply); Apply is enabled while a page is marked modified.
#pragma once

#include <afxwin/common_controls.h>
#include <afxwin/controls.h>
#include <afxwin/dialog.h>

#include <memory>
#include <vector>

#ifndef ID_APPLY_NOW
#define ID_APPLY_NOW 0x3021
#endif
#ifndef ID_HELP
#define ID_HELP 0xE146
#endif
#define AFX_IDC_TAB_CONTROL 0x3020

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    // The template must make a child dialog (WS_CHILD); its caption is the
    // tab's text unless nIDCaption names a string.
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);

    // Marks the page changed (or not); the sheet's Apply follows.
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; }
    CPropertySheet* GetSheet() const { return m_pSheet; }

    // The page is about to be shown: FALSE keeps the one before.
    virtual BOOL OnSetActive();
    // The page is about to be left (another tab, OK, Apply): FALSE keeps it.
    virtual BOOL OnKillActive();
    // OK or Apply: the page's values take effect; FALSE stops the sheet there.
    virtual BOOL OnApply();
    // Cancel: the page's changes are dropped.
    virtual void OnReset();
    // Cancel asked for: FALSE keeps the sheet open.
    virtual BOOL OnQueryCancel();
    void OnOK() override;
    void OnCancel() override;

    CString m_strCaption;

protected:
    DECLARE_MESSAGE_MAP()

private:
    friend class CPropertySheet;
    CPropertySheet* m_pSheet = NULL;
    BOOL m_bModified = FALSE;
};

class CPropertySheet : public CDialog {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    // The sheet does not own its pages; they outlive its window.
    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const { return GetPage(m_nActive); }
    int GetActiveIndex() const { return m_nActive; }
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
    CTabCtrl* GetTabControl() { return &m_tab; }
    void SetTitle(LPCTSTR lpszText);

    // Modal: IDOK or IDCANCEL, -1 when the sheet cannot be made.
    INT_PTR DoModal() override;
    // Modeless: OK and Cancel destroy the window.
    using CDialog::Create;
    BOOL Create(CWnd* pParentWnd = NULL, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);

    // Places the tab control, the pages inside it and the buttons under it,
    // and sizes the sheet to hold them.
    virtual void RecalcLayout();

    BOOL OnInitDialog() override;

protected:
    // Where the tab control goes, in client coordinates; empty: fitted
    // around the largest page.
    CRect m_rectTabs;

    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnApply();
    afx_msg void OnHelp();
    afx_msg void OnClose();
    afx_msg void OnTabSelChanging(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTabSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    friend class CPropertyPage;
    void UpdateApplyButton();
    void BuildTemplate(DWORD dwStyle, DWORD dwExStyle);
    BOOL ApplyPages();
    void ShowPage(int nPage);
    void CreatePage(CPropertyPage* pPage);
    void Finish(int nResult);

    CString m_strCaption;
    std::vector<CPropertyPage*> m_pages;
    int m_nActive = 0;
    BOOL m_bModeless = FALSE;
    CTabCtrl m_tab;
    std::unique_ptr<CButton> m_buttons[3];
    std::vector<WORD> m_template;
};
