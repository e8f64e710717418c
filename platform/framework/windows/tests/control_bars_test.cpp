// Control bars in a frame: the tool bar from its resource, its buttons'
// commands and idle states, the status bar's prompts, and the frame's layout.
#include <afxext.h>

#include <user/automation.h>

#include "fixture_ids.h"
#include "test_app.h"

namespace {

namespace automation = platform::user::automation;

class CBarFrame : public CFrameWnd {
public:
    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    int counted = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
        if (!m_toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_FLYBY) ||
            !m_toolBar.LoadToolBar(IDR_BAR) || !m_statusBar.Create(this) || !m_statusBar.SetIndicators(indicators, 2))
            return -1;
        CWnd pane;
        pane.Create("static", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), this, AFX_IDW_PANE_FIRST);
        pane.Detach();
        return 0;
    }
    afx_msg void OnCount() { ++counted; }
    afx_msg void OnUpdateOff(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(IDC_BAR_COUNT, OnCount)
    ON_COMMAND(IDC_BAR_OFF, OnCount)
    ON_UPDATE_COMMAND_UI(IDC_BAR_OFF, OnUpdateOff)
    ON_UPDATE_COMMAND_UI(IDC_BAR_CHECKED, OnUpdateChecked)
END_MESSAGE_MAP()

class ControlBarTest : public AfxWindowTest {
protected:
    void SetUp() override
    {
        AfxWindowTest::SetUp();
        frame_ = new CBarFrame;
        ASSERT_TRUE(frame_->Create(NULL, "Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        theApp.m_pMainWnd = frame_;
        frame_->ShowWindow(SW_SHOW);
        frame_->RecalcLayout();
    }
    void TearDown() override
    {
        // Not as the main window: its end would post the quit message.
        theApp.m_pMainWnd = NULL;
        frame_->DestroyWindow();
        AfxWindowTest::TearDown();
    }
    // The idle update the message loop runs.
    void Idle() const
    {
        theApp.OnIdle(0);
        automation::Pump();
    }
    CBarFrame* frame_ = nullptr;
};

TEST_F(ControlBarTest, TheToolBarResourceGivesButtonsSeparatorsAndSizes)
{
    CToolBar& bar = frame_->m_toolBar;
    ASSERT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.GetItemID(0), static_cast<UINT>(IDC_BAR_COUNT));
    EXPECT_EQ(bar.GetButtonStyle(1), static_cast<UINT>(TBBS_SEPARATOR));
    EXPECT_EQ(bar.CommandToIndex(IDC_BAR_CHECKED), 3);
    EXPECT_EQ(bar.m_sizeButton, CSize(23, 22));
    EXPECT_EQ(bar.m_sizeImage, CSize(16, 15));
    CRect first, sep, third;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(1, &sep);
    bar.GetItemRect(2, &third);
    EXPECT_EQ(first.Width(), 23);
    EXPECT_EQ(sep.left, first.right);
    EXPECT_EQ(third.left, sep.right + 0);
    EXPECT_GT(sep.Width(), 0);

    // A separator given a width keeps it; the buttons after it move along.
    bar.SetButtonInfo(1, 42, TBBS_SEPARATOR, 100);
    bar.GetItemRect(2, &third);
    EXPECT_EQ(third.left, first.right + 100);
}

TEST_F(ControlBarTest, TheFrameStacksBarsAtItsEdgesAndGivesTheRestToThePane)
{
    CRect client, tool, status, pane;
    frame_->GetClientRect(&client);
    frame_->m_toolBar.GetWindowRect(&tool);
    frame_->m_statusBar.GetWindowRect(&status);
    frame_->GetDlgItem(AFX_IDW_PANE_FIRST)->GetWindowRect(&pane);
    frame_->ScreenToClient(&tool);
    frame_->ScreenToClient(&status);
    frame_->ScreenToClient(&pane);
    EXPECT_EQ(tool.top, 0);
    EXPECT_EQ(tool.Width(), client.Width());
    EXPECT_GE(tool.Height(), 22);
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_EQ(pane.top, tool.bottom);
    EXPECT_EQ(pane.bottom, status.top);

    // The View menu's command hides the tool bar and the pane takes its room.
    frame_->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(frame_->m_toolBar.IsVisible());
    frame_->GetDlgItem(AFX_IDW_PANE_FIRST)->GetWindowRect(&pane);
    frame_->ScreenToClient(&pane);
    EXPECT_EQ(pane.top, 0);

    // Docked at the bottom, a bar sits above the status bar, which keeps the edge.
    frame_->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    frame_->m_toolBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    frame_->EnableDocking(CBRS_ALIGN_ANY);
    frame_->DockControlBar(&frame_->m_toolBar, AFX_IDW_DOCKBAR_BOTTOM);
    frame_->m_toolBar.GetWindowRect(&tool);
    frame_->ScreenToClient(&tool);
    EXPECT_EQ(tool.bottom, client.bottom - status.Height());
}

TEST_F(ControlBarTest, ButtonsSendTheirCommandsUnlessTheirHandlersDisableThem)
{
    Idle();
    CToolBar& bar = frame_->m_toolBar;
    EXPECT_EQ(bar.GetButtonStyle(0) & TBBS_DISABLED, 0u);
    EXPECT_NE(bar.GetButtonStyle(2) & TBBS_DISABLED, 0u);
    EXPECT_NE(bar.GetButtonStyle(3) & TBBS_CHECKED, 0u);

    CRect rect;
    bar.GetItemRect(0, &rect);
    ASSERT_TRUE(automation::ClickAt(frame_->m_hWnd, AFX_IDW_TOOLBAR, rect.CenterPoint(), false));
    automation::Pump();
    EXPECT_EQ(frame_->counted, 1);
    bar.GetItemRect(2, &rect);
    automation::ClickAt(frame_->m_hWnd, AFX_IDW_TOOLBAR, rect.CenterPoint(), false);
    automation::Pump();
    EXPECT_EQ(frame_->counted, 1);
    // A press released off the button sends nothing.
    bar.GetItemRect(0, &rect);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.left + 2, rect.top + 2));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rect.right + 60, rect.top + 2));
    EXPECT_EQ(frame_->counted, 1);
}

TEST_F(ControlBarTest, PromptsOfButtonsAndMenusShowInTheStatusBarThenTheIdleMessage)
{
    CStatusBar& status = frame_->m_statusBar;
    frame_->SetMessageText(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(automation::Text(frame_->m_hWnd, AFX_IDW_STATUS_BAR), "Ready");
    CRect rect;
    frame_->m_toolBar.GetItemRect(0, &rect);
    frame_->m_toolBar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rect.left + 3, rect.top + 3));
    // Only the text before the newline; the rest is the button's tip.
    EXPECT_EQ(status.GetPaneText(0), CString("Counts a click"));
    frame_->m_toolBar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rect.right + 200, rect.top + 3));
    EXPECT_EQ(status.GetPaneText(0), CString("Ready"));

    frame_->SendMessage(WM_MENUSELECT, MAKEWPARAM(IDC_BAR_OFF, 0), 1);
    EXPECT_EQ(status.GetPaneText(0), CString("Never runs"));
    frame_->SendMessage(WM_EXITMENULOOP, FALSE, 0);
    EXPECT_EQ(status.GetPaneText(0), CString("Ready"));

    // The indicator pane holds its string and shows it while its key is on.
    EXPECT_EQ(status.GetPaneText(1), CString("CAP"));
    Idle();
    EXPECT_EQ(status.GetPaneStyle(1) & SBPS_DISABLED, (::GetKeyState(VK_CAPITAL) & 1) ? 0u : UINT(SBPS_DISABLED));
}

}  // namespace
