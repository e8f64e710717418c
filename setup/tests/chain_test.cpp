// The page chain over the pages built so far, driven as a user would.
#include <closing_pages.h>
#include <error_report.h>
#include <pump.h>
#include <setup_ids.h>

#include "setup_fixture.h"

namespace {

const int kSkipped = 5000;

// A page that never wants to be shown.
class CSkippedPage : public CWizardPage {
public:
    CSkippedPage() : CWizardPage(kSkipped, IDD_FINISH) {}
    BOOL ShouldShow() override { return FALSE; }
};

// A page whose work fails with a damaged install profile.
class CFailingPage : public CClosingPage {
public:
    CFailingPage() : CClosingPage(IDD_NOT_INSTALLED, kEndOfSetup) {}
    int DoPageWork() override { throw new CInstallProfileException(0); }
};

// The finish page with its Back button usable, to walk back over the chain.
class CFinishWithBack : public CWizardPage {
public:
    CFinishWithBack() : CWizardPage(IDD_FINISH, kEndOfSetup) {}

protected:
    BOOL OnInitDialog() override
    {
        CWizardPage::OnInitDialog();
        GetDlgItem(IDC_BACK)->EnableWindow(TRUE);
        return TRUE;
    }
};

CWizardPage* ShareThenSkipped(int nPage)
{
    if (nPage == IDD_FINISH)
        return new CFinishWithBack;
    // The share warning leads to the page that is passed over, then to 115.
    if (nPage == IDD_SHARE_WARNING)
        return new CWizardPage(IDD_SHARE_WARNING, kSkipped);
    if (nPage == kSkipped)
        return new CSkippedPage;
    return NULL;
}

// A page that works a while, pumping messages, then moves on to 115.
class CWorkingPage : public CWizardPage {
public:
    static bool s_workReturned;
    CWorkingPage() : CWizardPage(IDD_SHARE_WARNING, kEndOfSetup) {}
    int DoPageWork() override
    {
        s_workReturned = false;
        for (int i = 0; i < 20; ++i) {
            PumpMessages();
            ::Sleep(100);
        }
        s_workReturned = GetPageId() == IDD_SHARE_WARNING;
        return IDD_FINISH;
    }
};
bool CWorkingPage::s_workReturned = false;

CWizardPage* Working(int nPage) { return nPage == IDD_SHARE_WARNING ? new CWorkingPage : NULL; }

CWizardPage* Failing(int nPage) { return nPage == IDD_NOT_INSTALLED ? new CFailingPage : NULL; }

}  // namespace

using Chain = SetupTest;

TEST_F(Chain, APagePassedOverLeavesThePageBeforeItAsPrevious)
{
    Start("");
    SetExtraPages(ShareThenSkipped);
    GoToPage(IDD_SHARE_WARNING);
    std::string trace = RunWith("wait #136\n"
                                "click 1\n"
                                "wait #115\n"
                                "click 1027\n"  // Back: to the page before the one passed over
                                "wait #136\n"
                                "key Escape\n"
                                "answer Yes\n"
                                "wait #116\n"
                                "click 1\n");
    std::string lines = PageLines(trace);
    EXPECT_EQ(lines.substr(0, lines.find("message")), "create #136 \"Warning\"\n"
                                                      "create #115 \"Tidewick 4.0 Setup\"\n"
                                                      "destroy #136\n"
                                                      "create #136 \"Warning\"\n"
                                                      "destroy #115\n");
}

TEST_F(Chain, CancelAnsweredNoStaysAndYesLeadsTo116)
{
    CSetupApp& app = Start("");
    GoToPage(IDD_SHARE_WARNING);
    // The share warning has no Cancel button: Escape is Cancel all the same.
    std::string trace = RunWith("wait #136\n"
                                "key Escape\n"
                                "answer No\n"
                                "wait #136\n"
                                "key Escape\n"
                                "answer Yes\n"
                                "wait #116\n"
                                "click 1\n");
    const char* question = "message \"Tidewick 4.0 Setup\" \"Tidewick 4.0  installation not complete. Do you "
                           "really want to exit Setup?\"";
    EXPECT_EQ(PageLines(trace), std::string("create #136 \"Warning\"\n") + question + " -> No\n" + question +
                                    " -> Yes\n"
                                    "create #116 \"Tidewick 4.0 Setup\"\n"
                                    "destroy #136\n"
                                    "destroy #116\n");
    EXPECT_TRUE(app.m_bAborted);
}

TEST_F(Chain, UninstallCancelAsksString56AndLeadsTo179)
{
    CSetupApp& app = Start("/U");
    app.StartUninstall();
    EXPECT_STREQ(*app.m_pProfilePath, *app.m_pLogPath);
    std::string trace = RunWith("wait #1545\n"
                                "snapshot page1545.png window\n"
                                "click 2\n"
                                "answer No\n"
                                "key Escape\n"
                                "answer Yes\n"
                                "wait #179\n"
                                "click 1\n");
    const char* question = "message \"Tidewick 4.0 Setup\" \"Tidewick 4.0  Uninstallation not complete. Do you "
                           "really want to exit Unsetup?\"";
    EXPECT_EQ(PageLines(trace), std::string("create #1545 \"Removing Tidewick 4.0\"\n") + question + " -> No\n" +
                                    question +
                                    " -> Yes\n"
                                    "create #179 \"Tidewick 4.0 Unsetup\"\n"
                                    "destroy #1545\n"
                                    "destroy #179\n");
    EXPECT_TRUE(app.m_bUninstallCancelled);
}

TEST_F(Chain, EscapeOnTheLastPagesEndsTheSetupWithoutAQuestion)
{
    for (int page : {IDD_FINISH, IDD_NOT_INSTALLED, IDD_NOT_UNINSTALLED, IDD_REMOVED, IDD_RESTART}) {
        Start("");
        GoToPage(page);
        std::string id = std::to_string(page);
        std::string trace = RunWith("wait #" + id + "\nsnapshot page" + id + ".png window\nkey Escape\n");
        std::string lines = PageLines(trace);
        EXPECT_EQ(lines.find("message"), std::string::npos) << lines;
        EXPECT_NE(lines.find("destroy #" + id), std::string::npos) << lines;
        EXPECT_EQ(lines.find("journal"), std::string::npos) << lines;  // 138's Cancel does not restart
        Discard();
    }
}

TEST_F(Chain, ACancelConfirmedDuringAPagesWorkWinsOverItsNextPage)
{
    CSetupApp& app = Start("");
    SetExtraPages(Working);
    GoToPage(IDD_SHARE_WARNING);
    // The page pumps while it works: the Escape and the answer arrive then.
    std::string trace = RunWith("wait #136\n"
                                "key Escape\n"
                                "answer Yes\n"
                                "wait #116\n"
                                "click 1\n");
    std::string lines = PageLines(trace);
    EXPECT_EQ(lines.find("#115"), std::string::npos) << lines;  // the work's own next page
    EXPECT_NE(lines.find("create #116"), std::string::npos) << lines;
    EXPECT_TRUE(app.m_bAborted);
    EXPECT_TRUE(CWorkingPage::s_workReturned);  // the page was not deleted under its work
}

TEST_F(Chain, APageThatCannotBeMadeLeavesTheChainWhereItWas)
{
    Start("");
    GoToPage(IDD_SHARE_WARNING);
    CWizardPage* pShown = GetCurrentPage();
    ASSERT_NE(pShown, nullptr);
    // An id outside the table: the resource exception is reported.
    bool thrown = false;
    try {
        GoToPage(4999);
    } catch (CException* e) {
        thrown = e->IsKindOf(RUNTIME_CLASS(CResourceException));
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(GetCurrentPage(), pShown);
    EXPECT_EQ(GetPreviousPageObject(), nullptr);
}

TEST_F(Chain, BatchPagesAreInvisibleAndPressTheirOwnNext)
{
    Start("/B");
    GoToPage(IDD_SHARE_WARNING);
    std::string trace = RunWith("");
    EXPECT_EQ(PageLines(trace), "create #136 \"Warning\"\n"
                                "destroy #136\n");
}

TEST_F(Chain, AnExceptionInAPagesWorkShowsTheProfileErrorCollapsedThenExpanded)
{
    Start("");
    SetExtraPages(Failing);
    GoToPage(IDD_NOT_INSTALLED);
    std::string trace = RunWith("wait #1544\n"
                                "expect 141 \"Setup cannot continue\"\n"
                                "expect 140 \"Incomplete or missing profile.\"\n"
                                "expect 144 \"9.0 (CInstallProfileException)\"\n"
                                "expect 119 \"&More>>\"\n"
                                "expect-enabled 152 off\n"
                                "snapshot error-collapsed.png window\n"
                                "click 119\n"
                                "expect 119 \"&More<<\"\n"
                                "expect-enabled 152 on\n"
                                "snapshot error-expanded.png window\n"
                                "click 1\n"
                                "wait #116\n"
                                "click 1\n");
    EXPECT_EQ(PageLines(trace), "create #116 \"Tidewick 4.0 Setup\"\n"
                                "create #1544 \"Warning\"\n"
                                "destroy #1544\n"
                                "destroy #116\n");
}

namespace {

// A page whose Next check always fails, and that notes where it stands when
// the user cancels it.
class CStuckPage : public CWizardPage {
public:
    static CRect s_rect;
    CStuckPage() : CWizardPage(IDD_SHARE_WARNING, kEndOfSetup) {}
    void OnOK() override {}
    void OnCancel() override
    {
        GetWindowRect(&s_rect);
        CWizardPage::OnCancel();
    }
};
CRect CStuckPage::s_rect;

CWizardPage* Stuck(int nPage) { return nPage == IDD_SHARE_WARNING ? new CStuckPage : NULL; }

// A page whose painting fails.
class CBadPaintPage : public CClosingPage {
public:
    CBadPaintPage() : CClosingPage(IDD_NOT_INSTALLED, kEndOfSetup) {}

protected:
    afx_msg void OnPaint() { AfxThrowNotSupportedException(); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBadPaintPage, CClosingPage)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CWizardPage* BadPaint(int nPage) { return nPage == IDD_NOT_INSTALLED ? new CBadPaintPage : NULL; }

}  // namespace

TEST_F(Chain, ABatchPageThatStaysAfterItsOwnNextIsShownAtItsSize)
{
    Start("/B");
    SetExtraPages(Stuck);
    GoToPage(IDD_SHARE_WARNING);
    RunWith("key Escape\nanswer Yes\n");
    EXPECT_GT(CStuckPage::s_rect.Width(), 100);
    EXPECT_GT(CStuckPage::s_rect.Height(), 50);
}

TEST_F(Chain, APaintThatThrowsIsReportedOnce)
{
    Start("");
    SetExtraPages(BadPaint);
    std::string trace = RunWith("wait #1544\nclick 1\nwait-gone #1544\nwait #116\nclick 1\n",
                                [] { GoToPage(IDD_NOT_INSTALLED); });
    size_t first = trace.find("create #1544");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(trace.find("create #1544", first + 1), std::string::npos) << trace;
}
