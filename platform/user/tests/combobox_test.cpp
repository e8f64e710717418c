#include "user_fixture.h"

#include <string>

namespace {

using platform::user::automation::Pump;

class ComboBoxTest : public UserTest {
protected:
    HWND Combo(DWORD style)
    {
        parent_ = MakeWindow();
        HWND combo = CreateWindowEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, 10, 10, 120, 150,
                                    parent_, reinterpret_cast<HMENU>(8), nullptr, nullptr);
        for (const char* t : {"pear", "Apple", "fig"})
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        Pump();
        Log().clear();
        return combo;
    }
    std::vector<WORD> Notifications()
    {
        std::vector<WORD> codes;
        for (const Received& r : Of(WM_COMMAND))
            if (r.hwnd == parent_ && LOWORD(r.wParam) == 8)
                codes.push_back(HIWORD(r.wParam));
        return codes;
    }
    static std::string TextOf(HWND w)
    {
        char text[64];
        GetWindowText(w, text, sizeof text);
        return text;
    }
    HWND parent_ = nullptr;
};

TEST_F(ComboBoxTest, ADropDownListShowsTheSelectionAndNotifiesAPick)
{
    HWND combo = Combo(CBS_DROPDOWNLIST | CBS_SORT);
    char first[16];
    SendMessage(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, "Apple");
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(TextOf(combo), "pear");
    EXPECT_TRUE(Notifications().empty());  // a program's choice is not announced
    RECT r;
    GetWindowRect(combo, &r);
    EXPECT_LT(r.bottom - r.top, 30);  // the field only; the list drops down
    ASSERT_TRUE(platform::user::automation::Pick(parent_, 8, "fig"));
    EXPECT_EQ(TextOf(combo), "fig");
    std::vector<WORD> codes = Notifications();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), static_cast<WORD>(CBN_SETFOCUS));
    EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<WORD>(CBN_SELCHANGE)), codes.end());
    // Dropping it down shows the list under the field, above everything.
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(Notifications().back(), static_cast<WORD>(CBN_DROPDOWN));
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(Notifications().back(), static_cast<WORD>(CBN_CLOSEUP));
    // The keyboard moves the selection.
    SetFocus(combo);
    platform::user::automation::Key("Up");
    Pump();
    EXPECT_EQ(TextOf(combo), "Apple");
}

TEST_F(ComboBoxTest, ADropDownHasAnEditWhoseChangesTheParentHears)
{
    HWND combo = Combo(CBS_DROPDOWN);
    HWND edit = GetDlgItem(combo, 1001);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(platform::user::automation::Type(parent_, 8, "kiwi"));
    EXPECT_EQ(TextOf(combo), "kiwi");
    std::vector<WORD> codes = Notifications();
    EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<WORD>(CBN_EDITCHANGE)), codes.end());
    EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("APPLE")), 1);
    SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("fi"));
    EXPECT_EQ(TextOf(combo), "fig");
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
}

}  // namespace

namespace {

// The drop-down list hangs flush under the box with its items from its top,
// and the edit field spans the box but for the button.
TEST_F(ComboBoxTest, TheListHangsFlushUnderTheBoxAndTheEditSpansIt)
{
    HWND combo = Combo(CBS_DROPDOWN);
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    RECT box{}, list{};
    GetWindowRect(combo, &box);
    HWND dropped = WindowFromPoint(POINT{box.left + 5, box.bottom + 3});
    ASSERT_NE(dropped, nullptr);
    ASSERT_NE(dropped, parent_);
    GetWindowRect(dropped, &list);
    POINT origin{0, 0};
    ClientToScreen(dropped, &origin);
    EXPECT_EQ(list.top, box.bottom);
    EXPECT_EQ(list.left, box.left);
    EXPECT_EQ(origin.y, list.top + 1) << "no menu bar's room above the items";
    HWND edit = GetDlgItem(combo, 1001);
    RECT editRect{};
    GetWindowRect(edit, &editRect);
    EXPECT_GE(editRect.right, box.right - GetSystemMetrics(SM_CXVSCROLL) - 4);
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

}  // namespace
