#include <billboards.h>

#include "setup_fixture.h"

using Billboards = SetupTest;

TEST_F(Billboards, TheShareOfBytesDonePicksTheBillboard)
{
    CSetupApp& app = Start("");
    struct Case {
        BOOL runFromSource;
        DWORD total, done;
        int shown;
    } cases[] = {
        {FALSE, 600, 0, 0},     {FALSE, 600, 99, 0},   {FALSE, 600, 100, 1}, {FALSE, 600, 199, 1},
        {FALSE, 600, 500, 5},   {FALSE, 600, 900, 5},  {FALSE, 0, 50, 0},    {TRUE, 600, 299, 0},
        {TRUE, 600, 300, 1},    {TRUE, 600, 600, 1},
        // 6 x 2,999,999,999 does not fit in 32 bits.
        {FALSE, 3000000000u, 2999999999u, 5},   {FALSE, 3000000000u, 1000000000u, 2},
    };
    for (const Case& c : cases) {
        app.m_bRunFromSource = c.runFromSource;
        StartBillboards(c.total);
        ShowBillboardFor(c.done);
        EXPECT_EQ(ShownBillboard(), c.shown) << c.total << " " << c.done;
        CloseBillboards();
        EXPECT_EQ(ShownBillboard(), -1);
    }
    Discard();
}

TEST_F(Billboards, AStepWithinOneShareKeepsThePanel)
{
    Start("");
    StartBillboards(600);
    ShowBillboardFor(100);
    CBillboardDialog* pPanel = ShownBillboardPanel();
    ASSERT_NE(pPanel, nullptr);
    ShowBillboardFor(150);
    EXPECT_EQ(ShownBillboardPanel(), pPanel);
    EXPECT_EQ(::GetWindow(pPanel->m_hWnd, GW_OWNER), AfxGetMainWnd()->m_hWnd);
    // Every panel, to be looked at: its picture whole, its text to the last line.
    for (int i = 0; i < 6; ++i) {
        ShowBillboardFor(DWORD(i * 100 + 50));
        ShownBillboardPanel()->UpdateWindow();
        platform::user::automation::Snapshot("billboard-" + std::to_string(i) + ".png");
    }
    CloseBillboards();
    Discard();
}

TEST_F(Billboards, BatchPanelsHaveNoSize)
{
    Start("/B");
    StartBillboards(10);
    CRect rect;
    ShownBillboardPanel()->GetWindowRect(&rect);
    EXPECT_TRUE(rect.IsRectEmpty());
    CloseBillboards();
    Discard();
}
