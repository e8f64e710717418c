// The modeless Find and Replace dialogs driven as a person would, their owner
// recording every notice it is sent.
#include <commdlg.h>
#include <machine/machine.h>
#include <user/automation.h>
#include <winbase.h>
#include <winresource.h>
#include <winuser.h>

#include "this_module.h"
#include "temp_machine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace automation = platform::user::automation;

namespace {

constexpr int kCustomFind = 301;
constexpr int kExtraText = 1004;

struct Notice {
    DWORD flags;
    std::string findWhat, replaceWith;
    bool dialogAlive;
};
std::vector<Notice> notices;
HWND noticeDialog = nullptr;
int helpRequests = 0;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    static const UINT findMessage = RegisterWindowMessage(FINDMSGSTRING);
    static const UINT helpMessage = RegisterWindowMessage(HELPMSGSTRING);
    if (message == helpMessage) ++helpRequests;
    if (message == findMessage) {
        auto* fr = reinterpret_cast<LPFINDREPLACE>(lParam);
        notices.push_back({fr->Flags, fr->lpstrFindWhat, fr->lpstrReplaceWith ? fr->lpstrReplaceWith : "",
                           IsWindow(noticeDialog) != FALSE});
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class FindDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.hInstance = ThisModule();
        wc.lpszClassName = "FindOwner";
        RegisterClass(&wc);
        owner_ = CreateWindow("FindOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                              ThisModule(), nullptr);
        ASSERT_NE(owner_, nullptr);
        notices.clear();
        helpRequests = 0;
        fr_.lStructSize = sizeof fr_;
        fr_.hwndOwner = owner_;
        fr_.lpstrFindWhat = find_;
        fr_.wFindWhatLen = sizeof find_;
        fr_.lpstrReplaceWith = replace_;
        fr_.wReplaceWithLen = sizeof replace_;
    }
    void TearDown() override
    {
        for (const auto& w : automation::TopLevelWindows()) DestroyWindow(w.hwnd);
        automation::Pump();
    }
    HWND Open(bool replace)
    {
        HWND dialog = replace ? ReplaceText(&fr_) : FindText(&fr_);
        noticeDialog = dialog;
        automation::Pump();
        return dialog;
    }
    // A person's action, then what it set going.
    static bool Press(HWND dialog, int id) { return Pumped(automation::Click(dialog, id)); }
    static bool Check(HWND dialog, int id) { return Pumped(automation::Check(dialog, id, true)); }
    static bool Type(HWND dialog, int id, const char* text) { return Pumped(automation::Type(dialog, id, text)); }
    static bool Key(const char* key) { return Pumped(automation::Key(key)); }
    static bool Pumped(bool acted)
    {
        automation::Pump();
        return acted;
    }
    static bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }

    platform::machine::testing::TempMachine machine_;
    HWND owner_ = nullptr;
    FINDREPLACE fr_{};
    char find_[32] = "";
    char replace_[32] = "";
};

TEST_F(FindDialogTest, FindNextTellsTheOwnerTheTextAndOptionsAndEscapeEndsTheDialog)
{
    std::strcpy(find_, "cat");
    fr_.Flags = FR_DOWN;
    HWND dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner_);
    EXPECT_EQ(automation::Text(dialog, 0), "Find");
    EXPECT_EQ(automation::Text(dialog, edt1), "cat");
    EXPECT_EQ(automation::CheckState(dialog, rad2), BST_CHECKED);
    EXPECT_FALSE(Visible(dialog, pshHelp));
    EXPECT_EQ(automation::FindWindowByTarget("#1540"), dialog);

    ASSERT_TRUE(Type(dialog, edt1, "dog"));
    ASSERT_TRUE(Check(dialog, chx2));
    ASSERT_TRUE(Check(dialog, rad1));
    ASSERT_TRUE(Press(dialog, IDOK));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].flags, static_cast<DWORD>(FR_FINDNEXT | FR_MATCHCASE));
    EXPECT_EQ(notices[0].findWhat, "dog");

    // The dialog's keys come through the message loop: Enter is Find Next,
    // Escape closes, telling the owner while the dialog is still there.
    SetFocus(GetDlgItem(dialog, edt1));
    ASSERT_TRUE(Check(dialog, chx1));
    ASSERT_TRUE(Key("Enter"));
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].flags, static_cast<DWORD>(FR_FINDNEXT | FR_MATCHCASE | FR_WHOLEWORD));
    ASSERT_TRUE(Key("Escape"));
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[2].flags & (FR_DIALOGTERM | FR_FINDNEXT), static_cast<DWORD>(FR_DIALOGTERM));
    EXPECT_TRUE(notices[2].dialogAlive);
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(FindDialogTest, ReplaceAsksOnlyWithATextToFindAndAlwaysSearchesDown)
{
    std::strcpy(replace_, "mouse");
    fr_.Flags = FR_MATCHCASE;
    HWND dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(automation::Text(dialog, 0), "Replace");
    EXPECT_EQ(automation::Text(dialog, edt2), "mouse");
    EXPECT_EQ(automation::CheckState(dialog, chx2), BST_CHECKED);
    for (int id : {IDOK, psh1, psh2}) EXPECT_FALSE(automation::IsEnabled(dialog, id)) << id;
    EXPECT_FALSE(Press(dialog, psh2));
    SetFocus(GetDlgItem(dialog, edt1));
    ASSERT_TRUE(automation::Key("Enter"));  // a refused default button: nothing asked
    automation::Pump();
    EXPECT_TRUE(notices.empty());

    ASSERT_TRUE(Type(dialog, edt1, "cat"));
    for (int id : {IDOK, psh1, psh2}) EXPECT_TRUE(automation::IsEnabled(dialog, id)) << id;
    ASSERT_TRUE(Type(dialog, edt2, "dog"));
    ASSERT_TRUE(Press(dialog, psh1));
    ASSERT_TRUE(Press(dialog, psh2));
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].flags, static_cast<DWORD>(FR_REPLACE | FR_MATCHCASE | FR_DOWN));
    EXPECT_EQ(notices[1].flags, static_cast<DWORD>(FR_REPLACEALL | FR_MATCHCASE | FR_DOWN));
    EXPECT_EQ(notices[1].findWhat, "cat");
    EXPECT_EQ(notices[1].replaceWith, "dog");

    ASSERT_TRUE(Type(dialog, edt1, ""));
    EXPECT_FALSE(automation::IsEnabled(dialog, psh1));
    ASSERT_TRUE(Press(dialog, IDCANCEL));
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_TRUE(notices[2].flags & FR_DIALOGTERM);
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(FindDialogTest, OptionsAreHiddenOrDisabledAsAskedAndHelpGoesToTheOwner)
{
    fr_.Flags = FR_HIDEWHOLEWORD | FR_NOMATCHCASE | FR_NOUPDOWN | FR_SHOWHELP;
    HWND dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Visible(dialog, chx1));
    EXPECT_TRUE(Visible(dialog, chx2));
    EXPECT_FALSE(automation::IsEnabled(dialog, chx2));
    EXPECT_FALSE(automation::IsEnabled(dialog, rad1));
    EXPECT_FALSE(automation::IsEnabled(dialog, rad2));
    EXPECT_EQ(automation::CheckState(dialog, rad1), BST_CHECKED);  // no FR_DOWN: up
    EXPECT_TRUE(Visible(dialog, pshHelp));
    ASSERT_TRUE(Press(dialog, pshHelp));
    EXPECT_EQ(helpRequests, 1);
    EXPECT_TRUE(notices.empty());  // help is its own message, not a find notice
    DestroyWindow(dialog);
}

TEST_F(FindDialogTest, TheTextsStayWithinTheCallersBuffers)
{
    std::strcpy(find_, "abcdef");
    fr_.wFindWhatLen = 4;  // room for three characters and the NUL
    HWND dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(automation::Text(dialog, edt1), "abc");
    ASSERT_TRUE(Type(dialog, edt1, "dogs"));
    ASSERT_TRUE(Press(dialog, IDOK));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].findWhat, "dog");
    EXPECT_EQ(find_[4], 'e');  // nothing written past the buffer
    DestroyWindow(dialog);
}

struct HookLog {
    LPARAM initParam = 0;
    int swallowed = 0;
};
HookLog hookLog;

UINT_PTR CALLBACK FindHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        hookLog.initParam = lParam;
        SetDlgItemText(dialog, kExtraText, "hooked");
        return TRUE;
    }
    // The hook keeps the first Find Next to itself.
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK && hookLog.swallowed == 0) {
        ++hookLog.swallowed;
        return TRUE;
    }
    return FALSE;
}

TEST_F(FindDialogTest, ACustomTemplateAndHookSeeTheStructureAndMayKeepACommand)
{
    hookLog = {};
    std::strcpy(find_, "x");
    fr_.Flags = FR_ENABLETEMPLATE | FR_ENABLEHOOK | FR_DOWN;
    fr_.hInstance = ThisModule();
    fr_.lpTemplateName = MAKEINTRESOURCE(kCustomFind);
    fr_.lpfnHook = FindHook;
    fr_.lCustData = 77;
    HWND dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(automation::Text(dialog, 0), "Search");
    EXPECT_EQ(automation::Text(dialog, kExtraText), "hooked");
    EXPECT_EQ(hookLog.initParam, reinterpret_cast<LPARAM>(&fr_));
    ASSERT_TRUE(Press(dialog, IDOK));
    EXPECT_TRUE(notices.empty());
    ASSERT_TRUE(Press(dialog, IDOK));
    ASSERT_EQ(notices.size(), 1u);
    // A template without the direction buttons searches down; the caller's
    // own flags stay.
    EXPECT_EQ(notices[0].flags, static_cast<DWORD>(FR_FINDNEXT | FR_DOWN | FR_ENABLETEMPLATE | FR_ENABLEHOOK));
    EXPECT_EQ(fr_.lCustData, 77);
    DestroyWindow(dialog);

    // The same template given as bytes in memory.
    HRSRC found = FindResource(ThisModule(), MAKEINTRESOURCE(kCustomFind), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    fr_.Flags = FR_ENABLETEMPLATEHANDLE;
    fr_.hInstance = static_cast<HINSTANCE>(LockResource(LoadResource(ThisModule(), found)));
    dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(automation::Text(dialog, 0), "Search");
    DestroyWindow(dialog);
}

TEST_F(FindDialogTest, UnusableStructuresGiveNoDialog)
{
    struct Case {
        const char* what;
        DWORD size;
        bool owner;
        bool replace;
        WORD findLength, replaceLength;
        DWORD flags;
        LPCSTR templateName;
    } cases[] = {
        {"size", sizeof(FINDREPLACE) - 4, true, false, 32, 32, 0, nullptr},
        {"owner", sizeof(FINDREPLACE), false, false, 32, 32, 0, nullptr},
        {"find length", sizeof(FINDREPLACE), true, false, 0, 32, 0, nullptr},
        {"replace length", sizeof(FINDREPLACE), true, true, 32, 0, 0, nullptr},
        {"hook", sizeof(FINDREPLACE), true, false, 32, 32, FR_ENABLEHOOK, nullptr},
        {"template", sizeof(FINDREPLACE), true, false, 32, 32, FR_ENABLETEMPLATE, nullptr},
        {"resource", sizeof(FINDREPLACE), true, true, 32, 32, FR_ENABLETEMPLATE, MAKEINTRESOURCE(999)},
    };
    for (const Case& c : cases) {
        FINDREPLACE fr = fr_;
        fr.lStructSize = c.size;
        fr.hwndOwner = c.owner ? owner_ : nullptr;
        fr.wFindWhatLen = c.findLength;
        fr.wReplaceWithLen = c.replaceLength;
        fr.Flags = c.flags;
        fr.hInstance = ThisModule();
        fr.lpTemplateName = c.templateName;
        EXPECT_EQ(c.replace ? ReplaceText(&fr) : FindText(&fr), nullptr) << c.what;
    }
    fr_.lpstrReplaceWith = nullptr;
    EXPECT_EQ(ReplaceText(&fr_), nullptr);
}

}  // namespace
