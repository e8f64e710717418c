#include "user_fixture.h"
#include "user_test_ids.h"

#include <fstream>
#include <winresource.h>

namespace {

namespace automation = platform::user::automation;
using automation::Key;
using automation::Pump;

std::vector<int>& Commands()
{
    static std::vector<int> commands;
    return commands;
}

INT_PTR CALLBACK FormProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SendDlgItemMessage(dialog, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("beta"));
        SendDlgItemMessage(dialog, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Alpha"));
        return TRUE;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        Commands().push_back(LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

class DialogTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        Commands().clear();
    }
    HWND Form()
    {
        HWND dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(IDD_FORM), nullptr, FormProc, 0);
        EXPECT_NE(dialog, nullptr);
        ShowWindow(dialog, SW_SHOW);
        Pump();
        return dialog;
    }
    static int FocusId() { return GetDlgCtrlID(GetFocus()); }
};

TEST_F(DialogTest, TheTemplateGivesControlsInDialogUnitsOfItsFont)
{
    HWND dialog = Form();
    RECT r{0, 0, 200, 130};
    MapDialogRect(dialog, &r);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, r.right);
    EXPECT_EQ(client.bottom, r.bottom);
    RECT ok;
    GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
    RECT want{89, 105, 139, 119};
    MapDialogRect(dialog, &want);
    EXPECT_EQ(ok.right - ok.left, want.right - want.left);
    EXPECT_EQ(ok.bottom - ok.top, want.bottom - want.top);
    char caption[16];
    GetWindowText(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Form");
    // The list is sorted without regard to case.
    char first[16];
    SendDlgItemMessage(dialog, IDC_LIST, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, "Alpha");
}

TEST_F(DialogTest, TabAndShiftTabWalkTheTabStopsAndWrap)
{
    HWND dialog = Form();
    EXPECT_EQ(FocusId(), IDC_NAME);  // WM_INITDIALOG returned TRUE: the first tab stop
    std::vector<int> forward;
    for (int i = 0; i < 8; ++i) {
        Key("Tab");
        Pump();
        forward.push_back(FocusId());
    }
    EXPECT_EQ(forward, (std::vector<int>{IDC_AGREE, IDC_RED, IDC_LIST, IDC_NOTES, IDC_APPLY, IDOK, IDCANCEL, IDC_NAME}));
    Key("Shift+Tab");
    Pump();
    EXPECT_EQ(FocusId(), IDCANCEL);
    EXPECT_TRUE(Commands().empty());
    (void)dialog;
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonOrTheFocusedPushButton)
{
    HWND dialog = Form();
    Key("Enter");
    Pump();
    EXPECT_EQ(Commands(), (std::vector<int>{IDOK}));
    // A focused push button becomes the default, and Enter presses it.
    SetFocus(GetDlgItem(dialog, IDC_APPLY));
    EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, IDC_APPLY), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    Key("Enter");
    Pump();
    EXPECT_EQ(Commands(), (std::vector<int>{IDOK, IDC_APPLY}));
    // Back in the edit, OK is the default again; a disabled default does nothing.
    SetFocus(GetDlgItem(dialog, IDC_NAME));
    EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    Key("Enter");
    Pump();
    EXPECT_EQ(Commands().size(), 2u);
    // In the multi-line edit without ES_WANTRETURN, Enter still belongs to the dialog.
    EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
    SetFocus(GetDlgItem(dialog, IDC_NOTES));
    Key("Enter");
    Pump();
    EXPECT_EQ(Commands().back(), IDOK);
    EXPECT_EQ(GetWindowTextLength(GetDlgItem(dialog, IDC_NOTES)), 0);
}

TEST_F(DialogTest, EscapeIsCancelEvenWithoutACancelButton)
{
    HWND form = Form();
    Key("Escape");
    Pump();
    EXPECT_EQ(Commands(), (std::vector<int>{IDCANCEL}));
    DestroyWindow(form);
    Commands().clear();
    HWND notice = CreateDialogParam(nullptr, MAKEINTRESOURCE(IDD_OK_ONLY), nullptr, FormProc, 0);
    ASSERT_NE(notice, nullptr);
    ShowWindow(notice, SW_SHOW);
    Pump();
    EXPECT_EQ(GetDlgItem(notice, IDCANCEL), nullptr);
    Key("Escape");
    Pump();
    EXPECT_EQ(Commands(), (std::vector<int>{IDCANCEL}));
    // Alt+F4 closes through WM_CLOSE, which is Cancel too.
    Key("Alt+F4");
    Pump();
    EXPECT_EQ(Commands(), (std::vector<int>{IDCANCEL, IDCANCEL}));
}

TEST_F(DialogTest, ArrowsMoveWithinAGroupAndMnemonicsReachTheirControls)
{
    HWND dialog = Form();
    SetFocus(GetDlgItem(dialog, IDC_RED));
    Key("Right");
    Pump();
    EXPECT_EQ(FocusId(), IDC_GREEN);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_GREEN), static_cast<UINT>(BST_CHECKED));
    Key("Down");  // wraps within the group
    Pump();
    EXPECT_EQ(FocusId(), IDC_RED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_GREEN), static_cast<UINT>(BST_UNCHECKED));
    Key("Alt+a");  // the check box's mnemonic clicks it
    Pump();
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_AGREE), static_cast<UINT>(BST_CHECKED));
    Key("Alt+n");  // a label's mnemonic gives the focus to the control after it
    Pump();
    EXPECT_EQ(FocusId(), IDC_NAME);
}

TEST_F(DialogTest, DialogItemHelpersReadAndWriteNumbers)
{
    HWND dialog = Form();
    struct Case {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    } cases[] = {
        {"42", FALSE, 42, TRUE},   {" -17 ", TRUE, static_cast<UINT>(-17), TRUE}, {"-17", FALSE, 0, FALSE},
        {"12a", FALSE, 0, FALSE},  {"", FALSE, 0, FALSE},                        {"4294967295", FALSE, 4294967295u, TRUE},
        {"4294967296", FALSE, 0, FALSE},
    };
    for (const Case& c : cases) {
        SetDlgItemText(dialog, IDC_NAME, c.text);
        BOOL translated = -1;
        EXPECT_EQ(GetDlgItemInt(dialog, IDC_NAME, &translated, c.isSigned), c.value) << c.text;
        EXPECT_EQ(translated, c.translated) << c.text;
    }
    SetDlgItemInt(dialog, IDC_NAME, static_cast<UINT>(-5), TRUE);
    char text[8];
    GetDlgItemText(dialog, IDC_NAME, text, sizeof text);
    EXPECT_STREQ(text, "-5");
    CheckRadioButton(dialog, IDC_RED, IDC_GREEN, IDC_GREEN);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RED), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_GREEN), 1u);
}

// A modeless page whose work asks a question in a message box, as setup pages do.
int answered = 0;

INT_PTR CALLBACK WorkingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 1) {
        answered = MessageBox(dialog, "Really?", "Question", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        PostQuitMessage(0);
        return TRUE;
    }
    return FormProc(dialog, message, wParam, lParam);
}

TEST_F(DialogTest, AModalMessageBoxInsideAModelessDialogsWorkReturnsTheButtonPressed)
{
    automation::SetFailureHandler([](int line, const std::string& why) { FAIL() << line << ": " << why; });
    HWND page = CreateDialogParam(nullptr, MAKEINTRESOURCE(IDD_FORM), nullptr, WorkingProc, 0);
    ShowWindow(page, SW_SHOW);
    ASSERT_FALSE(automation::RunScript("wait message\n"
                                       "expect-message \"Really?\"\n"
                                       "answer Yes\n"));
    PostMessage(page, WM_USER + 1, 0, 0);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0))
        if (!IsDialogMessage(page, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    EXPECT_EQ(answered, IDYES);
    // The owner was disabled while the box was up, and is enabled again.
    EXPECT_TRUE(IsWindowEnabled(page));
    EXPECT_TRUE(automation::ScriptFinished());
}

TEST_F(DialogTest, AModalDialogRunsItsOwnLoopWithTheOwnerDisabled)
{
    HWND owner = MakeWindow();
    automation::SetFailureHandler([](int line, const std::string& why) { FAIL() << line << ": " << why; });
    ASSERT_FALSE(automation::RunScript("wait #100\n"
                                       "expect-enabled 1 on\n"
                                       "type 1001 \"Ada\"\n"
                                       "expect 1001 \"Ada\"\n"
                                       "click 1\n"
                                       "detach\n"));
    static bool ownerWasDisabled;
    ownerWasDisabled = false;
    auto proc = [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            ownerWasDisabled = !IsWindowEnabled(GetWindow(dialog, GW_OWNER));
            char name[16];
            GetDlgItemText(dialog, IDC_NAME, name, sizeof name);
            EndDialog(dialog, std::string(name) == "Ada" ? 77 : 1);
            return TRUE;
        }
        return message == WM_INITDIALOG;
    };
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(IDD_FORM), owner, proc, 0), 77);
    EXPECT_TRUE(ownerWasDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

}  // namespace

namespace {

TEST_F(UserTest, MessageBoxesAnswerAsTheirTypeAllowsAndAreTraced)
{
    auto trace = dir_ / "trace.txt";
    setenv("TIDEWICK_TRACE", trace.c_str(), 1);
    platform::user::automation::SetFailureHandler([](int line, const std::string& why) { FAIL() << line << ": " << why; });
    struct Case {
        UINT type;
        const char* steps;
        int result;
    } cases[] = {
        {MB_OK, "key Escape\n", IDOK},
        {MB_OKCANCEL | MB_ICONEXCLAMATION, "key Escape\n", IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, "key Enter\n", IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONHAND, "key Enter\n", IDCANCEL},
        {MB_ABORTRETRYIGNORE, "answer Ignore\n", IDIGNORE},
        {MB_RETRYCANCEL | MB_ICONASTERISK, "answer Retry\n", IDRETRY},
        {MB_YESNO, "key Escape\nkey Alt+F4\nanswer Yes\n", IDYES},  // no way out but the buttons
        {MB_YESNO, "key Tab\nkey Space\n", IDNO},
    };
    for (const Case& c : cases) {
        std::string script = std::string("wait message\n") + c.steps;
        ASSERT_FALSE(platform::user::automation::RunScript(script));
        EXPECT_EQ(MessageBox(nullptr, "Line one\nline two", "Box", c.type), c.result) << c.steps;
        EXPECT_EQ(platform::user::automation::TopmostMessageBox(), nullptr);
    }
    platform::user::automation::Detach();
    unsetenv("TIDEWICK_TRACE");
    std::ifstream in(trace);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "message \"Box\" \"Line one\\nline two\" -> OK");
}

}  // namespace

namespace {

TEST_F(DialogTest, ATemplateGivenByPointerIsKnownByItsIdAndPagesJoinTheTabOrder)
{
    HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(IDD_FORM), MAKEINTRESOURCE(5));
    ASSERT_NE(found, nullptr);
    auto* bytes = static_cast<LPCDLGTEMPLATE>(LockResource(LoadResource(nullptr, found)));
    HWND form = CreateDialogIndirectParam(nullptr, bytes, nullptr, FormProc, 0);
    ASSERT_NE(form, nullptr);
    ShowWindow(form, SW_SHOW);
    EXPECT_EQ(automation::FindWindowByTarget("#100"), form);
    HWND page = CreateDialogParam(nullptr, MAKEINTRESOURCE(IDD_PAGE), form, FormProc, 0);
    ASSERT_NE(page, nullptr);
    SetWindowPos(page, nullptr, 10, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    EXPECT_TRUE(GetWindowLong(page, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    SetFocus(GetDlgItem(form, IDCANCEL));
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        Key("Tab");
        Pump();
        order.push_back(FocusId());
    }
    EXPECT_EQ(order, (std::vector<int>{IDC_PAGE_FIRST, IDC_PAGE_SECOND, IDC_NAME}));
}

}  // namespace

namespace {

bool cancelled = false;

INT_PTR CALLBACK CopyPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        cancelled = true;
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

TEST_F(DialogTest, AScriptStepsInWhileLongWorkPumpsMessages)
{
    automation::SetFailureHandler([](int line, const std::string& why) { FAIL() << line << ": " << why; });
    cancelled = false;
    HWND page = CreateDialogParam(nullptr, MAKEINTRESOURCE(IDD_FORM), nullptr, CopyPageProc, 0);
    ShowWindow(page, SW_SHOW);
    ASSERT_FALSE(automation::RunScript("wait #100\nclick 2\ndetach\n"));
    int steps = 0;
    for (; steps < 1000 && !cancelled; ++steps) {
        // A block of work, then the pump the copy page runs between blocks.
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!IsDialogMessage(page, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
    }
    EXPECT_TRUE(cancelled);
    EXPECT_LT(steps, 10);
}

}  // namespace
