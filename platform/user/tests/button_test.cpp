#include "user_fixture.h"

#include <wingdi.h>

namespace {

using platform::user::automation::Pump;

std::vector<DRAWITEMSTRUCT>& Drawn()
{
    static std::vector<DRAWITEMSTRUCT> drawn;
    return drawn;
}

LRESULT CALLBACK DrawingParent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        Drawn().push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return RecordingProc(hwnd, message, wParam, lParam);
}

class ControlTest : public UserTest {
protected:
    HWND Parent()
    {
        HWND p = MakeWindow();
        SetWindowLongPtr(p, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(DrawingParent));
        Drawn().clear();
        return p;
    }
    static HWND Child(HWND parent, const char* cls, DWORD style, int id, const char* text = "")
    {
        return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, 5, 5, 80, 24, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }
    std::vector<WORD> Clicks(HWND parent)
    {
        std::vector<WORD> ids;
        for (const Received& r : Of(WM_COMMAND))
            if (r.hwnd == parent && HIWORD(r.wParam) == BN_CLICKED)
                ids.push_back(LOWORD(r.wParam));
        return ids;
    }
};

TEST_F(ControlTest, ButtonKindsAnswerAClickAsWindowsDoes)
{
    HWND parent = Parent();
    struct Case {
        DWORD style;
        UINT checkAfterTwoClicks;
    } cases[] = {
        {BS_PUSHBUTTON, BST_UNCHECKED},  {BS_CHECKBOX, BST_UNCHECKED},       {BS_AUTOCHECKBOX, BST_UNCHECKED},
        {BS_AUTO3STATE, BST_INDETERMINATE}, {BS_AUTORADIOBUTTON, BST_CHECKED},
    };
    int id = 10;
    for (const Case& c : cases) {
        HWND b = Child(parent, "Button", c.style | WS_GROUP, id);
        Log().clear();
        SendMessage(b, BM_CLICK, 0, 0);
        SendMessage(b, BM_CLICK, 0, 0);
        EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.checkAfterTwoClicks)) << std::hex << c.style;
        EXPECT_EQ(Clicks(parent), (std::vector<WORD>{static_cast<WORD>(id), static_cast<WORD>(id)}));
        ++id;
    }
    // A disabled button takes no click.
    HWND off = Child(parent, "Button", BS_PUSHBUTTON | WS_DISABLED, 99);
    Log().clear();
    SendMessage(off, BM_CLICK, 0, 0);
    EXPECT_TRUE(Clicks(parent).empty());
    EXPECT_FALSE(platform::user::automation::Click(parent, 99));
}

TEST_F(ControlTest, AutoRadioButtonsUncheckTheRestOfTheirGroupOnly)
{
    HWND parent = Parent();
    HWND a = Child(parent, "Button", BS_AUTORADIOBUTTON | WS_GROUP, 1);
    HWND b = Child(parent, "Button", BS_AUTORADIOBUTTON, 2);
    HWND c = Child(parent, "Button", BS_AUTORADIOBUTTON | WS_GROUP, 3);  // a new group
    SendMessage(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(c, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(b, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), BST_CHECKED);
    // The checked one is the group's tab stop.
    EXPECT_TRUE(GetWindowLong(b, GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowLong(a, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(ControlTest, OwnerDrawnButtonsAskTheirParentWithTheirState)
{
    HWND parent = Parent();
    HWND b = Child(parent, "Button", BS_OWNERDRAW, 7);
    Pump();
    ASSERT_FALSE(Drawn().empty());
    EXPECT_EQ(Drawn().back().CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(Drawn().back().CtlID, 7u);
    EXPECT_EQ(Drawn().back().itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(Drawn().back().rcItem.right, 80);
    SendMessage(b, BM_SETSTATE, TRUE, 0);
    Pump();
    EXPECT_TRUE(Drawn().back().itemState & ODS_SELECTED);
    EnableWindow(b, FALSE);
    Pump();
    EXPECT_TRUE(Drawn().back().itemState & ODS_DISABLED);
}

TEST_F(ControlTest, PictureStaticsTakeTheSizeOfTheirImage)
{
    HWND parent = Parent();
    HWND picture = Child(parent, "Static", SS_BITMAP, 5);
    HBITMAP bitmap = CreateBitmap(30, 20, 1, 32, nullptr);
    EXPECT_EQ(SendMessage(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)), 0);
    RECT r;
    GetClientRect(picture, &r);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 20);
    EXPECT_EQ(SendMessage(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bitmap));
    HWND text = Child(parent, "Static", SS_LEFT, 6, "label");
    EXPECT_EQ(SendMessage(text, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)), 0);  // not a picture
    HWND icon = Child(parent, "Static", SS_ICON, 8, "#32515");
    EXPECT_NE(SendMessage(icon, STM_GETICON, 0, 0), 0);
    DestroyWindow(picture);
    DeleteObject(bitmap);
}

TEST_F(ControlTest, ScrollPositionsStayInTheirRange)
{
    HWND parent = Parent();
    HWND bar = Child(parent, "ScrollBar", SBS_HORZ, 4);
    struct Case {
        int min, max;
        UINT page;
        int asked, kept;
    } cases[] = {
        {0, 100, 0, 50, 50}, {0, 100, 0, 150, 100}, {0, 100, 0, -3, 0}, {0, 100, 10, 100, 91}, {10, 20, 0, 5, 10},
    };
    for (const Case& c : cases) {
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, c.min, c.max, c.page, c.asked, 0};
        SetScrollInfo(bar, SB_CTL, &si, TRUE);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.kept) << c.asked;
    }
    HWND window = CreateWindowEx(0, "Recorder", "", WS_POPUP | WS_VSCROLL, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    SetScrollRange(window, SB_VERT, 0, 10, FALSE);
    EXPECT_EQ(SetScrollPos(window, SB_VERT, 20, FALSE), 0);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 10);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 100 - GetSystemMetrics(SM_CXVSCROLL));
}

}  // namespace
