#include "user_fixture.h"
#include "user_test_ids.h"

#include <string>

#include <user/screen.h>

namespace {

std::string MenuText(HMENU menu, UINT item, UINT flags)
{
    char text[64];
    GetMenuString(menu, item, text, sizeof text, flags);
    return text;
}

TEST_F(UserTest, MenusLoadFromResourcesAndKeepTheirState)
{
    HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(IDM_MAIN));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    HMENU file = GetSubMenu(menu, 0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(MenuText(menu, 0, MF_BYPOSITION), "&File");
    EXPECT_EQ(GetMenuItemCount(file), 3);
    EXPECT_EQ(GetMenuItemID(file, 0), 101u);
    EXPECT_EQ(MenuText(menu, 101, MF_BYCOMMAND), "&Open...\tCtrl+O");  // found inside the pop-up
    EXPECT_TRUE(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_TRUE(GetMenuState(menu, 102, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(menu, 102, MF_ENABLED), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(menu, 102, MF_BYCOMMAND) & MF_GRAYED, 0u);
    CheckMenuItem(menu, 103, MF_CHECKED);
    EXPECT_TRUE(GetMenuState(menu, 103, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(GetMenuItemID(menu, 0), static_cast<UINT>(-1));  // a pop-up has no id
    InsertMenu(file, 0, MF_BYPOSITION | MF_STRING, 100, "&New");
    EXPECT_EQ(GetMenuItemID(file, 0), 100u);
    DeleteMenu(menu, 101, MF_BYCOMMAND);
    EXPECT_EQ(GetMenuItemCount(file), 3);
    // A menu bar takes room from the client area.
    HWND w = MakeWindow();
    RECT before, after;
    GetClientRect(w, &before);
    SetMenu(w, menu);
    GetClientRect(w, &after);
    EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(GetMenu(w), menu);
}

TEST_F(UserTest, AcceleratorsTurnKeysIntoCommands)
{
    HACCEL table = LoadAccelerators(nullptr, MAKEINTRESOURCE(IDA_MAIN));
    ASSERT_NE(table, nullptr);
    HWND w = MakeWindow();
    platform::user::automation::Pump();
    Log().clear();
    for (const char* key : {"Ctrl+o", "o", "F1"})
        platform::user::automation::Key(key);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!TranslateAccelerator(w, table, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    std::vector<WORD> commands;
    for (const Received& r : Of(WM_COMMAND))
        commands.push_back(LOWORD(r.wParam));
    EXPECT_EQ(commands, (std::vector<WORD>{101, 103}));  // a plain o is typing, not Ctrl+O
    EXPECT_EQ(Of(WM_CHAR).size(), 1u);
}

}  // namespace

namespace {

TEST_F(UserTest, TheMenuBarOpensByItsMnemonicAndTheKeyboardChoosesACommand)
{
    namespace automation = platform::user::automation;
    automation::SetFailureHandler([](int line, const std::string& why) { FAIL() << line << ": " << why; });
    HWND w = MakeWindow();
    HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(IDM_MAIN));
    SetMenu(w, menu);
    EnableMenuItem(menu, 102, MF_ENABLED);
    automation::Pump();
    Log().clear();
    // Alt+F opens File with Open lit; Down passes the separator to Exit.
    auto png = dir_ / "menu.png";
    ASSERT_FALSE(automation::RunScript("key Alt+f\nkey Down\nsnapshot \"" + png.string() + "\"\nkey Enter\n"));
    MSG msg;
    while (Of(WM_COMMAND).empty() && GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    automation::Detach();
    ASSERT_EQ(Of(WM_COMMAND).size(), 1u);
    EXPECT_EQ(LOWORD(Of(WM_COMMAND)[0].wParam), 102);
    EXPECT_EQ(Of(WM_INITMENUPOPUP).size(), 1u);
    EXPECT_EQ(Of(WM_ENTERMENULOOP).size(), 1u);
    EXPECT_EQ(Of(WM_EXITMENULOOP).size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(png));
    if (const char* keep = std::getenv("TW_USER_KEEP_MENU_PNG"))
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
}

TEST_F(UserTest, APopupMenuReturnsTheItemClickedOrNothingWhenDismissed)
{
    namespace automation = platform::user::automation;
    automation::SetFailureHandler([](int line, const std::string& why) { FAIL() << line << ": " << why; });
    HWND w = MakeWindow();
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 7, "&Seven");
    AppendMenu(popup, MF_STRING | MF_GRAYED, 8, "&Eight");
    AppendMenu(popup, MF_STRING, 9, "&Nine");
    automation::Pump();
    // Items are 18 pixels high below a 3-pixel edge: the third item's middle is at y = 3 + 36 + 9.
    ASSERT_FALSE(automation::RunScript("key Escape\n"));
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 100, 100, 0, w, nullptr), 0);
    ASSERT_FALSE(automation::RunScript("key e\nkey n\n"));  // a grayed mnemonic does nothing
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 100, 100, 0, w, nullptr), 9);
    automation::Detach();
    // A click on an item, from the mouse.
    platform::user::InjectMouse(WM_LBUTTONDOWN, POINT{120, 100 + 3 + 9}, MK_LBUTTON);
    platform::user::InjectMouse(WM_LBUTTONUP, POINT{120, 100 + 3 + 9}, 0);
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 100, 100, 0, w, nullptr), 7);
}

TEST_F(UserTest, AMenuTrackedWithoutNoticesStillHasItsOwnerDrawItsItems)
{
    namespace automation = platform::user::automation;
    automation::SetFailureHandler([](int line, const std::string& why) { FAIL() << line << ": " << why; });
    HWND w = MakeWindow();
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_OWNERDRAW, 5, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(55)));
    AppendMenu(popup, MF_STRING, 6, "&Six");
    automation::Pump();
    ASSERT_FALSE(automation::RunScript("key Down\nkey Enter\n"));
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY, 100, 100, 0, w, nullptr), 5);
    automation::Detach();
    ASSERT_FALSE(Of(WM_MEASUREITEM).empty());
    EXPECT_TRUE(Of(WM_INITMENUPOPUP).empty());
    EXPECT_TRUE(Of(WM_MENUSELECT).empty());
    EXPECT_TRUE(Of(WM_ENTERMENULOOP).empty());
}

}  // namespace
