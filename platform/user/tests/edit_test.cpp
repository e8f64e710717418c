#include "user_fixture.h"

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

}  // namespace
