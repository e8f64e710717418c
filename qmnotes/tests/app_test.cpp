// The application started in the test's own process on a fresh machine: the
// first note, its save, loading a note, the settings and the placement.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "main_frame.h"
#include "note_app.h"
#include "note_doc.h"
#include "note_frame.h"
#include "note_view.h"
#include "temp_machine.h"

namespace {

using platform::machine::testing::ReadHostFile;

// The application with its message boxes recorded and answered, so that no
// test waits on one.
class CTestNoteApp : public CNoteApp {
public:
    std::vector<std::string> boxes;
    int DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT) override
    {
        boxes.push_back(lpszPrompt);
        return IDOK;
    }
} testApp;
CTestNoteApp& theApp = testApp;

class NoteAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CNoteView::m_lfDisplayFont = CNoteView::DefaultDisplayFont();
        CNoteView::m_crTextColor = RGB(0, 0, 0);
        CNoteView::m_crBkgColor = RGB(255, 255, 0);
        static char commandLine[] = "";
        AfxWinInit(::GetModuleHandle(NULL), NULL, commandLine, SW_SHOWNORMAL);
        ASSERT_TRUE(theApp.InitInstance());
    }
    void TearDown() override
    {
        if (theApp.m_pMainWnd != NULL) theApp.m_pMainWnd->DestroyWindow();
        theApp.m_pMainWnd = NULL;
        theApp.OnIdle(1);
    }

    static CMainFrame* Main() { return static_cast<CMainFrame*>(theApp.m_pMainWnd); }
    static CNoteFrame* ActiveNote() { return static_cast<CNoteFrame*>(Main()->MDIGetActive()); }
    static CNoteView* ActiveView() { return static_cast<CNoteView*>(ActiveNote()->GetActiveView()); }
    static CNoteDoc* ActiveDoc() { return ActiveView()->GetDocument(); }

    platform::machine::testing::TempMachine machine_;
};

TEST_F(NoteAppTest, FirstStartOpensOneYellowArialNoteAndHiSavesAs48Bytes)
{
    ASSERT_NE(Main(), nullptr);
    ASSERT_NE(ActiveNote(), nullptr);
    CNoteView* view = ActiveView();
    ASSERT_NE(view->m_hWnd, nullptr);
    EXPECT_EQ(ActiveDoc()->GetTitle(), CString("Untitled1"));

    LOGFONT lf{};
    ASSERT_NE(view->GetFont(), nullptr);
    view->GetFont()->GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    EXPECT_EQ(view->GetTabStops(), 32);

    // The frame colours the edit control with the application's colours.
    HDC dc = ::GetDC(view->m_hWnd);
    const LRESULT brush = ::SendMessage(ActiveNote()->m_hWnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                        reinterpret_cast<LPARAM>(view->m_hWnd));
    EXPECT_NE(brush, 0);
    EXPECT_EQ(::GetBkColor(dc), RGB(255, 255, 0));
    EXPECT_EQ(::GetTextColor(dc), RGB(0, 0, 0));
    ::ReleaseDC(view->m_hWnd, dc);

    EXPECT_FALSE(ActiveDoc()->IsModified());
    view->SendMessage(WM_CHAR, 'H', 1);
    view->SendMessage(WM_CHAR, 'i', 1);
    EXPECT_TRUE(ActiveDoc()->IsModified());
    ASSERT_TRUE(ActiveDoc()->OnSaveDocument("C:\\hi.txt"));

    const std::string bytes = ReadHostFile(machine_.c() / "hi.txt");
    std::string expected("\x02\0\0\0Hi\xF0\xFF\xFF\xFF", 10);
    expected += std::string(12, '\0') + std::string("\x90\x01\0\0", 4) + std::string(8, '\0');
    expected += std::string("\x05" "Arial\0\0\0\0\xFF\xFF\0\0", 14);
    EXPECT_EQ(bytes, expected);
}

TEST_F(NoteAppTest, OpeningANoteAppliesItsFormatWithoutMarkingItModified)
{
    // Text "ab", Courier New at -20, blue on white.
    std::string stream("\x02\0\0\0ab", 6);
    stream += std::string("\xEC\xFF\xFF\xFF", 4) + std::string(12, '\0') + std::string("\x90\x01\0\0", 4);
    stream += std::string(8, '\0') + "\x0B" "Courier New";
    stream += std::string("\0\0\xFF\0\xFF\xFF\xFF\0", 8);
    {
        CFile file("C:\\courier.txt", CFile::modeCreate | CFile::modeWrite);
        file.Write(stream.data(), static_cast<UINT>(stream.size()));
    }
    CDocument* doc = theApp.m_docManager.OpenDocumentFile("C:\\courier.txt");
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), CString("courier.txt"));
    CNoteView* view = ActiveView();
    CString text;
    view->GetWindowText(text);
    EXPECT_EQ(text, CString("ab"));
    LOGFONT lf{};
    view->GetFont()->GetLogFont(&lf);
    EXPECT_STREQ(lf.lfFaceName, "Courier New");
    EXPECT_EQ(lf.lfHeight, -20);
    EXPECT_STREQ(CNoteView::m_lfDisplayFont.lfFaceName, "Courier New");
    EXPECT_EQ(CNoteView::m_crTextColor, RGB(0, 0, 255));
    EXPECT_EQ(CNoteView::m_crBkgColor, RGB(255, 255, 255));

    // A truncated note fails with the framework's file message; no note opens.
    {
        CFile file("C:\\cut.txt", CFile::modeCreate | CFile::modeWrite);
        file.Write(stream.data(), 20);
    }
    theApp.boxes.clear();
    EXPECT_EQ(theApp.m_docManager.OpenDocumentFile("C:\\cut.txt"), nullptr);
    ASSERT_EQ(theApp.boxes.size(), 1u);
    EXPECT_NE(theApp.boxes[0].find("past its end"), std::string::npos) << theApp.boxes[0];
    EXPECT_NE(theApp.boxes[0].find("cut.txt"), std::string::npos) << theApp.boxes[0];
    EXPECT_EQ(ActiveView(), view);
}

TEST_F(NoteAppTest, SettingsAreWrittenAtExitOnlyWhereTheyChanged)
{
    CNoteView::m_nTabStops = 16;
    CNoteView::m_crBkgColor = RGB(0, 255, 255);
    CNoteView::m_lfDisplayFont.lfWeight = 700;
    theApp.ExitInstance();

    EXPECT_EQ(theApp.GetProfileInt("Settings", "TabStops", -1), 16u);
    EXPECT_EQ(theApp.GetProfileInt("Settings", "BkgColor", -1), RGB(0, 255, 255));
    EXPECT_EQ(theApp.GetProfileInt("Font", "Weight", -1), 700u);
    // Unchanged values stay unwritten.
    for (auto [section, key] : {std::pair{"Settings", "TextColor"}, {"Settings", "WordWrap"}, {"Font", "Height"},
                                {"Font", "FaceName"}, {"Settings", "ShowCmd"}, {"PrintFont", "Height"}}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(theApp.GetProfileString(section, key, "absent"), CString("absent"));
    }

    CNoteView::LoadSettings();
    EXPECT_EQ(CNoteView::m_nTabStops, 16);
    EXPECT_EQ(CNoteView::m_lfDisplayFont.lfHeight, -16);
    EXPECT_EQ(CNoteView::m_lfDisplayFont.lfWeight, 700);
    EXPECT_EQ(CNoteView::m_crBkgColor, RGB(0, 255, 255));

    // A face name longer than the LOGFONT holds is cut to 31 characters.
    theApp.WriteProfileString("Font", "FaceName", std::string(40, 'f').c_str());
    CNoteView::LoadSettings();
    EXPECT_EQ(std::string(CNoteView::m_lfDisplayFont.lfFaceName), std::string(31, 'f'));
}

// A command state as the menu or a toolbar button would show it.
struct CheckState : CCmdUI {
    int check = -1;
    void SetCheck(int nCheck) override { check = nCheck; }
    void Enable(BOOL) override {}
};

int CheckOf(UINT id)
{
    CheckState state;
    state.m_nID = id;
    state.DoUpdate(theApp.m_pMainWnd, FALSE);
    return state.check;
}

void Command(UINT id) { theApp.m_pMainWnd->SendMessage(WM_COMMAND, id); }

TEST_F(NoteAppTest, BoldItalicUnderlineToggleWithCheckMarks)
{
    CNoteView::m_lfDisplayFont.lfWeight = 600;
    EXPECT_EQ(CheckOf(37), 0);
    Command(37);
    EXPECT_EQ(CNoteView::m_lfDisplayFont.lfWeight, 700);
    EXPECT_EQ(CheckOf(37), 1);
    Command(37);
    EXPECT_EQ(CNoteView::m_lfDisplayFont.lfWeight, 400);
    for (UINT id : {38u, 39u}) {
        SCOPED_TRACE(id);
        Command(id);
        EXPECT_EQ(CheckOf(id), 1);
        Command(id);
        EXPECT_EQ(CheckOf(id), 0);
    }
    LOGFONT lf{};
    ActiveView()->GetFont()->GetLogFont(&lf);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_TRUE(ActiveDoc()->IsModified());
}

TEST_F(NoteAppTest, WordWrapKeepsTextFontAndTabsAndLosesUndo)
{
    CNoteView* view = ActiveView();
    view->SendMessage(WM_CHAR, 'a', 1);
    view->SendMessage(WM_CHAR, '\t', 1);
    view->SendMessage(WM_CHAR, 'b', 1);
    view->SetTabStops(16);
    EXPECT_TRUE(view->GetEditCtrl().CanUndo());
    HFONT font = reinterpret_cast<HFONT>(view->SendMessage(WM_GETFONT));
    HWND before = view->m_hWnd;

    EXPECT_FALSE(view->IsWordWrap());
    EXPECT_EQ(CheckOf(1006), 0);
    Command(1006);
    EXPECT_TRUE(view->IsWordWrap());
    EXPECT_TRUE(CNoteView::m_bWordWrap);
    EXPECT_EQ(CheckOf(1006), 1);
    EXPECT_NE(view->m_hWnd, before);
    EXPECT_FALSE(::IsWindow(before));
    EXPECT_EQ(ActiveView(), view);
    CString text;
    view->GetWindowText(text);
    EXPECT_EQ(text, CString("a\tb"));
    EXPECT_EQ(reinterpret_cast<HFONT>(view->SendMessage(WM_GETFONT)), font);
    EXPECT_EQ(view->GetTabStops(), 16);
    EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_FALSE(view->GetEditCtrl().CanUndo());
    EXPECT_FALSE(view->SetWordWrap(TRUE));

    Command(1006);
    EXPECT_FALSE(view->IsWordWrap());
    EXPECT_FALSE(CNoteView::m_bWordWrap);
    view->GetWindowText(text);
    EXPECT_EQ(text, CString("a\tb"));
    // Typing still reaches the note through the new control.
    ActiveDoc()->SetModifiedFlag(FALSE);
    view->SendMessage(WM_CHAR, 'c', 1);
    EXPECT_TRUE(ActiveDoc()->IsModified());
}

TEST_F(NoteAppTest, WindowPlacementRoundTripsAndAMalformedOneIsIgnored)
{
    WINDOWPLACEMENT wp{};
    wp.flags = 2;
    wp.showCmd = SW_SHOWMAXIMIZED;
    wp.ptMinPosition = {-1, -1};
    wp.ptMaxPosition = {-4, -4};
    wp.rcNormalPosition = {10, 20, 610, 420};
    CMainFrame::SaveWindowPos(wp);
    EXPECT_EQ(theApp.GetProfileString("Settings", "WindowPos"), CString("2,3,-1,-1,-4,-4,10,20,610,420"));
    WINDOWPLACEMENT read{};
    ASSERT_TRUE(CMainFrame::LoadWindowPos(read));
    EXPECT_EQ(read.length, 44u);
    EXPECT_EQ(std::memcmp(&read.flags, &wp.flags, sizeof wp - sizeof wp.length), 0);

    theApp.WriteProfileString("Settings", "WindowPos", "2,3,-1,-1,-4,-4,10,20,610");
    EXPECT_FALSE(CMainFrame::LoadWindowPos(read));

    // Closing the main frame stores its placement.
    theApp.WriteProfileString("Settings", "WindowPos", NULL);
    Main()->SendMessage(WM_CLOSE);
    theApp.m_pMainWnd = NULL;
    EXPECT_FALSE(theApp.GetProfileString("Settings", "WindowPos").IsEmpty());
}

}  // namespace
