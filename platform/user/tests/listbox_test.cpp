#include "user_fixture.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace {

using platform::user::automation::Pump;

class ListBoxTest : public UserTest {
protected:
    HWND List(DWORD style)
    {
        parent_ = MakeWindow();
        HWND list = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | style, 5, 5, 120, 100, parent_,
                                   reinterpret_cast<HMENU>(4), nullptr, nullptr);
        Log().clear();
        return list;
    }
    static LRESULT Add(HWND list, const char* text)
    {
        return SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    static std::string Item(HWND list, int i)
    {
        char text[64] = {};
        SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        return text;
    }
    size_t SelChanges()
    {
        size_t n = 0;
        for (const Received& r : Of(WM_COMMAND))
            n += r.hwnd == parent_ && HIWORD(r.wParam) == LBN_SELCHANGE;
        return n;
    }
    HWND parent_ = nullptr;
};

TEST_F(ListBoxTest, SortedListsInsertWithoutRegardToCaseAndFindByPrefix)
{
    HWND list = List(LBS_SORT | LBS_NOTIFY);
    EXPECT_EQ(Add(list, "pear"), 0);
    EXPECT_EQ(Add(list, "Apple"), 0);
    EXPECT_EQ(Add(list, "banana"), 1);
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("zzz")), 1);  // insert does not sort
    EXPECT_EQ(Item(list, 0), "Apple");
    EXPECT_EQ(Item(list, 1), "zzz");
    EXPECT_EQ(Item(list, 3), "pear");
    struct Case {
        UINT message;
        int start;
        const char* text;
        LRESULT found;
    } cases[] = {
        {LB_FINDSTRING, -1, "b", 2},       {LB_FINDSTRING, -1, "APP", 0},  {LB_FINDSTRING, 2, "a", 0},  // wraps
        {LB_FINDSTRINGEXACT, -1, "PEAR", 3}, {LB_FINDSTRINGEXACT, -1, "pea", LB_ERR}, {LB_FINDSTRING, -1, "q", LB_ERR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(list, c.message, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)), c.found)
            << c.text;
}

TEST_F(ListBoxTest, SingleSelectionNotifiesOnlyForAUsersPick)
{
    HWND list = List(LBS_NOTIFY);
    for (const char* t : {"a", "b", "c"})
        Add(list, t);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SelChanges(), 0u);
    EXPECT_TRUE(platform::user::automation::Pick(parent_, 4, "c"));
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SelChanges(), 1u);
    // A click on an item is the same pick.
    RECT r;
    SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    platform::user::automation::ClickAt(parent_, 4, POINT{r.left + 2, r.top + 2}, false);
    Pump();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SelChanges(), 2u);
    // Deleting the selected item leaves no selection; the count shrinks.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 7, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), LB_ERR);
}

TEST_F(ListBoxTest, MultipleAndExtendedSelection)
{
    HWND list = List(LBS_MULTIPLESEL);
    for (const char* t : {"a", "b", "c", "d"})
        Add(list, t);
    SendMessage(list, LB_SETSEL, TRUE, 1);
    SendMessage(list, LB_SETSEL, TRUE, 3);
    int items[4] = {};
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(items)), 2);
    EXPECT_EQ(items[0], 1);
    EXPECT_EQ(items[1], 3);
    SendMessage(list, LB_SETSEL, FALSE, -1);
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 0, 0), LB_ERR);  // single-selection only

    HWND extended = List(LBS_EXTENDEDSEL);
    for (const char* t : {"a", "b", "c", "d"})
        Add(extended, t);
    RECT r0, r2;
    SendMessage(extended, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0));
    SendMessage(extended, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r2));
    SendMessage(extended, WM_LBUTTONDOWN, 0, MAKELPARAM(2, r0.top + 1));
    SendMessage(extended, WM_LBUTTONUP, 0, MAKELPARAM(2, r0.top + 1));
    SendMessage(extended, WM_LBUTTONDOWN, MK_SHIFT, MAKELPARAM(2, r2.top + 1));
    SendMessage(extended, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(2, r2.top + 1));
    EXPECT_EQ(SendMessage(extended, LB_GETSELCOUNT, 0, 0), 3);
}

int measured = 0;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MEASUREITEM) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        mis->itemHeight = 10 + 5 * static_cast<UINT>(mis->itemData);
        ++measured;
        return TRUE;
    }
    return RecordingProc(hwnd, message, wParam, lParam);
}

TEST_F(ListBoxTest, OwnerDrawnVariableItemsAreMeasuredOneByOneAndKeepTheirData)
{
    HWND parent = MakeWindow();
    SetWindowLongPtr(parent, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(OwnerProc));
    HWND list = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE, 0, 0, 100, 100, parent,
                               reinterpret_cast<HMENU>(4), nullptr, nullptr);
    measured = 0;
    for (LPARAM data : {1, 2, 3})
        Add(list, reinterpret_cast<const char*>(data));
    EXPECT_EQ(measured, 3);
    RECT r;
    SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.top, 15 + 20);
    EXPECT_EQ(r.bottom - r.top, 25);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), 2);
    // Without LBS_HASSTRINGS the "text" is the item data.
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 3), 2);
    LRESULT hit = SendMessage(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 20));
    EXPECT_EQ(LOWORD(hit), 1);
    EXPECT_EQ(HIWORD(hit), 0);
    // Drawing asks the parent, item by item.
    Log().clear();
    UpdateWindow(list);
    size_t drawn = 0;
    for (const Received& r2 : Log())
        drawn += r2.message == WM_DRAWITEM;
    EXPECT_EQ(drawn, 3u);
}

}  // namespace

namespace {

TEST_F(ListBoxTest, DirectoryListingsNameFilesAndBracketFolders)
{
    auto& machine = platform::machine::Machine::Current();
    auto root = machine.ToHost("C:\\DATA");
    ASSERT_TRUE(root);
    std::filesystem::create_directories(*root / "sub");
    for (const char* name : {"A.TXT", "b.txt", "c.doc"})
        std::ofstream(*root / name) << "x";
    HWND list = List(LBS_SORT);
    ASSERT_GE(SendMessage(list, LB_DIR, DDL_DIRECTORY, reinterpret_cast<LPARAM>("C:\\DATA\\*.*")), 0);
    std::vector<std::string> items;
    for (int i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i)
        items.push_back(Item(list, i));
    for (const char* want : {"[sub]", "A.TXT", "b.txt", "c.doc"})
        EXPECT_NE(std::find(items.begin(), items.end(), want), items.end()) << want;
    EXPECT_EQ(std::find(items.begin(), items.end(), "[.]"), items.end());
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    SendMessage(list, LB_DIR, 0, reinterpret_cast<LPARAM>("C:\\DATA\\*.txt"));
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 2);
}

}  // namespace
