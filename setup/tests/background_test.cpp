// The background window's gradient and palette.
#include <main_wnd.h>
#include <setup_ids.h>

#include "setup_fixture.h"

using Background = SetupTest;

TEST_F(Background, TheGradientHasOneBandPerRowFromBlueToBlack)
{
    Start("");
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CBitmap bitmap;
    CClientDC screen(NULL);
    bitmap.CreateCompatibleBitmap(&screen, 800, 600);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    CRect rect(0, 0, 800, 600);
    PaintGradient(&dc, rect, rect, FALSE, TW_GRADIENT_TOP, TW_GRADIENT_BOTTOM);
    EXPECT_EQ(dc.GetPixel(400, 0), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(400, 300), RGB(0, 0, 128));  // 255 - 127: the division truncates
    EXPECT_EQ(dc.GetPixel(400, 599), RGB(0, 0, 1));
    EXPECT_EQ(dc.GetPixel(0, 1), dc.GetPixel(799, 1));
    // Palette-relative colours come out the same on a true-colour screen.
    PaintGradient(&dc, rect, rect, TRUE, TW_GRADIENT_TOP, TW_GRADIENT_BOTTOM);
    EXPECT_EQ(dc.GetPixel(400, 300), RGB(0, 0, 128));
    dc.SelectObject(pOld);
}

TEST_F(Background, ThePaletteOfA256ColourDisplayGets236GradientEntries)
{
    CLogPalette log;
    log.Resize(20);  // the system's colours
    for (int i = 0; i < 20; ++i)
        log.SetEntry(i, BYTE(i), 0, 0, 0);
    ASSERT_TRUE(FillGradientEntries(log, 256, TW_GRADIENT_TOP, TW_GRADIENT_BOTTOM));
    ASSERT_EQ(log.GetCount(), 256);
    EXPECT_EQ(log.GetEntry(19).peRed, 19);  // the system's entries stay
    EXPECT_EQ(log.GetEntry(20).peBlue, 255);
    EXPECT_EQ(log.GetEntry(255).peBlue, 2);
    EXPECT_EQ(log.GetLogPalette()->palVersion, 0x300);
    // A display without a palette: nothing is built.
    CLogPalette none;
    none.Resize(20);
    EXPECT_FALSE(FillGradientEntries(none, 0, TW_GRADIENT_TOP, TW_GRADIENT_BOTTOM));
}

TEST_F(Background, TheWindowIsMaximisedWithTheTitleOverTheGradient)
{
    Start("");
    CWnd* pMain = AfxGetMainWnd();
    EXPECT_TRUE(pMain->IsZoomed());
    pMain->UpdateWindow();
    platform::user::automation::Snapshot("background.png");
    CClientDC dc(pMain);
    CRect client;
    pMain->GetClientRect(&client);
    EXPECT_EQ(dc.GetPixel(client.right - 5, 0), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(client.right - 5, client.bottom - 1) & 0xFFFF, 0u);
    // The title: white letters somewhere in its row, at the system's thumb offsets.
    int white = 0;
    int y = ::GetSystemMetrics(SM_CYVTHUMB) + 20;
    for (int x = 0; x < 400; ++x)
        white += dc.GetPixel(x, y) == RGB(255, 255, 255);
    EXPECT_GT(white, 10);
    Discard();
}

TEST_F(Background, ComingBackToTheSetupRepaintsTheBackground)
{
    Start("");
    GoToPage(IDD_NOT_INSTALLED);
    CWnd* pMain = AfxGetMainWnd();
    pMain->UpdateWindow();
    CRect update;
    ASSERT_FALSE(pMain->GetUpdateRect(&update));
    GetCurrentPage()->SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(pMain->GetUpdateRect(&update));
    CRect client;
    pMain->GetClientRect(&client);
    EXPECT_EQ(update, client);  // the whole background
    Discard();
}
