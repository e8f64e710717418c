// Property sheets: pages from templates behind a tab control, the page
// notifications, Apply following the pages' modified marks, and the
// modal run's OK and Cancel.
#include <afxdlgs.h>
#include <user/automation.h>

#include "fixture_ids.h"
#include "test_app.h"

namespace {

class CRecordingPage : public CPropertyPage {
public:
    CRecordingPage(UINT id, std::vector<std::string>* calls) : CPropertyPage(id), calls_(calls) {}
    BOOL leave = TRUE;   // OnKillActive's answer
    BOOL apply = TRUE;   // OnApply's answer

    BOOL OnSetActive() override { return Note("set active"), CPropertyPage::OnSetActive(); }
    BOOL OnKillActive() override { return Note("kill active"), leave; }
    BOOL OnApply() override { return Note("apply"), apply; }
    void OnReset() override { Note("reset"); }

private:
    void Note(const char* what)
    {
        CString caption;
        GetWindowText(caption);
        calls_->push_back(std::string(static_cast<LPCTSTR>(caption)) + " " + what);
    }
    std::vector<std::string>* calls_;
};

class PropertySheetTest : public AfxWindowTest {
protected:
    std::vector<std::string> calls;
    CRecordingPage one{IDD_PAGE_ONE, &calls};
    CRecordingPage two{IDD_PAGE_TWO, &calls};
    CPropertySheet sheet{"Sheet"};

    void SetUp() override
    {
        AfxWindowTest::SetUp();
        sheet.AddPage(&one);
        sheet.AddPage(&two);
    }
    bool ApplyEnabled() { return ::IsWindowEnabled(::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW)) != FALSE; }
    CRect RectIn(HWND hwnd)
    {
        CRect r;
        ::GetWindowRect(hwnd, &r);
        sheet.ScreenToClient(&r);
        return r;
    }
};

TEST_F(PropertySheetTest, PagesSitInsideTheTabsWithTheButtonsBelow)
{
    ASSERT_TRUE(sheet.Create());
    CTabCtrl* tabs = sheet.GetTabControl();
    ASSERT_EQ(tabs->GetItemCount(), 2);
    char text[16] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    tabs->GetItem(1, &item);
    EXPECT_STREQ(text, "Two");
    EXPECT_EQ(sheet.GetActivePage(), &one);
    EXPECT_TRUE(one.IsWindowVisible());
    EXPECT_FALSE(two.IsWindowVisible());
    EXPECT_EQ(calls, (std::vector<std::string>{"One set active"}));

    // Both pages fit the body, which takes the larger page's size.
    CRect body = RectIn(tabs->m_hWnd);
    tabs->AdjustRect(FALSE, &body);
    CRect page = RectIn(one.m_hWnd);
    EXPECT_EQ(page, body);
    CRect second;
    two.GetWindowRect(&second);
    EXPECT_EQ(second.Size(), body.Size());
    CRect ok = RectIn(::GetDlgItem(sheet.m_hWnd, IDOK));
    CRect apply = RectIn(::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW));
    EXPECT_GT(ok.top, RectIn(tabs->m_hWnd).bottom);
    EXPECT_LT(ok.right, apply.left);
    EXPECT_EQ(apply.right, RectIn(tabs->m_hWnd).right);
    CRect client;
    sheet.GetClientRect(&client);
    EXPECT_GT(client.bottom, ok.bottom);
}

TEST_F(PropertySheetTest, ChangingPagesAsksTheOldPageToLetGo)
{
    ASSERT_TRUE(sheet.Create());
    calls.clear();
    one.leave = FALSE;
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    one.leave = TRUE;
    // A click on the second tab, as the user changes pages.
    CTabCtrl* tabs = sheet.GetTabControl();
    CRect r;
    tabs->GetItemRect(1, &r);
    tabs->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
    EXPECT_EQ(sheet.GetActivePage(), &two);
    EXPECT_EQ(tabs->GetCurSel(), 1);
    EXPECT_TRUE(two.IsWindowVisible());
    EXPECT_FALSE(one.IsWindowVisible());
    EXPECT_EQ(calls, (std::vector<std::string>{"One kill active", "One kill active", "Two set active"}));
}

TEST_F(PropertySheetTest, ApplyIsEnabledWhilePagesAreModifiedAndAppliesEveryPage)
{
    ASSERT_TRUE(sheet.Create());
    EXPECT_FALSE(ApplyEnabled());
    two.SetModified();
    EXPECT_TRUE(ApplyEnabled());
    calls.clear();
    sheet.SendMessage(WM_COMMAND, ID_APPLY_NOW);
    EXPECT_EQ(calls, (std::vector<std::string>{"One kill active", "One apply", "Two apply"}));
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_FALSE(two.IsModified());

    // A page that refuses keeps its mark, and becomes the page shown.
    two.SetModified();
    two.apply = FALSE;
    sheet.SendMessage(WM_COMMAND, ID_APPLY_NOW);
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_EQ(sheet.GetActivePage(), &two);
    // OK is refused the same way, and the modeless sheet stays.
    sheet.SendMessage(WM_COMMAND, IDOK);
    EXPECT_TRUE(::IsWindow(sheet.m_hWnd));
}

TEST_F(PropertySheetTest, AModalSheetEndsWithTheButtonPressed)
{
    namespace automation = platform::user::automation;
    automation::SetFailureHandler([](int line, const std::string& why) { FAIL() << line << ": " << why; });
    ASSERT_FALSE(automation::RunScript("wait \"Sheet\"\n"
                                       "type 1201 \"Ada\"\n"
                                       "click 1\n"));
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(calls, (std::vector<std::string>{"One set active", "One kill active", "One apply", "Two apply"}));
    EXPECT_EQ(one.m_hWnd, nullptr);

    calls.clear();
    ASSERT_FALSE(automation::RunScript("wait \"Sheet\"\nclick 2\n"));
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(calls, (std::vector<std::string>{"One set active", "One reset", "Two reset"}));
}

}  // namespace
