#include "user_fixture.h"

#include <winbase.h>

#include <cstring>
#include <string>

namespace {

using platform::user::automation::Key;
using platform::user::automation::Pump;

class EditTest : public UserTest {
protected:
    HWND Edit(DWORD style, const char* text = "", int width = 300)
    {
        parent_ = MakeWindow();
        HWND edit = CreateWindowEx(WS_EX_CLIENTEDGE, "Edit", text, WS_CHILD | WS_VISIBLE | style, 5, 5, width, 60,
                                   parent_, reinterpret_cast<HMENU>(9), nullptr, nullptr);
        SetFocus(edit);
        Pump();
        Log().clear();
        return edit;
    }
    static std::string TextOf(HWND w)
    {
        char buffer[256];
        GetWindowText(w, buffer, sizeof buffer);
        return buffer;
    }
    static void Type(const std::string& keys)
    {
        for (char c : keys)
            Key(std::string(1, c));
        Pump();
    }
    std::vector<WORD> Notifications()
    {
        std::vector<WORD> codes;
        for (const Received& r : Of(WM_COMMAND))
            if (r.hwnd == parent_)
                codes.push_back(HIWORD(r.wParam));
        return codes;
    }
    HWND parent_ = nullptr;
};

TEST_F(EditTest, TypingFollowsTheStyle)
{
    struct Case {
        DWORD style;
        const char* keys;
        const char* text;
    } cases[] = {
        {ES_AUTOHSCROLL, "Ab1", "Ab1"},
        {ES_AUTOHSCROLL | ES_UPPERCASE, "Ab1", "AB1"},
        {ES_AUTOHSCROLL | ES_LOWERCASE, "Ab1", "ab1"},
        {ES_AUTOHSCROLL | ES_NUMBER, "1a2", "12"},
        {ES_AUTOHSCROLL | ES_READONLY, "abc", "start"},
        {ES_AUTOHSCROLL | ES_PASSWORD, "pw", "pw"},
    };
    for (const Case& c : cases) {
        HWND edit = Edit(c.style, (c.style & ES_READONLY) ? "start" : "");
        Type(c.keys);
        EXPECT_EQ(TextOf(edit), c.text) << std::hex << c.style;
        DestroyWindow(parent_);
    }
}

TEST_F(EditTest, ChangesNotifyUpdateThenChangeAndSetTheModifyFlag)
{
    HWND edit = Edit(ES_AUTOHSCROLL);
    Type("x");
    EXPECT_EQ(Notifications(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));
    SetWindowText(edit, "fresh");
    EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));
    Log().clear();
    platform::user::automation::Type(parent_, 9, "typed");
    EXPECT_EQ(TextOf(edit), "typed");
    EXPECT_EQ(Notifications(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));
}

TEST_F(EditTest, TheLimitCutsWhatIsTypedOrReplacedButNotWhatIsSet)
{
    HWND edit = Edit(ES_AUTOHSCROLL);
    SendMessage(edit, EM_LIMITTEXT, 4, 0);
    SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("abcdef"));
    EXPECT_EQ(TextOf(edit), "abcd");
    EXPECT_EQ(Notifications().back(), static_cast<WORD>(EN_MAXTEXT));
    Type("z");
    EXPECT_EQ(TextOf(edit), "abcd");
    SetWindowText(edit, "longer than four");
    EXPECT_EQ(TextOf(edit), "longer than four");
}

TEST_F(EditTest, SelectionKeysAndUndo)
{
    HWND edit = Edit(ES_AUTOHSCROLL, "hello world");
    SendMessage(edit, EM_SETSEL, 0, -1);
    DWORD start = 0, end = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 11u);
    Key("End");
    Key("Shift+Left");
    Key("Shift+Left");
    Pump();
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 9u);
    EXPECT_EQ(end, 11u);
    Type("!");
    EXPECT_EQ(TextOf(edit), "hello wor!");
    EXPECT_TRUE(SendMessage(edit, EM_CANUNDO, 0, 0));
    SendMessage(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(TextOf(edit), "hello world");
    Key("Home");
    Key("Delete");
    Pump();
    EXPECT_EQ(TextOf(edit), "ello world");
}

TEST_F(EditTest, MultiLineTextHasLinesBreaksAndWrapping)
{
    HWND edit = Edit(ES_MULTILINE | ES_AUTOVSCROLL, "one\r\ntwo\r\n\r\nfour", 300);
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 1, 0), 5);
    EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, 5, 0), 3);
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 9, 0), -1);
    EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, 12, 0), 3);
    EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, 10, 0), 2);
    char line[16] = {};
    *reinterpret_cast<WORD*>(line) = sizeof line;
    EXPECT_EQ(SendMessage(edit, EM_GETLINE, 3, reinterpret_cast<LPARAM>(line)), 4);
    EXPECT_EQ(std::string(line, 4), "four");
    // Backspace after a line break takes both of its characters.
    SendMessage(edit, EM_SETSEL, 5, 5);
    Key("Backspace");
    Pump();
    EXPECT_EQ(TextOf(edit), "onetwo\r\n\r\nfour");
    // A long line without a horizontal scroll wraps at word boundaries.
    HWND narrow = CreateWindowEx(0, "Edit", "alpha beta gamma delta epsilon", WS_CHILD | WS_VISIBLE | ES_MULTILINE,
                                 5, 80, 80, 80, parent_, nullptr, nullptr, nullptr);
    LRESULT lines = SendMessage(narrow, EM_GETLINECOUNT, 0, 0);
    EXPECT_GT(lines, 1);
    for (LRESULT i = 1; i < lines; ++i) {
        LRESULT at = SendMessage(narrow, EM_LINEINDEX, i, 0);
        char before[64];
        GetWindowText(narrow, before, sizeof before);
        EXPECT_EQ(before[at - 1], ' ') << "line " << i << " starts inside a word";
    }
}

TEST_F(EditTest, CutCopyAndPasteGoThroughTheClipboard)
{
    HWND edit = Edit(ES_AUTOHSCROLL, "copy me");
    SendMessage(edit, EM_SETSEL, 0, 4);
    SendMessage(edit, WM_CUT, 0, 0);
    EXPECT_EQ(TextOf(edit), " me");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    SendMessage(edit, EM_SETSEL, 3, 3);
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(edit), " mecopy");
    // A password is never copied out.
    HWND secret = CreateWindowEx(0, "Edit", "secret", WS_CHILD | ES_PASSWORD, 0, 0, 50, 20, parent_, nullptr, nullptr,
                                 nullptr);
    SendMessage(secret, EM_SETSEL, 0, -1);
    SendMessage(secret, WM_COPY, 0, 0);
    SendMessage(edit, EM_SETSEL, 0, -1);
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(edit), "copy");
}

TEST_F(EditTest, TabStopsAreInDialogUnitsOfTheFontsAverageCharacter)
{
    HWND edit = Edit(ES_MULTILINE | ES_AUTOHSCROLL, "a\tb\r\n\tc", 400);
    auto xOf = [&](WPARAM pos) { return static_cast<SHORT>(LOWORD(SendMessage(edit, EM_POSFROMCHAR, pos, 0))); };
    const int origin = xOf(0);
    const int defaultStop = xOf(2) - origin;  // "b" after the tab: the first default stop
    EXPECT_GT(defaultStop, 0);
    EXPECT_EQ(xOf(6) - origin, defaultStop) << "a tab at the line start reaches the same stop";
    // 16 units are half of the default 32; several stops are taken in turn.
    int half = 16;
    ASSERT_TRUE(SendMessage(edit, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&half)));
    EXPECT_NEAR(xOf(2) - origin, defaultStop / 2, 1);
    int stops[] = {8, 100};
    SendMessage(edit, EM_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
    SetWindowText(edit, "\t\tx");
    EXPECT_NEAR(xOf(1) - origin, defaultStop / 4, 1);
    EXPECT_NEAR(xOf(2) - origin, defaultStop * 100 / 32, 2);
    // None: the default again; a single-line edit does not take stops.
    SendMessage(edit, EM_SETTABSTOPS, 0, 0);
    EXPECT_EQ(xOf(1) - origin, defaultStop);
    HWND single = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE, 5, 80, 80, 20, parent_, nullptr, nullptr, nullptr);
    EXPECT_FALSE(SendMessage(single, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&half)));
}

// A clipboard owner that renders its delayed format on request.
LRESULT CALLBACK RenderingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_RENDERFORMAT) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 6);
        std::memcpy(GlobalLock(h), "later", 6);
        GlobalUnlock(h);
        SetClipboardData(static_cast<UINT>(wParam), h);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(EditTest, TheClipboardHoldsSeveralFormatsRegisteredNamesAndDelayedData)
{
    const UINT native = RegisterClipboardFormat("Native");
    EXPECT_GE(native, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("NATIVE"), native) << "names match without regard to case";

    HWND owner = CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtr(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RenderingProc));
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(text), "now", 4);
    GlobalUnlock(text);
    SetClipboardData(CF_TEXT, text);
    SetClipboardData(native, nullptr);  // rendered when asked for
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(native));

    HWND edit = Edit(ES_AUTOHSCROLL, "");
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(edit), "now");
    ASSERT_TRUE(OpenClipboard(edit));
    HANDLE rendered = GetClipboardData(native);
    ASSERT_NE(rendered, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(rendered)), "later");
    GlobalUnlock(rendered);
    CloseClipboard();
    DestroyWindow(owner);
}

TEST_F(EditTest, ALongLineScrollsSidewaysToKeepTheCaretInView)
{
    HWND edit = Edit(ES_MULTILINE | ES_AUTOHSCROLL, "", 100);
    const int origin = static_cast<SHORT>(LOWORD(SendMessage(edit, EM_POSFROMCHAR, 0, 0)));
    Type("a line far longer than the edit is wide");
    RECT client;
    GetClientRect(edit, &client);
    const LRESULT end = SendMessage(edit, WM_GETTEXTLENGTH, 0, 0);
    const int caretX = static_cast<SHORT>(LOWORD(SendMessage(edit, EM_POSFROMCHAR, static_cast<WPARAM>(end), 0)));
    EXPECT_GT(caretX, 0);
    EXPECT_LT(caretX, client.right);
    EXPECT_LT(static_cast<SHORT>(LOWORD(SendMessage(edit, EM_POSFROMCHAR, 0, 0))), origin) << "the start scrolled out";
    Key("Home");
    Pump();
    EXPECT_EQ(static_cast<SHORT>(LOWORD(SendMessage(edit, EM_POSFROMCHAR, 0, 0))), origin);
}

}  // namespace
