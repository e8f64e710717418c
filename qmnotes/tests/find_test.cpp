// Find, Find Next and Replace in a note, through the Edit menu's commands, the
// modeless Find and Replace dialogs and the F3 key, as a person uses them;
// and the Edit menu's items graying with the note's state.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "main_frame.h"
#include "note_doc.h"
#include "note_frame.h"
#include "note_view.h"
#include "resource.h"
#include "temp_machine.h"
#include "test_note_app.h"

#include <afxdlgs.h>
#include <cairo.h>
#include <user/automation.h>

namespace {

namespace automation = platform::user::automation;

CTestNoteApp testApp;
CTestNoteApp& theApp = testApp;

constexpr const char* kFindDialog = "#1540";
constexpr const char* kReplaceDialog = "#1541";

class NoteFindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tracePath_ = machine_.TraceToFile().string();
        CNoteView::m_lfDisplayFont = CNoteView::DefaultDisplayFont();
        ASSERT_TRUE(theApp.Start());
        automation::SetFailureHandler([](int line, const std::string& why) { ADD_FAILURE() << line << ": " << why; });
    }
    void TearDown() override
    {
        automation::SetFailureHandler(nullptr);
        theApp.Stop();
    }

    static CMainFrame* Main() { return static_cast<CMainFrame*>(theApp.m_pMainWnd); }
    static CNoteView* View() { return static_cast<CNoteView*>(Main()->MDIGetActive()->GetActiveView()); }
    static void Command(UINT id) { Main()->SendMessage(WM_COMMAND, id); }

    static void RunMessages() { theApp.RunMessages(); }
    static bool Did(bool acted)
    {
        RunMessages();
        return acted;
    }
    static bool Press(HWND dialog, int id) { return Did(automation::Click(dialog, id)); }
    static bool Key(const char* key) { return Did(automation::Key(key)); }
    static bool Type(HWND dialog, int id, const std::string& text) { return Did(automation::Type(dialog, id, text)); }
    static bool Check(HWND dialog, int id, bool on) { return Did(automation::Check(dialog, id, on)); }

    static void TypeNote(const std::string& text)
    {
        for (char c : text) View()->SendMessage(WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    static std::string NoteText()
    {
        CString text;
        View()->GetWindowText(text);
        return static_cast<LPCTSTR>(text);
    }
    static std::pair<int, int> Selection()
    {
        int start = 0, end = 0;
        View()->GetEditCtrl().GetSel(start, end);
        return {start, end};
    }
    // The Find dialog, opened from the Edit menu, with "what" typed in
    // (unless NULL).
    static HWND OpenFind(const char* what)
    {
        Command(ID_EDIT_FIND);
        RunMessages();
        HWND dialog = automation::FindWindowByTarget(kFindDialog);
        if (dialog != NULL && what != NULL) Type(dialog, edt1, what);
        return dialog;
    }
    int Beeps() const
    {
        std::ifstream in(tracePath_);
        int beeps = 0;
        for (std::string line; std::getline(in, line);)
            if (line == "beep 16") ++beeps;
        return beeps;
    }
    static bool Grayed(UINT id)
    {
        HMENU edit = MenuPopupNamed(::GetMenu(Main()->m_hWnd), "&Edit");
        EXPECT_NE(edit, nullptr);
        if (edit == NULL) return false;
        Main()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), 1);
        return (::GetMenuState(edit, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }

    platform::machine::testing::TempMachine machine_;
    std::string tracePath_;
};

TEST_F(NoteFindTest, FindGoesDownAndFindNextMovesOnThenWrapsRound)
{
    const std::string text = "A cat sat.\r\nThe cat ran; cat!";
    TypeNote(text);
    View()->GetEditCtrl().SetSel(0, 0);
    HWND dialog = OpenFind("cat");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(automation::CheckState(dialog, rad2), BST_CHECKED);
    ASSERT_TRUE(Press(dialog, IDOK));
    const int first = static_cast<int>(text.find("cat"));
    EXPECT_EQ(Selection(), std::make_pair(first, first + 3));

    // Back in the note, F3 repeats the search from the match on.
    View()->SetFocus();
    std::vector<int> starts;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Key("F3"));
        starts.push_back(Selection().first);
    }
    const int second = static_cast<int>(text.find("cat", first + 1));
    const int third = static_cast<int>(text.find("cat", second + 1));
    EXPECT_EQ(starts, (std::vector<int>{second, third, first}));
    EXPECT_EQ(Beeps(), 0);

    // Up from the first match goes round to the last.
    ASSERT_TRUE(Check(dialog, rad1, true));
    ASSERT_TRUE(Press(dialog, IDOK));
    EXPECT_EQ(Selection().first, third);
    View()->SetFocus();
    ASSERT_TRUE(Key("F3"));
    EXPECT_EQ(Selection().first, second);
}

TEST_F(NoteFindTest, MatchCaseAndWholeWordDecideWhichPlacesAreFound)
{
    const std::string text = "cat Cat catalog cat_1 scat CAT.";
    TypeNote(text);
    HWND dialog = OpenFind("cat");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Check(dialog, rad2, true));
    struct Case {
        bool matchCase, wholeWord;
        std::vector<int> starts;  // Find Next from the top until it comes round again
    } cases[] = {
        {false, false, {0, 4, 8, 16, 23, 27, 0}},
        {true, false, {0, 8, 16, 23, 0}},
        {false, true, {0, 4, 27, 0}},
        {true, true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << c.matchCase << " word " << c.wholeWord);
        ASSERT_TRUE(Check(dialog, chx2, c.matchCase));
        ASSERT_TRUE(Check(dialog, chx1, c.wholeWord));
        View()->GetEditCtrl().SetSel(0, 0);
        std::vector<int> starts;
        for (size_t i = 0; i < c.starts.size(); ++i) {
            ASSERT_TRUE(Press(dialog, IDOK));
            starts.push_back(Selection().first);
        }
        EXPECT_EQ(starts, c.starts);
    }
}

TEST_F(NoteFindTest, TextThatIsNotThereBeepsAndLeavesTheSelection)
{
    TypeNote("a cat");
    View()->GetEditCtrl().SetSel(1, 2);
    HWND dialog = OpenFind("dog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Press(dialog, IDOK));
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Selection(), std::make_pair(1, 2));
    // Match case: "CAT" is not "cat".
    ASSERT_TRUE(Type(dialog, edt1, "CAT"));
    ASSERT_TRUE(Check(dialog, chx2, true));
    ASSERT_TRUE(Press(dialog, IDOK));
    EXPECT_EQ(Beeps(), 2);
    View()->SetFocus();
    ASSERT_TRUE(Key("F3"));
    EXPECT_EQ(Beeps(), 3);
}

TEST_F(NoteFindTest, AMatchFarDownIsScrolledIntoView)
{
    std::string text;
    for (int i = 0; i < 80; ++i) text += "line " + std::to_string(i) + "\r";
    TypeNote(text + "the end");
    View()->GetEditCtrl().SetSel(0, 0);
    EXPECT_EQ(View()->GetEditCtrl().GetFirstVisibleLine(), 0);
    HWND dialog = OpenFind("end");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Press(dialog, IDOK));
    const CEdit& edit = View()->GetEditCtrl();
    EXPECT_EQ(edit.LineFromChar(Selection().first), 80);
    CRect client;
    View()->GetClientRect(&client);
    const LRESULT pos = View()->SendMessage(EM_POSFROMCHAR, static_cast<WPARAM>(Selection().first));
    const CPoint at(static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos)));
    EXPECT_GT(edit.GetFirstVisibleLine(), 0);
    EXPECT_TRUE(client.PtInRect(at)) << at.x << "," << at.y;
}

TEST_F(NoteFindTest, ReplaceChangesTheMatchAndSelectsTheNextReplaceAllIsOneUndo)
{
    TypeNote("one cat, two cats, a dog.");
    View()->GetEditCtrl().SetSel(0, 0);
    Command(ID_EDIT_REPLACE);
    RunMessages();
    HWND dialog = automation::FindWindowByTarget(kReplaceDialog);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Type(dialog, edt1, "cat"));
    ASSERT_TRUE(Type(dialog, edt2, "dog"));
    ASSERT_TRUE(Check(dialog, chx1, false));
    ASSERT_TRUE(Check(dialog, chx2, false));
    // The first Replace finds the match, the next one replaces it and moves on.
    ASSERT_TRUE(Press(dialog, psh1));
    EXPECT_EQ(NoteText(), "one cat, two cats, a dog.");
    EXPECT_EQ(Selection(), std::make_pair(4, 7));
    ASSERT_TRUE(Press(dialog, psh1));
    EXPECT_EQ(NoteText(), "one dog, two cats, a dog.");
    EXPECT_EQ(Selection(), std::make_pair(13, 16));
    EXPECT_TRUE(View()->GetDocument()->IsModified());

    // Replace All from the top, once for each match even when the
    // replacement holds the text looked for; the caret ends at the end.
    ASSERT_TRUE(Type(dialog, edt1, "dog"));
    ASSERT_TRUE(Type(dialog, edt2, "dog and dog"));
    ASSERT_TRUE(Press(dialog, psh2));
    const std::string all = "one dog and dog, two cats, a dog and dog.";
    EXPECT_EQ(NoteText(), all);
    EXPECT_EQ(Selection(), std::make_pair(static_cast<int>(all.size()), static_cast<int>(all.size())));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(NoteText(), "one dog, two cats, a dog.");

    ASSERT_TRUE(Type(dialog, edt1, "bird"));
    ASSERT_TRUE(Press(dialog, psh2));
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(NoteText(), "one dog, two cats, a dog.");
}

TEST_F(NoteFindTest, OneDialogServesTheApplicationAndItsKeysWork)
{
    TypeNote("first line\r\nsecond line");
    // A selection within a line starts the dialog with its text.
    View()->GetEditCtrl().SetSel(0, 5);
    HWND find = OpenFind(NULL);
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(automation::Text(find, edt1), "first");
    Command(ID_EDIT_FIND);  // again: the same dialog comes to the front
    RunMessages();
    EXPECT_EQ(automation::FindWindowByTarget(kFindDialog), find);
    EXPECT_EQ(::GetActiveWindow(), find);

    // Tab moves through the dialog, Enter finds, Escape closes it.
    ::SetFocus(::GetDlgItem(find, edt1));
    ASSERT_TRUE(Type(find, edt1, "line"));
    ASSERT_TRUE(Key("Tab"));
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(find, chx1));
    ASSERT_TRUE(Key("Enter"));
    EXPECT_EQ(Selection(), std::make_pair(6, 10));
    ASSERT_TRUE(Key("Escape"));
    EXPECT_FALSE(::IsWindow(find));

    // A selection over two lines leaves the last search in the box; Replace
    // while Find is open takes its place.
    View()->GetEditCtrl().SetSel(0, -1);
    find = OpenFind(NULL);
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(automation::Text(find, edt1), "line");
    Command(ID_EDIT_REPLACE);
    RunMessages();
    EXPECT_FALSE(::IsWindow(find));
    HWND replace = automation::FindWindowByTarget(kReplaceDialog);
    ASSERT_NE(replace, nullptr);
    EXPECT_EQ(automation::Text(replace, edt1), "line");

    // Word wrap makes the note a new window: the dialog still searches it.
    Command(ID_WORD_WRAP);
    View()->GetEditCtrl().SetSel(0, 0);
    ASSERT_TRUE(Press(replace, IDOK));
    EXPECT_EQ(Selection(), std::make_pair(6, 10));

    // Closing the note closes the dialog that searches it.
    View()->GetDocument()->SetModifiedFlag(FALSE);
    Main()->MDIGetActive()->SendMessage(WM_CLOSE);
    RunMessages();
    EXPECT_FALSE(::IsWindow(replace));
}

TEST_F(NoteFindTest, TheEditMenuGraysWhatTheNoteCannotDo)
{
    ASSERT_TRUE(::OpenClipboard(Main()->m_hWnd));
    ::EmptyClipboard();
    ::CloseClipboard();
    for (UINT id : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_CLEAR, ID_EDIT_PASTE, ID_EDIT_FIND,
                    ID_EDIT_REPEAT, ID_EDIT_REPLACE, ID_EDIT_SELECT_ALL})
        EXPECT_TRUE(Grayed(id)) << id;
    EXPECT_FALSE(Grayed(ID_WORD_WRAP));

    TypeNote("a cat");
    for (UINT id : {ID_EDIT_UNDO, ID_EDIT_FIND, ID_EDIT_REPLACE, ID_EDIT_SELECT_ALL}) EXPECT_FALSE(Grayed(id)) << id;
    for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_CLEAR, ID_EDIT_PASTE}) EXPECT_TRUE(Grayed(id)) << id;

    // A selection allows Cut and Copy; what they put on the clipboard, Paste.
    View()->GetEditCtrl().SetSel(2, 5);
    EXPECT_FALSE(Grayed(ID_EDIT_CUT));
    EXPECT_FALSE(Grayed(ID_EDIT_CLEAR));
    Command(ID_EDIT_COPY);
    EXPECT_FALSE(Grayed(ID_EDIT_PASTE));

    // Find Next waits for a search to repeat.
    HWND dialog = OpenFind("cat");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Press(dialog, IDOK));
    EXPECT_FALSE(Grayed(ID_EDIT_REPEAT));
}

TEST_F(NoteFindTest, PicturesOfTheNoteWithTheFindDialogAndOfTheReplaceDialog)
{
    // The splash has had its time.
    theApp.m_dwSplashTick = ::GetTickCount() - 10000;
    theApp.OnIdle(0);
    ASSERT_EQ(theApp.m_pSplash, nullptr);
    TypeNote("Shopping:\r\n- cat food\r\n- milk\r\n- a new cat basket");
    View()->GetEditCtrl().SetSel(0, 0);
    HWND dialog = OpenFind("cat");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Check(dialog, chx2, true));
    ASSERT_TRUE(Press(dialog, IDOK));
    automation::Pump();
    const std::string findPng = ::testing::TempDir() + "qmnotes-find.png";
    ASSERT_TRUE(automation::Snapshot(findPng));
    // The picture shows the first "cat" selected in the highlight colour,
    // with the note's yellow beside it, and the Find dialog active.
    cairo_surface_t* shot = cairo_image_surface_create_from_png(findPng.c_str());
    ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
    auto pixel = [&](POINT screen) {
        const unsigned char* data = cairo_image_surface_get_data(shot);
        const int stride = cairo_image_surface_get_stride(shot);
        const auto* p = data + static_cast<size_t>(screen.y) * stride + static_cast<size_t>(screen.x) * 4;
        return RGB(p[2], p[1], p[0]);
    };
    int start = 0, end = 0;
    View()->GetEditCtrl().GetSel(start, end);
    ASSERT_EQ(end - start, 3);
    const LRESULT at = View()->SendMessage(EM_POSFROMCHAR, static_cast<WPARAM>(start + 1), 0);
    POINT inWord{static_cast<SHORT>(LOWORD(at)) + 2, static_cast<SHORT>(HIWORD(at)) + 4};
    ::ClientToScreen(View()->m_hWnd, &inWord);
    EXPECT_EQ(pixel(inWord), ::GetSysColor(COLOR_HIGHLIGHT));
    const LRESULT after = View()->SendMessage(EM_POSFROMCHAR, static_cast<WPARAM>(end + 6), 0);
    POINT beyond{static_cast<SHORT>(LOWORD(after)) + 2, static_cast<SHORT>(HIWORD(after)) + 1};
    ::ClientToScreen(View()->m_hWnd, &beyond);
    EXPECT_EQ(pixel(beyond), CNoteView::m_crBkgColor);
    RECT box{};
    ::GetWindowRect(dialog, &box);
    EXPECT_EQ(pixel(POINT{box.left + 40, box.top + 6}), ::GetSysColor(COLOR_ACTIVECAPTION));
    cairo_surface_destroy(shot);

    Command(ID_EDIT_REPLACE);
    RunMessages();
    HWND replace = automation::FindWindowByTarget(kReplaceDialog);
    ASSERT_NE(replace, nullptr);
    ASSERT_TRUE(Type(replace, edt2, "dog"));
    automation::Pump();
    EXPECT_TRUE(automation::Snapshot(::testing::TempDir() + "qmnotes-replace.png", replace));
}

}  // namespace
