#include "wizard_page.h"

#include "main_wnd.h"
#include "setup_app.h"
#include "setup_ids.h"

namespace {

struct PageChain {
    CWizardPage* current = NULL;
    CWizardPage* previous = NULL;
    // Page creation and page work in progress; changes asked meanwhile wait.
    int busy = 0;
    int pending = 0;
    // A confirmed cancel's target wins over what the work returns.
    bool pendingIsCancel = false;
    // The current page has handled its activation.
    bool currentActivated = false;
};

PageChain g_chain;
PageMaker g_extraPages = NULL;

CWizardPage* MakePage(int nPage)
{
    if (g_extraPages != NULL)
        if (CWizardPage* pPage = g_extraPages(nPage))
            return pPage;
    return PageFactory(nPage);
}

void RequestPage(int nPage, bool bCancel)
{
    if (g_chain.busy > 0) {
        if (bCancel || !g_chain.pendingIsCancel) {
            g_chain.pending = nPage;
            g_chain.pendingIsCancel = bCancel;
        }
        return;
    }
    GoToPage(nPage);
}

struct PendingChange {
    int page = 0;
    bool cancel = false;
};

PendingChange TakePending()
{
    PendingChange change{g_chain.pending, g_chain.pendingIsCancel};
    g_chain.pending = 0;
    g_chain.pendingIsCancel = false;
    return change;
}

// Counts a stretch of page work for as long as it lives.
struct BusyScope {
    BusyScope() { ++g_chain.busy; }
    ~BusyScope() { --g_chain.busy; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace

void SetExtraPages(PageMaker maker) { g_extraPages = maker; }

CWizardPage* GetCurrentPage() { return g_chain.current; }
CWizardPage* GetPreviousPageObject() { return g_chain.previous; }

void GoToPage(int nPage)
{
    if (g_chain.busy > 0) {
        RequestPage(nPage, false);
        return;
    }
    // A previous page whose successor never activated is done with now:
    // there are never more than two pages.
    if (g_chain.previous != NULL) {
        CWizardPage* pStale = g_chain.previous;
        g_chain.previous = NULL;
        pStale->DestroyWindow();
    }
    CWizardPage* pShown = g_chain.current;
    int nPreviousId = pShown != NULL ? pShown->GetPageId() : 0;

    if (nPage == kEndOfSetup) {
        // The pages, owned by the background window, go with it; the loop ends.
        g_chain.current = NULL;
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->DestroyWindow();
        return;
    }

    CWizardPage* pPage = NULL;
    for (;;) {
        pPage = MakePage(nPage);
        if (pPage == NULL)
            break;
        pPage->SetPreviousPage(nPreviousId);
        if (pPage->ShouldShow())
            break;
        // Passed over: never anybody's previous page, and it has no window.
        nPage = pPage->GetNextPage();
        delete pPage;
        pPage = NULL;
        if (nPage == kEndOfSetup) {
            GoToPage(kEndOfSetup);
            return;
        }
    }

    BOOL created = FALSE;
    if (pPage != NULL) {
        g_chain.previous = pShown;
        g_chain.current = pPage;
        g_chain.currentActivated = false;
        BusyScope busy;
        created = pPage->Create(pPage->GetPageId(), AfxGetMainWnd());
    }
    if (!created) {
        // The setup stays on the page it was showing.
        if (pPage != NULL && g_chain.current == pPage)
            delete pPage;
        g_chain.current = pShown;
        g_chain.currentActivated = pShown != NULL;
        g_chain.previous = NULL;
        TakePending();
        AfxThrowResourceException();
    }
    pPage->UpdateWindow();
    // A change asked while the page was being made.
    PendingChange change = TakePending();
    if (change.page != 0)
        GoToPage(change.page);
}

// ---- CWizardPage

BEGIN_MESSAGE_MAP(CWizardPage, CDialog)
    ON_BN_CLICKED(IDC_BACK, OnBack)
    ON_MESSAGE(WM_PAGE_ACTIVATE, OnPageActivate)
    ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

CWizardPage::CWizardPage(UINT nIDTemplate, int nNextPage)
    : CDialog(), m_nTemplateId(int(nIDTemplate)), m_nNextPage(nNextPage)
{
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
}

CWizardPage::~CWizardPage()
{
    if (g_chain.current == this)
        g_chain.current = NULL;
    if (g_chain.previous == this)
        g_chain.previous = NULL;
}

void CWizardPage::PositionPage() { CenterWindow(); }

int CWizardPage::DoPageWork() { return 0; }

BOOL CWizardPage::ConfirmCancel()
{
    return AfxMessageBox(IDS_CONFIRM_CANCEL, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

BOOL CWizardPage::ShouldShow() { return TRUE; }

BOOL CWizardPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    PositionPage();
    GetWindowRect(&m_rcNormal);
    if (GetSetupApp()->m_bBatch)
        SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNOACTIVATE);
    PostMessage(WM_PAGE_ACTIVATE, 0, 0);
    return TRUE;
}

void CWizardPage::LoadWizardPicture()
{
    m_wizardPicture.AutoLoad(IDC_WIZARD_PICTURE, this);
    // The button takes the picture's size without a redraw; on a page that
    // is already shown the part it grew into must be painted too.
    m_wizardPicture.Invalidate(FALSE);
}

void CWizardPage::PostNcDestroy()
{
    // The page owns itself once its window exists.
    delete this;
}

void CWizardPage::OnOK() { GoToPage(m_nNextPage); }

void CWizardPage::OnCancel()
{
    if (!ConfirmCancel()) {
        // The page keeps the keyboard the question took.
        if (::GetFocus() == NULL || !::IsChild(m_hWnd, ::GetFocus()))
            SetFocus();
        return;
    }
    CSetupApp* pApp = GetSetupApp();
    pApp->SetAborted();
    RequestPage(pApp->NotCompletedPage(), true);
}

void CWizardPage::OnBack()
{
    m_nNextPage = m_nPreviousPage;
    OnOK();
}

void ReleasePreviousPage()
{
    CWizardPage* pPrevious = g_chain.previous;
    if (pPrevious == NULL || pPrevious == g_chain.current || !g_chain.currentActivated)
        return;
    // A page that owns a message or a report still up (it is disabled while
    // that runs) goes once the report is answered: destroying it would take
    // the report with it.
    if (pPrevious->m_hWnd != NULL && !::IsWindowEnabled(pPrevious->m_hWnd))
        return;
    g_chain.previous = NULL;
    pPrevious->DestroyWindow();
}

LRESULT CWizardPage::OnPageActivate(WPARAM, LPARAM)
{
    if (g_chain.current == this)
        g_chain.currentActivated = true;
    ReleasePreviousPage();
    int next = 0;
    try {
        BusyScope busy;
        next = DoPageWork();
    } catch (...) {
        // The work failed: the page stays and the error is reported, unless
        // the user confirmed a cancel meanwhile.
        PendingChange change = TakePending();
        if (change.cancel)
            GoToPage(change.page);
        throw;
    }
    PendingChange change = TakePending();
    if (change.cancel || (next == 0 && change.page != 0))
        next = change.page;

    if (next != 0) {
        GoToPage(next);
    } else if (GetSetupApp()->m_bBatch) {
        OnOK();
        // Still here after its own Next: a check failed, and the user must
        // see what waits.
        if (g_chain.current == this && m_hWnd != NULL) {
            SetWindowPos(NULL, m_rcNormal.left, m_rcNormal.top, m_rcNormal.Width(), m_rcNormal.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
            PositionPage();
        }
    }
    return 0;
}

void CWizardPage::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    // The background's palette again, and the background painted with it.
    if (auto* pMain = dynamic_cast<CMainWnd*>(AfxGetMainWnd())) {
        CDC* pDC = GetDC();
        CPalette* pOld = pMain->GetPalette() != NULL ? pDC->SelectPalette(pMain->GetPalette(), FALSE) : NULL;
        pDC->RealizePalette();
        if (pOld != NULL)
            pDC->SelectPalette(pOld, FALSE);
        ReleaseDC(pDC);
        pMain->Invalidate(TRUE);
    }
    CDialog::OnActivateApp(bActive, dwThreadID);
}
