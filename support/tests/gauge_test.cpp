// The gauge, the pump, window placing and the dialog helpers, on real windows.
#include <dialog_items.h>
#include <gauge.h>
#include <point_font.h>
#include <pump.h>
#include <user/automation.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "temp_machine.h"

namespace {

CWinApp theApp("Gauge Tests");

class WindowHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        static char commandLine[] = "";
        AfxWinInit(::GetModuleHandle(NULL), NULL, commandLine, SW_SHOWNORMAL);
        ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0, NULL, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                                     "Gauge", WS_POPUP | WS_VISIBLE, 20, 20, 340, 120, NULL, NULL));
    }
    void TearDown() override { parent_.DestroyWindow(); }

    platform::machine::testing::TempMachine machine_;
    CWnd parent_;
};

}  // namespace

TEST_F(WindowHelpers, AGaugeAt33PercentFillsAThirdAndCentresItsText)
{
    // The placeholder whose place the gauge takes.
    HWND holder = ::CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 300, 24, parent_.m_hWnd,
                                 reinterpret_cast<HMENU>(100), NULL, NULL);
    ASSERT_NE(holder, nullptr);
    CGauge gauge(0, 3, 1);
    ASSERT_TRUE(gauge.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &parent_, 100));
    EXPECT_FALSE(::IsWindow(holder));
    CRect rect;
    gauge.GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 300);
    EXPECT_EQ(rect.Height(), 24);
    gauge.UpdateWindow();
    // Beside the test program, to be looked at.
    std::filesystem::path png = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "gauge33.png";
    platform::user::automation::Snapshot(png.string(), parent_.m_hWnd);

    CClientDC dc(&gauge);
    COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT), window = ::GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(dc.GetPixel(2, 2), highlight);
    EXPECT_EQ(dc.GetPixel(98, 2), highlight);  // 300 x 33 / 100 = 99 columns filled
    EXPECT_EQ(dc.GetPixel(99, 2), window);
    EXPECT_EQ(dc.GetPixel(297, 21), window);
    // "33%" in the highlight colour, around the middle, on the unfilled side.
    int inked = 0, left = 300, right = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 100; x < 300; ++x)
            if (dc.GetPixel(x, y) == highlight) {
                ++inked;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(inked, 20);
    EXPECT_NEAR((left + right) / 2, 150, 3);

    gauge.OffsetPos(10, TRUE);  // beyond the maximum: held there
    EXPECT_EQ(gauge.GetPos(), 3u);
    EXPECT_EQ(dc.GetPixel(297, 2), highlight);
}

TEST_F(WindowHelpers, ThePercentageOfLargeCountsIsRight)
{
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CBitmap bitmap;
    CClientDC screen(NULL);
    bitmap.CreateCompatibleBitmap(&screen, 200, 20);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // 60 MB of 120 MB: (pos - min) x 100 does not fit in 32 bits.
    DrawPercentBar(&dc, CRect(0, 0, 200, 20), RGB(255, 255, 255), RGB(0, 0, 128), 0, 120000000, 60000000);
    EXPECT_EQ(dc.GetPixel(99, 1), RGB(0, 0, 128));
    EXPECT_EQ(dc.GetPixel(100, 1), RGB(255, 255, 255));
    // An empty range draws nothing: the old picture stays.
    dc.FillSolidRect(0, 0, 200, 20, RGB(1, 2, 3));
    DrawPercentBar(&dc, CRect(0, 0, 200, 20), RGB(255, 255, 255), RGB(0, 0, 128), 5, 5, 5);
    EXPECT_EQ(dc.GetPixel(150, 10), RGB(1, 2, 3));
    dc.SelectObject(pOld);
}

TEST_F(WindowHelpers, PumpingLeavesExactlyOneQuitMessage)
{
    parent_.PostMessage(WM_NULL);
    ::PostQuitMessage(7);
    PumpMessages();
    MSG msg;
    int quits = 0;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ++quits;
            EXPECT_EQ(msg.wParam, 7u);
        } else {
            ::DispatchMessage(&msg);  // paints, which would otherwise come back
        }
    }
    EXPECT_EQ(quits, 1);
}

TEST_F(WindowHelpers, PlacingKeepsTheWindowOnTheScreen)
{
    int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
    parent_.MoveWindow(0, 0, 200, 100);
    PlaceWindow(&parent_, 1, 2, 1, 3);
    CRect rect;
    parent_.GetWindowRect(&rect);
    EXPECT_EQ(rect.left, w / 2 - 100);
    EXPECT_EQ(rect.top, h / 3 - 50);
    parent_.MoveWindow(0, 0, w + 50, h + 50);
    PlaceWindow(&parent_, 1, 2, 3, 4);
    parent_.GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(0, 0));
}

TEST_F(WindowHelpers, DialogItemHelpersAreSafeWithoutControlsOrSelection)
{
    ::CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS, 0, 0, 100, 60, parent_.m_hWnd,
                   reinterpret_cast<HMENU>(200), NULL, NULL);
    ::CreateWindow("STATIC", "", WS_CHILD, 0, 0, 100, 20, parent_.m_hWnd, reinterpret_cast<HMENU>(201), NULL, NULL);
    parent_.SendDlgItemMessage(200, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("First"));
    CString text = "stale";
    GetListSelText(&parent_, 200, text);
    EXPECT_STREQ(text, "");  // no selection
    parent_.SendDlgItemMessage(200, LB_SETCURSEL, 0);
    GetListSelText(&parent_, 200, text);
    EXPECT_STREQ(text, "First");
    text = "stale";
    GetListSelText(&parent_, 999, text);
    EXPECT_STREQ(text, "");

    std::string longText(2000, 'x');
    SetItemTextF(&parent_, 201, "%s!", longText.c_str());
    EXPECT_EQ(parent_.GetDlgItem(201)->GetWindowTextLength(), 511);  // cut at the buffer
    SetItemTextF(&parent_, 201, "%d%%", 42);
    CString shown;
    GetItemText(&parent_, 201, shown);
    EXPECT_STREQ(shown, "42%");
    EXPECT_FALSE(EnableItem(&parent_, 999, TRUE));
    EXPECT_TRUE(EnableItem(&parent_, 201, FALSE));

    CPointFont font;
    ASSERT_TRUE(font.Create(NULL, "Arial", 8));
    LOGFONT lf;
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -11);
}
