// The notes application's page setup, printing, preview, tab stops and
// colour menus, driven through the layer's automation on a fresh machine.
#include <gtest/gtest.h>

#include <afxwin/print_preview.h>
#include <user/automation.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "color_menu.h"
#include "main_frame.h"
#include "note_app.h"
#include "note_doc.h"
#include "note_frame.h"
#include "note_view.h"
#include "page_setup_dlg.h"
#include "temp_machine.h"

namespace {

namespace automation = platform::user::automation;
using platform::machine::testing::ReadHostFile;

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

void RunScripted(const std::string& script, const std::function<void()>& work)
{
    automation::SetFailureHandler([](int line, const std::string& why) {
        ADD_FAILURE() << "automation line " << line << ": " << why;
        automation::Detach();
        automation::Answer("Cancel");
    });
    ASSERT_FALSE(automation::RunScript(script));
    work();
    EXPECT_TRUE(automation::ScriptFinished()) << "the script did not run to its end";
    automation::Detach();
    automation::SetFailureHandler(nullptr);
}

std::string Shell(const std::string& command)
{
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0) out.append(buffer.data(), n);
        ::pclose(p);
    }
    return out;
}

class FormatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        automation::UseVirtualClock();
        CNoteView::m_lfDisplayFont = CNoteView::DefaultDisplayFont();
        static char commandLine[] = "";
        AfxWinInit(::GetModuleHandle(NULL), NULL, commandLine, SW_SHOWNORMAL);
        ASSERT_TRUE(theApp.InitInstance());
        theApp.boxes.clear();
    }
    void TearDown() override
    {
        if (theApp.m_pMainWnd != NULL) theApp.m_pMainWnd->DestroyWindow();
        theApp.m_pMainWnd = NULL;
        theApp.OnIdle(1);
    }

    static CMainFrame* Main() { return static_cast<CMainFrame*>(theApp.m_pMainWnd); }
    static CNoteView* ActiveView()
    {
        return static_cast<CNoteView*>(static_cast<CNoteFrame*>(Main()->MDIGetActive())->GetActiveView());
    }
    static void Command(UINT id) { theApp.m_pMainWnd->SendMessage(WM_COMMAND, id); }

    // The files the machine's printer wrote, as its journal names them.
    std::vector<std::string> Printed() const
    {
        std::vector<std::string> files;
        std::istringstream journal(ReadHostFile(machine_.dir() / "journal"));
        for (std::string line; std::getline(journal, line);)
            if (line.rfind("Printed ", 0) == 0) files.push_back(line.substr(8));
        return files;
    }

    platform::machine::testing::TempMachine machine_;
};

TEST_F(FormatTest, TemplatesReplaceTheFirstTokensAndKeepPercentSignsOfTheName)
{
    struct Case {
        const char* pattern;
        const char* name;
        int page;
        const char* expanded;
    } cases[] = {
        {"File: &f", "C:\\NOTE.TXT", 1, "File: C:\\NOTE.TXT"},
        {"Page: &p", NULL, 7, "Page: 7"},
        {"&p of &p", NULL, 3, "3 of &p"},
        {"&f&f", NULL, 1, "&f"},
        {"none", "x", 2, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        CString text(c.pattern);
        CPageSetupDlg::ExpandTokens(text, c.name, c.page);
        EXPECT_EQ(text, CString(c.expanded));
    }

    CPageSetupDlg setup;
    setup.m_strHeader = "%Y &f";
    CString header;
    const CTime time(1997, 3, 4, 10, 0, 0);
    setup.GetHeaderText(header, time, "C:\\100%d.txt", 1);
    EXPECT_EQ(header, CString("1997 C:\\100%d.txt"));
}

TEST_F(FormatTest, PageSetupValuesPersistOnlyWhenChanged)
{
    EXPECT_EQ(thePageSetupDlg.m_strHeader, CString("File: &f"));
    EXPECT_EQ(thePageSetupDlg.m_nHeaderTime, 0);
    RunScripted(R"(wait "Page "
expect 1002 "File: &f"
expect-checked 1004 on
type 1002 "Note &f"
check 1005 on
click 1
)",
                [] { Command(ID_PAGE_SETUP); });
    EXPECT_EQ(thePageSetupDlg.m_strHeader, CString("Note &f"));
    EXPECT_EQ(thePageSetupDlg.m_nHeaderTime, 1);
    // Cancel keeps what the members hold.
    RunScripted("wait \"Page \"\ntype 1003 \"changed\"\nclick 2\n", [] { Command(ID_PAGE_SETUP); });
    EXPECT_EQ(thePageSetupDlg.m_strFooter, CString("Page: &p"));

    theApp.ExitInstance();
    EXPECT_EQ(theApp.GetProfileString("PageSetup", "Header", "absent"), CString("Note &f"));
    EXPECT_EQ(theApp.GetProfileInt("PageSetup", "HeaderTime", -1), 1u);
    EXPECT_EQ(theApp.GetProfileString("PageSetup", "Footer", "absent"), CString("absent"));
    EXPECT_EQ(theApp.GetProfileString("PageSetup", "FooterTime", "absent"), CString("absent"));
    thePageSetupDlg.m_strHeader = "File: &f";
    thePageSetupDlg.m_nHeaderTime = 0;
    thePageSetupDlg.SaveSettings();
}

TEST_F(FormatTest, APrintedNoteHasItsPathAboveAndThePageBelowWithRules)
{
    CNoteView* view = ActiveView();
    view->SetWindowText("First line of the note\r\nSecond line");
    ASSERT_TRUE(view->GetDocument()->OnSaveDocument("C:\\print.txt"));
    view->GetDocument()->SetPathName("C:\\print.txt");
    RunScripted("wait \"Print\"\nexpect 1088 \"PDF Printer\"\nclick 1\n", [] { Command(ID_FILE_PRINT); });

    const std::vector<std::string> printed = Printed();
    ASSERT_EQ(printed.size(), 1u);
    const std::string text = Shell("pdftotext -layout '" + printed[0] + "' -");
    std::istringstream lines(text);
    std::vector<std::string> shown;
    for (std::string line; std::getline(lines, line);)
        if (line.find_first_not_of(" \f") != std::string::npos) shown.push_back(line);
    ASSERT_GE(shown.size(), 4u) << text;
    EXPECT_NE(shown.front().find("File: C:\\print.txt"), std::string::npos) << text;
    EXPECT_NE(shown[1].find("First line of the note"), std::string::npos) << text;
    EXPECT_NE(shown.back().find("Page: 1"), std::string::npos) << text;

    // The rules: a dark row across the page under the header and one above
    // the footer, nothing else that wide.
    const std::string pgm = (machine_.dir() / "page").string();
    Shell("pdftoppm -r 300 -gray -singlefile '" + printed[0] + "' " + pgm);
    Shell("pdftoppm -r 50 -png -singlefile '" + printed[0] + "' " + ::testing::TempDir() + "qmnotes_printed");
    std::istringstream in(ReadHostFile(pgm + ".pgm"));
    std::string magic;
    int width = 0, height = 0, maxval = 0;
    in >> magic >> width >> height >> maxval;
    in.get();
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height);
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    std::vector<int> rules;
    for (int y = 0; y < height; ++y) {
        int dark = 0;
        for (int x = 0; x < width; ++x) dark += pixels[static_cast<size_t>(y) * width + x] < 128;
        if (dark > width * 3 / 4 && (rules.empty() || rules.back() < y - 1)) rules.push_back(y);
    }
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_LT(rules[0], height / 10);
    EXPECT_GT(rules[1], height * 9 / 10);
}

TEST_F(FormatTest, PreviewOpensAtTheCaretsPage)
{
    CNoteView* view = ActiveView();
    std::string text;
    for (int i = 1; i <= 150; ++i) text += "Line " + std::to_string(i) + "\r\n";
    view->SetWindowText(text.c_str());
    const int caret = static_cast<int>(text.find("Line 120\r"));
    view->GetEditCtrl().SetSel(caret, caret);
    Command(ID_FILE_PRINT_PREVIEW);
    HWND preview = nullptr;
    for (const automation::WindowInfo& w : automation::TopLevelWindows())
        if (w.caption == CPreviewWnd::kCaption && w.visible) preview = w.hwnd;
    ASSERT_NE(preview, nullptr);
    auto* wnd = static_cast<CPreviewWnd*>(CWnd::FromHandlePermanent(preview));
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->GetCurrentPage(), 3u);
    automation::Pump();
    automation::Snapshot(::testing::TempDir() + "qmnotes_preview.png", preview);
    // The page shown is the one printed: its first line is Line 101 or so.
    automation::Click(preview, AFX_ID_PREVIEW_PREV);
    automation::Pump();
    EXPECT_EQ(wnd->GetCurrentPage(), 2u);
    automation::Click(preview, AFX_ID_PREVIEW_CLOSE);
    automation::Pump();
    EXPECT_FALSE(::IsWindow(preview));
}

TEST_F(FormatTest, TabStopsAcceptOneToSixteenAndStayOpenOtherwise)
{
    CNoteView* view = ActiveView();
    RunScripted(R"(wait "Tabs"
expect 1004 "8"
type 1004 "17"
click 1
type 1004 "0"
click 1
type 1004 "x"
click 1
wait "Tabs"
type 1004 "16"
click 1
)",
                [] { Command(ID_SET_TAB_STOPS); });
    EXPECT_EQ(theApp.boxes.size(), 3u);
    EXPECT_EQ(view->GetTabStops(), 64);
    EXPECT_EQ(CNoteView::m_nTabStops, 64);
    RunScripted("wait \"Tabs\"\nexpect 1004 \"16\"\ntype 1004 \"3\"\nclick 2\n", [] { Command(ID_SET_TAB_STOPS); });
    EXPECT_EQ(view->GetTabStops(), 64);
    CNoteView::m_nTabStops = 32;
}

TEST_F(FormatTest, ColourIdsGiveThePaletteColoursAndAutomaticTheWindowText)
{
    struct Case {
        UINT id;
        COLORREF color;
    } cases[] = {{3, 0x000000}, {4, 0x000080}, {9, 0x808000}, {10, 0x808080}, {11, 0xC0C0C0},
                 {14, 0x00FFFF}, {18, 0xFFFFFF}, {26, 0x808000}, {35, 0xFFFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const COLORREF color = c.id < 20 ? CTextColorMenu::IdToColor(c.id) : CBkgColorMenu::IdToColor(c.id);
        EXPECT_EQ(color, c.color);
    }
    EXPECT_EQ(CTextColorMenu::IdToColor(19), ::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(CBkgColorMenu::IdToColor(36), ::GetSysColor(COLOR_WINDOWTEXT));
}

TEST_F(FormatTest, ChoosingFromTheOwnerDrawnMenuReachesTheNote)
{
    CNoteView::m_crTextColor = RGB(0, 0, 0);
    CNoteView::m_crBkgColor = RGB(255, 255, 0);
    // Teal is the seventh item.
    RunScripted(R"(key Down
key Down
key Down
key Down
key Down
key Down
key Down
key Enter
)",
                [] {
                    CTextColorMenu menu;
                    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, 40, 60, Main());
                });
    automation::Pump();
    EXPECT_EQ(CNoteView::m_crTextColor, COLORREF(0x808000));
    // Automatic changes nothing.
    RunScripted("key Up\nkey Enter\n", [] {
        CBkgColorMenu menu;
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, 40, 60, Main());
    });
    automation::Pump();
    EXPECT_EQ(CNoteView::m_crBkgColor, RGB(255, 255, 0));
    EXPECT_EQ(CNoteView::m_crTextColor, COLORREF(0x808000));
    CNoteView::m_crTextColor = RGB(0, 0, 0);
}

}  // namespace
