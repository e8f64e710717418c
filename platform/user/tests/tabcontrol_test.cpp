// The tab control: its items, the selection a click changes with the
// parent's consent, and the body area its parent puts pages in.
#include "user_fixture.h"

namespace {

// The parent's answer to TCN_SELCHANGING, and the notifications it got.
LRESULT g_refuse = FALSE;
std::vector<UINT> g_codes;

LRESULT CALLBACK TabParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        g_codes.push_back(header->code);
        return header->code == TCN_SELCHANGING ? g_refuse : 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class TabControlTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = TabParentProc;
        wc.lpszClassName = "TabParent";
        RegisterClass(&wc);
        parent_ = CreateWindowEx(0, "TabParent", "Tabs", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        tabs_ = CreateWindowEx(0, WC_TABCONTROL, "", WS_CHILD | WS_VISIBLE, 10, 10, 300, 200, parent_,
                               reinterpret_cast<HMENU>(77), nullptr, nullptr);
        g_refuse = FALSE;
        g_codes.clear();
    }
    int Insert(int at, const char* text, LPARAM param = 0)
    {
        TCITEM item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<char*>(text);
        item.lParam = param;
        return static_cast<int>(SendMessage(tabs_, TCM_INSERTITEM, at, reinterpret_cast<LPARAM>(&item)));
    }
    std::string Text(int index)
    {
        char buf[32] = {};
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = buf;
        item.cchTextMax = sizeof buf;
        SendMessage(tabs_, TCM_GETITEM, index, reinterpret_cast<LPARAM>(&item));
        return buf;
    }
    LPARAM CenterOf(int index)
    {
        RECT r{};
        SendMessage(tabs_, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
        return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    HWND parent_ = nullptr;
    HWND tabs_ = nullptr;
};

TEST_F(TabControlTest, ItemsKeepTheirOrderAndTheFirstBecomesTheSelection)
{
    EXPECT_EQ(SendMessage(tabs_, TCM_GETCURSEL, 0, 0), -1);
    EXPECT_EQ(Insert(0, "Style", 5), 0);
    EXPECT_EQ(Insert(9, "Colours"), 1);  // past the end: appended
    EXPECT_EQ(Insert(0, "First"), 0);    // before the selection: the selection moves along
    EXPECT_EQ(SendMessage(tabs_, TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(Text(0), "First");
    EXPECT_EQ(Text(1), "Style");
    EXPECT_EQ(SendMessage(tabs_, TCM_GETCURSEL, 0, 0), 1);
    TCITEM item{};
    item.mask = TCIF_PARAM;
    ASSERT_TRUE(SendMessage(tabs_, TCM_GETITEM, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.lParam, 5);
    EXPECT_FALSE(SendMessage(tabs_, TCM_GETITEM, 3, reinterpret_cast<LPARAM>(&item)));

    // A program's change tells the parent nothing.
    EXPECT_EQ(SendMessage(tabs_, TCM_SETCURSEL, 2, 0), 1);
    EXPECT_EQ(SendMessage(tabs_, TCM_SETCURSEL, 7, 0), -1);
    EXPECT_TRUE(g_codes.empty());
    EXPECT_TRUE(SendMessage(tabs_, TCM_DELETEITEM, 2, 0));
    EXPECT_EQ(SendMessage(tabs_, TCM_GETCURSEL, 0, 0), -1);
}

TEST_F(TabControlTest, AClickAsksTheParentFirstAndTellsItAfter)
{
    Insert(0, "One");
    Insert(1, "Two");
    g_refuse = TRUE;
    SendMessage(tabs_, WM_LBUTTONDOWN, MK_LBUTTON, CenterOf(1));
    EXPECT_EQ(SendMessage(tabs_, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(g_codes, (std::vector<UINT>{TCN_SELCHANGING}));

    g_refuse = FALSE;
    g_codes.clear();
    SendMessage(tabs_, WM_LBUTTONDOWN, MK_LBUTTON, CenterOf(1));
    EXPECT_EQ(SendMessage(tabs_, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(g_codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));

    // A click on the selected tab or beside the tabs changes nothing; the
    // arrow keys move along the row.
    g_codes.clear();
    SendMessage(tabs_, WM_LBUTTONDOWN, MK_LBUTTON, CenterOf(1));
    SendMessage(tabs_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(290, 100));
    EXPECT_TRUE(g_codes.empty());
    SendMessage(tabs_, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(SendMessage(tabs_, TCM_GETCURSEL, 0, 0), 0);
    TCHITTESTINFO hit{{290, 100}, 0};
    EXPECT_EQ(SendMessage(tabs_, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
    EXPECT_EQ(hit.flags, static_cast<UINT>(TCHT_NOWHERE));
}

TEST_F(TabControlTest, TheBodyAreaLiesUnderTheTabsAndAdjustsBothWays)
{
    Insert(0, "One");
    RECT tab{};
    SendMessage(tabs_, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
    RECT body{10, 10, 310, 210};
    SendMessage(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&body));
    EXPECT_GT(body.top, 10 + tab.bottom);
    EXPECT_GT(body.left, 10);
    EXPECT_LT(body.right, 310);
    EXPECT_LT(body.bottom, 210);
    SendMessage(tabs_, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&body));
    EXPECT_EQ(body.left, 10);
    EXPECT_EQ(body.top, 10);
    EXPECT_EQ(body.right, 310);
    EXPECT_EQ(body.bottom, 210);
}

}  // namespace
