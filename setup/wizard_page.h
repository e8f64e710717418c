// The wizard page base and the page chain. Each page is a modeless dialog
// over the background window, built from its own template (its id is the
// page id). GoToPage shows the page of an id; the new page, once painted,
// posts WM_PAGE_ACTIVATE to itself, whose handler destroys the page shown
// before and runs the page's own work. Page id -1 ends the setup.
#pragma once

#include <afxext.h>
#include <afxwin.h>

#define WM_PAGE_ACTIVATE (WM_USER + 0xC9)

// The page id that ends the setup.
const int kEndOfSetup = -1;

class CWizardPage : public CDialog {
public:
    CWizardPage(UINT nIDTemplate, int nNextPage);
    ~CWizardPage() override;

    // Centres the page over the background window.
    virtual void PositionPage();
    // Work done once the page is visible: the page to go to at once, or 0 to stay.
    virtual int DoPageWork();
    // The question string 5 asks; TRUE when the user confirms leaving.
    virtual BOOL ConfirmCancel();
    // FALSE makes GoToPage pass over the page.
    virtual BOOL ShouldShow();

    int GetPageId() const { return m_nTemplateId; }
    int GetNextPage() const { return m_nNextPage; }
    void SetNextPage(int nNextPage) { m_nNextPage = nNextPage; }
    int GetPreviousPage() const { return m_nPreviousPage; }
    void SetPreviousPage(int nPreviousPage) { m_nPreviousPage = nPreviousPage; }

    // Next: GoToPage(next page id). Pages that check input override it and
    // call it once the input is good.
    void OnOK() override;
    // Cancel and Escape: after ConfirmCancel, the aborted flag and page 116
    // (179 when uninstalling).
    void OnCancel() override;

protected:
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;

    // Back: next page id := previous page id, then the page's own OnOK.
    afx_msg void OnBack();
    afx_msg LRESULT OnPageActivate(WPARAM wParam, LPARAM lParam);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    // The bitmap button 1035 with the wizard picture.
    void LoadWizardPicture();

    DECLARE_MESSAGE_MAP()

    CBitmapButton m_wizardPicture;

private:
    int m_nTemplateId;
    int m_nNextPage;
    int m_nPreviousPage = 0;
    CRect m_rcNormal;  // the page's place before batch mode shrank it
};

// A page that ends a road: Escape ends the setup as its OK does, without a question.
class CClosingPage : public CWizardPage {
public:
    CClosingPage(UINT nIDTemplate, int nNextPage) : CWizardPage(nIDTemplate, nNextPage) {}
    void OnCancel() override { CWizardPage::OnOK(); }
};

// Shows the page of that id (kEndOfSetup ends the setup). Asked while a
// page is being created or doing its work, the change waits until that work
// returns, so that the running page is not deleted under it.
void GoToPage(int nPage);
// A new page of the table's class with its next page id, or NULL for an id
// outside the table: the table of the application object (CreatePage).
CWizardPage* PageFactory(int nPage);
// The 32-bit table, which the 16-bit one falls back on for the pages the
// builds share.
CWizardPage* PageFactory32(int nPage);

// Pages a test adds in front of the table; a maker answering NULL leaves the
// id to PageFactory.
using PageMaker = CWizardPage* (*)(int nPage);
void SetExtraPages(PageMaker maker);

// The chain's two pages: the one shown and the one the next activation destroys.
CWizardPage* GetCurrentPage();
CWizardPage* GetPreviousPageObject();
// Destroys the page before the current one once the current page has
// activated and nothing the old page owns is still up.
void ReleasePreviousPage();
