// The application started in the test's own process on a fresh machine: the
// first note, its save, loading a note, the settings and the placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "main_frame.h"
#include "note_app.h"
#include "test_note_app.h"
#include "note_doc.h"
#include "note_frame.h"
#include "note_view.h"
#include "about_dlg.h"
#include "resource.h"
#include "splash_dlg.h"
#include "temp_machine.h"

#include <afxext.h>
#include <user/automation.h>

namespace {

using platform::machine::testing::ReadHostFile;

CTestNoteApp testApp;
CTestNoteApp& theApp = testApp;

class NoteAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CNoteView::m_lfDisplayFont = CNoteView::DefaultDisplayFont();
        CNoteView::m_crTextColor = RGB(0, 0, 0);
        CNoteView::m_crBkgColor = RGB(255, 255, 0);
        ASSERT_TRUE(theApp.Start());
    }
    void TearDown() override { theApp.Stop(); }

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

    // Closing the main frame while maximised stores flag 2 and the
    // rectangle it is restored to, not the screen's.
    theApp.WriteProfileString("Settings", "WindowPos", NULL);
    Main()->ShowWindow(SW_SHOWNORMAL);
    Main()->MoveWindow(30, 40, 500, 300);
    Main()->ShowWindow(SW_SHOWMAXIMIZED);
    Main()->SendMessage(WM_CLOSE);
    theApp.m_pMainWnd = NULL;
    EXPECT_EQ(theApp.GetProfileString("Settings", "WindowPos"), CString("2,3,-1,-1,-1,-1,30,40,530,340"));
}


namespace automation = platform::user::automation;

// Runs a command whose modal dialog the script drives.
void CommandWithScript(UINT id, const char* script)
{
    // A failed step ends the dialog's loop, so that the test goes on.
    automation::SetFailureHandler([](int line, const std::string& why) {
        ADD_FAILURE() << "script line " << line << ": " << why;
        ::PostQuitMessage(0);
    });
    // The script ends with the click that closes the dialog.
    ASSERT_FALSE(automation::RunScript(script).has_value());
    Command(id);
    EXPECT_TRUE(automation::ScriptFinished());
    automation::Detach();
    automation::SetFailureHandler(nullptr);
}

TEST_F(NoteAppTest, TypingIntoAnOpenedNoteAndSavingWritesTheWholeStreamAgain)
{
    std::string head("\x02\0\0\0ab", 6);
    std::string format = std::string("\xEC\xFF\xFF\xFF", 4) + std::string(12, '\0') + std::string("\x90\x01\0\0", 4) +
                         std::string(8, '\0') + "\x0B" "Courier New" + std::string("\0\0\xFF\0\xFF\xFF\xFF\0", 8);
    {
        CFile file("C:\\typed.txt", CFile::modeCreate | CFile::modeWrite);
        const std::string stream = head + format;
        file.Write(stream.data(), static_cast<UINT>(stream.size()));
    }
    ASSERT_NE(theApp.m_docManager.OpenDocumentFile("C:\\typed.txt"), nullptr);
    CNoteView* view = ActiveView();
    view->SendMessage(WM_CHAR, 'c', 1);
    view->SendMessage(WM_CHAR, '\r', 1);
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(ActiveDoc()->IsModified());
    EXPECT_EQ(ReadHostFile(machine_.c() / "typed.txt"), std::string("\x05\0\0\0c\r\nab", 9) + format);

    // Reopened after closing, the note has the typed text.
    ActiveNote()->DestroyWindow();
    ASSERT_NE(theApp.m_docManager.OpenDocumentFile("C:\\typed.txt"), nullptr);
    CString text;
    ActiveView()->GetWindowText(text);
    EXPECT_EQ(text, CString("c\r\nab"));
}

TEST_F(NoteAppTest, TheFontDialogSetsTheNotesFontAndRemembersItsColour)
{
    CommandWithScript(ID_SET_FONT,
                      "wait \"Font\"\n"
                      "pick 1136 #0\n"
                      "pick 1137 \"Bold\"\n"
                      "pick 1138 \"12\"\n"
                      "check 1041 on\n"
                      "pick 1139 \"Red\"\n"
                      "click 1\n");
    const LOGFONT& lf = CNoteView::m_lfDisplayFont;
    EXPECT_EQ(lf.lfHeight, -16);  // 12 points at 96 pixels an inch
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_NE(lf.lfFaceName[0], '\0');
    EXPECT_EQ(ActiveView()->m_crFontDlg, RGB(255, 0, 0));
    // The colour of the dialog does not colour the text.
    EXPECT_EQ(CNoteView::m_crTextColor, RGB(0, 0, 0));
    LOGFONT shown{};
    ActiveView()->GetFont()->GetLogFont(&shown);
    EXPECT_STREQ(shown.lfFaceName, lf.lfFaceName);
    EXPECT_EQ(std::memcmp(&ActiveDoc()->m_lfFont, &lf, sizeof lf), 0);
    EXPECT_TRUE(ActiveDoc()->IsModified());

    // Cancel changes nothing.
    ActiveDoc()->SetModifiedFlag(FALSE);
    CommandWithScript(ID_SET_FONT, "wait \"Font\"\npick 1138 \"36\"\nclick 2\n");
    EXPECT_EQ(CNoteView::m_lfDisplayFont.lfHeight, -16);
    EXPECT_FALSE(ActiveDoc()->IsModified());
}

TEST_F(NoteAppTest, TheAboutBoxShowsMemoryAndFreeDiskInKilobytes)
{
    MEMORYSTATUS status{};
    ::GlobalMemoryStatus(&status);
    const std::string memory = std::to_string(status.dwTotalPhys >> 10) + " KB";
    DWORD spc = 0, bps = 0, freeClusters = 0, clusters = 0;
    ASSERT_TRUE(::GetDiskFreeSpace(NULL, &spc, &bps, &freeClusters, &clusters));
    const std::string disk =
        std::to_string(static_cast<unsigned long long>(freeClusters) * spc * bps / 1024) + " KB Free";
    EXPECT_EQ(std::string(CAboutDlg::MemoryText()), memory);
    const std::string script = "wait #512\nexpect 0 \"About Quenmark Notes\"\nexpect 101 \"" + memory +
                               "\"\nexpect 107 \"" + disk + "\"\nsnapshot " + ::testing::TempDir() +
                               "qmnotes-about-box.png window\nclick 1\n";
    CommandWithScript(ID_APP_ABOUT, script.c_str());
}

TEST_F(NoteAppTest, TheToolBarAndStatusBarFollowTheCommandsAndTheirPrompts)
{
    CMainFrame* main = Main();
    ASSERT_EQ(main->m_wndToolBar.GetCount(), 10);
    EXPECT_EQ(main->m_wndToolBar.GetItemID(9), static_cast<UINT>(ID_APP_ABOUT));
    EXPECT_EQ(main->m_wndStatusBar.GetPaneText(0), CString("Ready"));
    EXPECT_EQ(main->m_wndStatusBar.GetPaneText(2), CString("NUM"));
    // The status bar shows the prompt of the menu item under the mouse.
    main->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_WORD_WRAP, 0), 1);
    EXPECT_EQ(main->m_wndStatusBar.GetPaneText(0), CString("Toggle on/off word-wrap mode"));
    main->SendMessage(WM_EXITMENULOOP, FALSE, 0);
    EXPECT_EQ(main->m_wndStatusBar.GetPaneText(0), CString("Ready"));

    // The About button opens the About box.
    CRect about;
    main->m_wndToolBar.GetItemRect(9, &about);
    ASSERT_FALSE(automation::RunScript("wait #512\nclick 1\n").has_value());
    main->m_wndToolBar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(about.left + 4, about.top + 4));
    main->m_wndToolBar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(about.left + 4, about.top + 4));
    EXPECT_TRUE(automation::ScriptFinished());
    automation::Detach();

    // The note fills the client area between the bars, maximised.
    CRect client, note;
    ::GetClientRect(main->m_hWndMDIClient, &client);
    ActiveNote()->GetClientRect(&note);
    EXPECT_EQ(note.Size(), client.Size());
    EXPECT_TRUE(ActiveNote()->IsMaximized());
    for (char c : std::string("Hi there,\rthis note\twas typed.")) ActiveView()->SendMessage(WM_CHAR, static_cast<unsigned char>(c), 1);
    theApp.OnIdle(0);  // the bars' states as the program's idle time leaves them
    automation::Pump();
    EXPECT_TRUE(automation::Snapshot(::testing::TempDir() + "qmnotes-main.png", main->m_hWnd));
}

TEST_F(NoteAppTest, TheSplashGoesAtTheFirstIdleAfterItsTimeOrAtOnceOnAKey)
{
    ASSERT_NE(theApp.m_pSplash, nullptr);
    HWND splash = theApp.m_pSplash->m_hWnd;
    EXPECT_TRUE(::IsWindowVisible(splash));
    // Control 1008 is the framed icon at double size.
    HWND icon = ::GetDlgItem(splash, IDC_ICON_BUTTON);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(::GetWindowLong(icon, GWL_STYLE) & 0xF, BS_OWNERDRAW);
    CRect iconRect;
    ::GetWindowRect(icon, &iconRect);
    EXPECT_EQ(iconRect.Width(), 2 * ::GetSystemMetrics(SM_CXICON) + 8);
    EXPECT_EQ(iconRect.Height(), 2 * ::GetSystemMetrics(SM_CYICON) + 8);
    automation::Pump();
    automation::Snapshot(::testing::TempDir() + "qmnotes-splash-icon.png", splash);
    theApp.m_dwSplashTick = ::GetTickCount();
    theApp.OnIdle(0);
    EXPECT_TRUE(::IsWindow(splash));
    theApp.m_dwSplashTick = ::GetTickCount() - 2501;
    theApp.OnIdle(0);
    EXPECT_FALSE(::IsWindow(splash));
    EXPECT_EQ(theApp.m_pSplash, nullptr);
}

TEST_F(NoteAppTest, AKeyOrAClickRemovesTheSplashAtOnceAndStillGoesOn)
{
    for (UINT message : {UINT(WM_KEYDOWN), UINT(WM_RBUTTONDOWN)}) {
        SCOPED_TRACE(message);
        if (theApp.m_pSplash == NULL) {
            theApp.m_pSplash = new CSplashDlg;
            ASSERT_TRUE(theApp.m_pSplash->Create(Main()));
        }
        theApp.m_dwSplashTick = ::GetTickCount();
        MSG msg{ActiveView()->m_hWnd, message, 0x41, 0, 0, {}};
        EXPECT_FALSE(theApp.PreTranslateMessage(&msg));
        EXPECT_EQ(theApp.m_pSplash, nullptr);
    }
}


TEST_F(NoteAppTest, APrinterFontIsKeptAtThePrintersResolutionUntilMirrorDisplayFont)
{
    // Nothing to mirror while no printer font is set.
    EXPECT_EQ(CheckOf(ID_MIRROR_DISPLAY_FONT), 1);
    Command(ID_MIRROR_DISPLAY_FONT);
    EXPECT_EQ(CNoteView::m_lfPrinterFont.lfHeight, 0);

    theApp.boxes.clear();
    CommandWithScript(ID_SET_PRINTER_FONT, "wait \"Font\"\npick 1138 \"12\"\nclick 1\n");
    if (!theApp.boxes.empty()) GTEST_SKIP() << "no printer on the machine: " << theApp.boxes[0];
    ASSERT_NE(ActiveView()->GetPrinterFont(), nullptr);
    EXPECT_LT(CNoteView::m_lfPrinterFont.lfHeight, 0);
    EXPECT_EQ(CheckOf(ID_SET_PRINTER_FONT), 1);
    EXPECT_EQ(CheckOf(ID_MIRROR_DISPLAY_FONT), 0);

    Command(ID_MIRROR_DISPLAY_FONT);
    EXPECT_EQ(ActiveView()->GetPrinterFont(), nullptr);
    EXPECT_EQ(CNoteView::m_lfPrinterFont.lfHeight, 0);
    EXPECT_EQ(CheckOf(ID_MIRROR_DISPLAY_FONT), 1);
}


TEST_F(NoteAppTest, SavingAnUntitledNoteAsksForANameAndOpenFindsItAgain)
{
    ActiveView()->SendMessage(WM_CHAR, 'H', 1);
    ActiveView()->SendMessage(WM_CHAR, 'i', 1);
    // Save of an untitled note is Save As: the file dialog names the file.
    CommandWithScript(ID_FILE_SAVE, "wait #1536\ntype 1152 \"C:\\\\Hi.txt\"\nclick 1\n");
    EXPECT_EQ(ReadHostFile(machine_.c() / "Hi.txt").size(), 48u);
    EXPECT_EQ(ActiveDoc()->GetTitle(), CString("Hi.txt"));
    EXPECT_FALSE(ActiveDoc()->IsModified());

    // Cancelled, Save As leaves the note as it was.
    ActiveView()->SendMessage(WM_CHAR, '!', 1);
    CommandWithScript(ID_FILE_SAVE_AS, "wait #1536\nclick 2\n");
    EXPECT_TRUE(ActiveDoc()->IsModified());
    EXPECT_EQ(ReadHostFile(machine_.c() / "Hi.txt").size(), 48u);

    // Closing asks first; No closes without saving.
    theApp.boxes.clear();
    ActiveNote()->SendMessage(WM_CLOSE);
    ASSERT_EQ(theApp.boxes.size(), 1u);
    EXPECT_EQ(theApp.boxes[0], "Save changes to Hi.txt?");
    ActiveNote()->DestroyWindow();

    CommandWithScript(ID_FILE_OPEN, "wait #1536\ntype 1152 \"C:\\\\Hi.txt\"\nclick 1\n");
    ASSERT_NE(Main()->MDIGetActive(), nullptr);
    CString text;
    ActiveView()->GetWindowText(text);
    EXPECT_EQ(text, CString("Hi"));
}


TEST_F(NoteAppTest, ASavedNoteJoinsTheRecentFilesWhichOutliveTheProgramAndReopenIt)
{
    auto fileMenuText = [] {
        CMenu* file = CMenu::FromHandle(MenuPopupNamed(::GetMenu(Main()->m_hWnd), "&File"));
        Main()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file->m_hMenu), 0);
        std::vector<std::string> texts;
        for (UINT i = 0; i < file->GetMenuItemCount(); ++i) {
            CString text;
            file->GetMenuString(i, text, MF_BYPOSITION);
            const UINT id = file->GetMenuItemID(static_cast<int>(i));
            if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + 4)
                texts.push_back(static_cast<LPCTSTR>(text));
        }
        return texts;
    };
    EXPECT_EQ(fileMenuText(), std::vector<std::string>{"Recent File"});
    ASSERT_TRUE(ActiveDoc()->DoSave("C:\\first.txt"));
    ASSERT_TRUE(ActiveDoc()->DoSave("C:\\second.txt"));
    const std::vector<std::string> texts = fileMenuText();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].substr(0, 3), "&1 ");
    EXPECT_NE(texts[0].find("second.txt"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("first.txt"), std::string::npos) << texts[1];

    theApp.ExitInstance();
    EXPECT_EQ(theApp.GetProfileString("Recent File List", "File1"), CString("C:\\second.txt"));
    EXPECT_EQ(theApp.GetProfileString("Recent File List", "File2"), CString("C:\\first.txt"));

    ActiveNote()->DestroyWindow();
    theApp.LoadStdProfileSettings(4);
    Command(ID_FILE_MRU_FILE1 + 1);
    ASSERT_NE(ActiveNote(), nullptr);
    EXPECT_EQ(ActiveDoc()->GetPathName(), CString("C:\\first.txt"));
}

TEST_F(NoteAppTest, TheWindowMenuCascadesAndTilesTheNotes)
{
    theApp.m_docManager.OnFileNew();
    theApp.m_docManager.OnFileNew();
    ASSERT_EQ(Main()->m_children.size(), 3u);
    CMDIChildWnd* active = ActiveNote();
    CRect client;
    ::GetClientRect(Main()->m_hWndMDIClient, &client);
    auto placeOf = [](CWnd* child) {
        CRect r;
        child->GetWindowRect(&r);
        child->GetParent()->ScreenToClient(&r);
        return r;
    };

    Command(ID_WINDOW_CASCADE);
    std::vector<CRect> cascade;
    for (CMDIChildWnd* child : Main()->m_children) cascade.push_back(placeOf(child));
    // Same size, each a step lower and to the right; the active note last and on top.
    const CRect last = placeOf(active);
    std::vector<int> tops;
    for (const CRect& r : cascade) {
        EXPECT_EQ(r.Size(), last.Size());
        EXPECT_EQ(r.left, r.top);
        tops.push_back(r.top);
    }
    std::sort(tops.begin(), tops.end());
    EXPECT_EQ(tops[0], 0);
    EXPECT_GT(tops[1], tops[0]);
    EXPECT_EQ(tops[2] - tops[1], tops[1] - tops[0]);
    EXPECT_EQ(last.top, tops[2]);
    EXPECT_LE(last.bottom, client.bottom);
    EXPECT_EQ(::GetWindow(Main()->m_hWndMDIClient, GW_CHILD), active->m_hWnd);
    EXPECT_EQ(ActiveNote(), active);

    Command(ID_WINDOW_TILE_HORZ);
    int height = 0;
    for (CMDIChildWnd* child : Main()->m_children) {
        const CRect r = placeOf(child);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.Width(), client.Width());
        height += r.Height();
    }
    EXPECT_EQ(height, client.Height());
    EXPECT_EQ(placeOf(active).bottom, client.bottom);

    // A minimised note goes to the bottom left; the others tile above it.
    CMDIChildWnd* first = Main()->m_children.front();
    ASSERT_NE(first, active);
    first->ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(first->IsIconic());
    Command(ID_WINDOW_ARRANGE);
    const CRect icon = placeOf(first);
    EXPECT_EQ(icon.left, 0);
    EXPECT_EQ(icon.bottom, client.bottom);
    Command(ID_WINDOW_TILE_HORZ);
    EXPECT_LE(placeOf(active).bottom, icon.top);
}



// The Window menu's items after its own commands, as "text" or "text*" when checked.
std::vector<std::string> WindowList()
{
    HMENU popup = CMDIFrameWnd::GetWindowMenuPopup(::GetMenu(theApp.m_pMainWnd->m_hWnd));
    std::vector<std::string> items;
    if (popup == NULL) return items;
    for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
        const UINT id = ::GetMenuItemID(popup, i);
        if (id < AFX_IDM_FIRST_MDICHILD) continue;
        char text[64] = {};
        ::GetMenuString(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        const bool checked = (::GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0;
        items.push_back(std::string(text) + (checked ? "*" : ""));
    }
    return items;
}

CString MainTitle()
{
    CString title;
    theApp.m_pMainWnd->GetWindowText(title);
    return title;
}

TEST_F(NoteAppTest, TheWindowMenuListsTheOpenNotesAndTheTitlesNameTheActiveOne)
{
    using List = std::vector<std::string>;
    // The first note opens maximised: the main frame carries its title.
    EXPECT_EQ(MainTitle(), CString("QMnotes - [Untitled1]"));
    EXPECT_EQ(WindowList(), (List{"&1 Untitled1*"}));
    CMDIChildWnd* first = ActiveNote();
    theApp.m_docManager.OnFileNew();
    theApp.m_docManager.OnFileNew();
    EXPECT_EQ(WindowList(), (List{"&1 Untitled1", "&2 Untitled2", "&3 Untitled3*"}));
    EXPECT_EQ(MainTitle(), CString("QMnotes - [Untitled3]"));

    // Choosing an item activates that note, which takes the maximised state on.
    Command(AFX_IDM_FIRST_MDICHILD);
    EXPECT_EQ(ActiveNote(), first);
    EXPECT_TRUE(first->IsMaximized());
    EXPECT_EQ(WindowList(), (List{"&1 Untitled1*", "&2 Untitled2", "&3 Untitled3"}));

    // Shown normally, the notes have their own captions and the main frame
    // names the active document; a saved note is listed under its file name.
    Command(ID_WINDOW_CASCADE);
    ASSERT_FALSE(first->IsMaximized());
    EXPECT_EQ(MainTitle(), CString("QMnotes - Untitled1"));
    ASSERT_TRUE(ActiveDoc()->OnSaveDocument("C:\\shopping.txt"));
    ActiveDoc()->SetPathName("C:\\shopping.txt");
    CString caption;
    first->GetWindowText(caption);
    EXPECT_EQ(caption, CString("shopping.txt"));
    EXPECT_EQ(MainTitle(), CString("QMnotes - shopping.txt"));
    EXPECT_EQ(WindowList(), (List{"&1 shopping.txt*", "&2 Untitled2", "&3 Untitled3"}));

    // Ctrl+F6 goes round the notes, Ctrl+Shift+F6 back; Ctrl+F4 closes one.
    automation::Key("Ctrl+F6");
    theApp.RunMessages();
    EXPECT_EQ(WindowList(), (List{"&1 shopping.txt", "&2 Untitled2*", "&3 Untitled3"}));
    automation::Key("Ctrl+Shift+F6");
    automation::Key("Ctrl+Shift+F6");
    theApp.RunMessages();
    EXPECT_EQ(WindowList(), (List{"&1 shopping.txt", "&2 Untitled2", "&3 Untitled3*"}));
    automation::Key("Ctrl+F4");
    theApp.RunMessages();
    EXPECT_EQ(WindowList(), (List{"&1 shopping.txt", "&2 Untitled2*"}));

    // With the last note gone, the main frame has its own name alone.
    for (CMDIChildWnd* child : std::vector<CMDIChildWnd*>(Main()->m_children)) child->DestroyWindow();
    EXPECT_EQ(MainTitle(), CString("QMnotes"));
}

TEST_F(NoteAppTest, MoreWindowsListsEveryNoteWhenTheMenuHoldsNine)
{
    for (int i = 0; i < 10; ++i) theApp.m_docManager.OnFileNew();
    ASSERT_EQ(Main()->m_children.size(), 11u);
    std::vector<std::string> list = WindowList();
    ASSERT_EQ(list.size(), 10u);
    // The active note is always among the nine.
    EXPECT_EQ(list[8], "&9 Untitled11*");
    EXPECT_EQ(list[9], "&More Windows...");

    // The dialog lists all eleven and activates the chosen one.
    CommandWithScript(AFX_IDM_FIRST_MDICHILD + 9, "wait \"Select Window\"\npick 100 Untitled10\nclick 1\n");
    CString caption;
    ActiveNote()->GetWindowText(caption);
    EXPECT_EQ(caption, CString("Untitled10"));
    EXPECT_EQ(WindowList()[8], "&9 Untitled10*");
}

TEST_F(NoteAppTest, AMaximisedNoteHasItsSystemMenuAndButtonsInTheMenuBar)
{
    HMENU bar = ::GetMenu(Main()->m_hWnd);
    ASSERT_TRUE(ActiveNote()->IsMaximized());
    MENUITEMINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_TYPE | MIIM_DATA;
    ASSERT_TRUE(::GetMenuItemInfo(bar, 0, TRUE, &info));
    EXPECT_NE(info.fType & MF_BITMAP, 0u);
    EXPECT_EQ(reinterpret_cast<HBITMAP>(info.dwTypeData), HBMMENU_SYSTEM);
    EXPECT_EQ(reinterpret_cast<HWND>(info.dwItemData), ActiveNote()->m_hWnd);
    const int n = ::GetMenuItemCount(bar);
    ASSERT_GE(n, 4);
    EXPECT_EQ(::GetMenuItemID(bar, n - 3), static_cast<UINT>(SC_MINIMIZE));
    EXPECT_EQ(::GetMenuItemID(bar, n - 2), static_cast<UINT>(SC_RESTORE));
    EXPECT_EQ(::GetMenuItemID(bar, n - 1), static_cast<UINT>(SC_CLOSE));
    theApp.OnIdle(0);
    automation::Pump();
    automation::Snapshot(::testing::TempDir() + "qmnotes-maximised.png", Main()->m_hWnd);

    // A click on the restore button, second from the right end of the bar.
    CRect client;
    Main()->GetClientRect(&client);
    automation::ClickAt(Main()->m_hWnd, 0, POINT{client.right - 28, -9}, false);
    theApp.RunMessages();
    EXPECT_FALSE(ActiveNote()->IsMaximized());
    EXPECT_EQ(::GetMenuItemCount(bar), n - 4);
    EXPECT_EQ(MainTitle(), CString("QMnotes - Untitled1"));

    // Maximised again, the close button at the very end closes the note.
    ActiveNote()->MDIMaximize();
    EXPECT_EQ(::GetMenuItemCount(bar), n);
    EXPECT_EQ(MainTitle(), CString("QMnotes - [Untitled1]"));
    automation::ClickAt(Main()->m_hWnd, 0, POINT{client.right - 10, -9}, false);
    theApp.RunMessages();
    EXPECT_EQ(Main()->MDIGetActive(), nullptr);
    EXPECT_EQ(MainTitle(), CString("QMnotes"));
    // The template's menu goes back to its own items for the next note.
    EXPECT_EQ(::GetMenuItemCount(bar), n - 4);
}

}  // namespace

namespace {

// Each dialog the note's menus open, with how a person closes it again.
struct DialogRoad {
    const char* name;
    UINT command;
    const char* target;  // the dialog as the driver finds it
    int closeButton;
    bool modal;
};

TEST_F(NoteAppTest, KeysTypedAfterEveryDialogReachTheNote)
{
    const DialogRoad roads[] = {
        {"About", ID_APP_ABOUT, "#512", IDOK, true},
        {"Tabs", ID_SET_TAB_STOPS, "#1010", IDCANCEL, true},
        {"Page Setup", ID_PAGE_SETUP, "#101", IDCANCEL, true},
        {"Find", ID_EDIT_FIND, "#1540", IDCANCEL, false},
        {"Replace", ID_EDIT_REPLACE, "#1541", IDCANCEL, false},
        {"Print Preview", ID_FILE_PRINT_PREVIEW, "\x01Print Preview", AFX_ID_PREVIEW_CLOSE, false},
    };
    std::string typed;
    char next = 'a';
    for (const DialogRoad& road : roads) {
        SCOPED_TRACE(road.name);
        if (road.modal) {
            const std::string script = std::string("wait ") + road.target + "\nclick " + std::to_string(road.closeButton) + "\n";
            CommandWithScript(road.command, script.c_str());
        } else {
            Command(road.command);
            theApp.RunMessages();
            HWND dialog = automation::FindWindowByTarget(road.target);
            if (dialog == NULL && road.command == ID_FILE_PRINT_PREVIEW) continue;  // no printer on the machine
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(automation::Click(dialog, road.closeButton));
            theApp.RunMessages();
            EXPECT_FALSE(::IsWindow(dialog));
        }
        EXPECT_EQ(::GetFocus(), ActiveView()->m_hWnd);
        automation::Key(std::string(1, next));
        theApp.RunMessages();
        typed += next++;
    }
    CommandWithScript(ID_FILE_SAVE, "wait #1536\ntype 1152 \"C:\\\\focus.txt\"\nclick 1\n");
    const std::string saved = ReadHostFile(machine_.c() / "focus.txt");
    ASSERT_GE(saved.size(), 4 + typed.size());
    EXPECT_EQ(saved.substr(4, typed.size()), typed);
    EXPECT_EQ(static_cast<unsigned char>(saved[0]), typed.size());
}

}  // namespace

namespace {

// The mouse resting on a toolbar button while the script has ended: the
// program waits for input, which fails the run at once instead of letting
// the bar's timers run the clock on for ever.
TEST_F(NoteAppTest, AMouseRestingOnTheToolBarIsNoWaitForTime)
{
    std::string failure;
    automation::SetFailureHandler([&failure](int, const std::string& why) {
        failure = why;
        ::PostQuitMessage(0);
    });
    CRect about;
    Main()->m_wndToolBar.GetItemRect(9, &about);
    const std::string script = "wait \"QMnotes - [Untitled1]\"\nhover 59392 " + std::to_string(about.left + 4) + " " +
                               std::to_string(about.top + 4) + "\n";
    ASSERT_FALSE(automation::RunScript(script).has_value());
    theApp.Run();
    automation::SetFailureHandler(nullptr);
    EXPECT_NE(failure.find("waits for input"), std::string::npos) << failure;
}

}  // namespace

namespace {

// A picture shows the program after its idle work: the splash, which goes at
// the first idle moment after its time, is gone from a picture taken then.
TEST_F(NoteAppTest, APictureIsTakenAfterTheIdleWork)
{
    const std::string dir = ::testing::TempDir();
    const std::string script = "wait \"QMnotes - [Untitled1]\"\nsnapshot " + dir + "idle-0.png\nadvance 3\nsnapshot " + dir +
                               "idle-1.png\nadvance 1\nsnapshot " + dir + "idle-2.png\nkey Alt+F4\n";
    automation::SetFailureHandler([](int line, const std::string& why) {
        ADD_FAILURE() << "script line " << line << ": " << why;
        ::PostQuitMessage(0);
    });
    ASSERT_FALSE(automation::RunScript(script).has_value());
    theApp.Run();
    automation::SetFailureHandler(nullptr);
    const std::string before = ReadHostFile(dir + "idle-0.png"), after = ReadHostFile(dir + "idle-1.png");
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(before != after) << "the splash went";
    EXPECT_TRUE(after == ReadHostFile(dir + "idle-2.png")) << "the first picture after its time has no splash";
}

}  // namespace

namespace {

// A note dragged from the shell onto the main window opens.
TEST_F(NoteAppTest, ANoteDroppedOnTheMainWindowOpens)
{
    EXPECT_NE(Main()->GetExStyle() & WS_EX_ACCEPTFILES, 0u);
    ASSERT_TRUE(ActiveDoc()->OnSaveDocument("C:\\dropped.txt"));
    ActiveNote()->DestroyWindow();
    // The shell's list: a DROPFILES head, then the names.
    const std::string name = "C:\\dropped.txt";
    const SIZE_T size = 20 + name.size() + 2;
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* bytes = static_cast<unsigned char*>(::GlobalLock(memory));
    bytes[0] = 20;
    std::memcpy(bytes + 20, name.data(), name.size());
    ::GlobalUnlock(memory);
    Main()->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    ASSERT_NE(Main()->MDIGetActive(), nullptr);
    EXPECT_EQ(ActiveDoc()->GetPathName(), CString("C:\\dropped.txt"));
}

}  // namespace
