// The notes application's page setup, printing, preview, tab stops and
// colour menus, driven through the layer's automation on a fresh machine.
#include <gtest/gtest.h>

#include <afxwin/print_preview.h>
#include <user/automation.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "color_menu.h"
#include "format_bar.h"
#include "icon_button.h"
#include "main_frame.h"
#include "note_app.h"
#include "test_note_app.h"
#include "note_doc.h"
#include "note_frame.h"
#include "note_view.h"
#include "page_setup_dlg.h"
#include "temp_machine.h"

namespace {

namespace automation = platform::user::automation;
using platform::machine::testing::ReadHostFile;

CTestNoteApp testApp;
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
        ASSERT_TRUE(theApp.Start());
        theApp.boxes.clear();
    }
    void TearDown() override { theApp.Stop(); }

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

    // Menus 108 and 109 of the resources hold the same commands.
    for (auto [menuId, title, first] : {std::tuple{108, "TextColor", 3u}, {109, "Background Color", 20u}}) {
        SCOPED_TRACE(title);
        HMENU menu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(menuId));
        ASSERT_NE(menu, nullptr);
        char text[64] = "";
        ::GetMenuString(menu, 0, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, title);
        HMENU popup = ::GetSubMenu(menu, 0);
        ASSERT_EQ(::GetMenuItemCount(popup), 17);
        for (int i = 0; i < 17; ++i) EXPECT_EQ(::GetMenuItemID(popup, i), first + static_cast<UINT>(i));
        ::GetMenuString(popup, 16, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, "Automatic");
        ::DestroyMenu(menu);
    }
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

namespace {

CFormatBar& Bar() { return static_cast<CMainFrame*>(theApp.m_pMainWnd)->m_wndFormatBar; }

void LeaveBox(CWnd& box, LPCTSTR text, UINT id)
{
    box.SetWindowText(text);
    Bar().SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_KILLFOCUS), reinterpret_cast<LPARAM>(box.m_hWnd));
}

TEST_F(FormatTest, TheSizeBoxChecksItsTextBeforeItConverts)
{
    struct Case {
        const char* text;
        LONG height;          // 0: the font is left as it was
        const char* message;  // NULL: none
    } cases[] = {
        {"10.5", -14, NULL},
        {"12", -16, NULL},
        {" 9 ", -12, NULL},
        {"1638", -2184, NULL},
        {"0.5", 0, "The number must be between 1 and 1638"},
        {"1639", 0, "The number must be between 1 and 1638"},
        {"1e30", 0, "The number must be between 1 and 1638"},
        {"-3", 0, "The number must be between 1 and 1638"},
        {"12pt", 0, "This is not a valid number"},
        {"nan", 0, "This is not a valid number"},
        {"inf", 0, "This is not a valid number"},
        {"", 0, NULL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CNoteView::m_lfDisplayFont.lfHeight = -99;
        theApp.boxes.clear();
        LeaveBox(Bar().m_wndPointSize, c.text, IDC_POINT_SIZE);
        EXPECT_EQ(CNoteView::m_lfDisplayFont.lfHeight, c.height != 0 ? c.height : -99);
        if (c.message != NULL) {
            ASSERT_EQ(theApp.boxes.size(), 1u);
            EXPECT_EQ(theApp.boxes[0], c.message);
        } else {
            EXPECT_TRUE(theApp.boxes.empty());
        }
    }
    // Shown sizes: whole points, or half points with one decimal.
    for (auto [twips, text] : {std::pair{195, "10"}, {205, "10.5"}, {210, "10.5"}, {240, "12"}, {-1, ""}})
        EXPECT_EQ(CPointSizeCombo::TwipsToText(twips), CString(text)) << twips;
    LOGFONT lf = CNoteView::DefaultDisplayFont();
    lf.lfHeight = -13;
    Bar().ShowFont(lf);
    EXPECT_EQ(Bar().m_wndPointSize.GetTheText(), CString("10"));
    lf.lfHeight = -14;
    Bar().ShowFont(lf);
    EXPECT_EQ(Bar().m_wndPointSize.GetTheText(), CString("10.5"));
}

// A person clicks into the size box, types 10.5 and presses Enter; the note
// saved afterwards carries the size.
TEST_F(FormatTest, TenAndAHalfTypedIntoTheSizeBoxIsTheSavedHeight)
{
    CComboBox& box = Bar().m_wndPointSize;
    HWND edit = ::GetDlgItem(box.m_hWnd, 1001);
    ASSERT_NE(edit, nullptr);
    CRect boxRect, editRect;
    box.GetClientRect(&boxRect);
    ::GetWindowRect(edit, &editRect);
    box.ScreenToClient(&editRect);
    // The edit field spans the box but for the drop-down button.
    EXPECT_GE(editRect.right, boxRect.right - ::GetSystemMetrics(SM_CXVSCROLL) - 4);

    automation::ClickAt(box.m_hWnd, 1001, POINT{2, 2}, false);
    automation::Pump();
    ASSERT_EQ(::GetFocus(), edit);
    for (const char* key : {"End", "Backspace", "Backspace", "Backspace", "Backspace", "1", "0", ".", "5", "Enter"})
        automation::Key(key);
    theApp.RunMessages();
    EXPECT_EQ(::GetFocus(), ActiveView()->m_hWnd);
    EXPECT_EQ(CNoteView::m_lfDisplayFont.lfHeight, -14);
    ASSERT_TRUE(ActiveView()->GetDocument()->OnSaveDocument("C:\\size.txt"));
    const std::string saved = ReadHostFile(machine_.c() / "size.txt");
    ASSERT_GE(saved.size(), 8u);
    EXPECT_EQ(saved.substr(4, 4), std::string("\xF2\xFF\xFF\xFF", 4));
}

TEST_F(FormatTest, TheFaceListIsSortedMarksScriptsAndLeavesOutRasterAndMacFaces)
{
    CFaceNameCombo& faces = Bar().m_wndFaceName;
    ASSERT_GT(faces.GetCount(), 3);
    std::vector<std::string> texts;
    for (int i = 0; i < faces.GetCount(); ++i) {
        CString text;
        faces.GetLBText(i, text);
        texts.emplace_back(text);
    }
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end(),
                               [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; }));
    // Arial covers several character sets: each is listed with its script.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Arial (Western)"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Arial (Cyrillic)"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Arial"), texts.end());
    for (const std::string& t : texts) EXPECT_EQ(t.rfind("MS Sans Serif", 0), std::string::npos) << t;
    const int arial = faces.FindStringExact(-1, "Arial (Western)");
    ASSERT_GE(arial, 0);
    EXPECT_EQ(faces.EntryAt(arial)->m_nType, CFaceNameCombo::kTrueType);
    EXPECT_EQ(faces.EntryAt(arial)->m_nCharSet, ANSI_CHARSET);

    // The enumeration's rejects.
    ENUMLOGFONTEX elf{};
    std::strcpy(elf.elfLogFont.lfFaceName, "Geneva");
    elf.elfLogFont.lfCharSet = MAC_CHARSET;
    EXPECT_EQ(CFaceNameCombo::EntryFor(elf, TRUETYPE_FONTTYPE, FALSE), nullptr);
    elf.elfLogFont.lfCharSet = ANSI_CHARSET;
    EXPECT_EQ(CFaceNameCombo::EntryFor(elf, RASTER_FONTTYPE, FALSE), nullptr);
    std::strcpy(elf.elfLogFont.lfFaceName, "@Mincho");
    EXPECT_EQ(CFaceNameCombo::EntryFor(elf, TRUETYPE_FONTTYPE, TRUE), nullptr);
    EXPECT_NE(CFaceNameCombo::EntryFor(elf, TRUETYPE_FONTTYPE, FALSE), nullptr);

    // A typed beginning applies the first face it starts; a name that
    // matches nothing goes as it is, in any character set.
    LeaveBox(faces, "cour", IDC_FACE_NAME);
    EXPECT_STREQ(CNoteView::m_lfDisplayFont.lfFaceName, "Courier New");
    LeaveBox(faces, "Nowhere Sans", IDC_FACE_NAME);
    EXPECT_STREQ(CNoteView::m_lfDisplayFont.lfFaceName, "Nowhere Sans");
    EXPECT_EQ(CNoteView::m_lfDisplayFont.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(CNoteView::m_lfDisplayFont.lfPitchAndFamily, 0);

    // The printer-changed message refills the list and keeps the text.
    faces.SetTheText("Liber", FALSE);
    const CString before = faces.GetTheText();
    ::SendMessage(Bar().m_hWnd, WM_TW_PRINTER_CHANGED, 0, 0);
    EXPECT_EQ(faces.GetTheText(), before);
    EXPECT_EQ(faces.GetCount(), static_cast<int>(texts.size()));
    automation::Pump();
    automation::Snapshot(::testing::TempDir() + "qmnotes_formatbar.png", theApp.m_pMainWnd->m_hWnd);
}

TEST_F(FormatTest, ARasterFaceListsItsOwnSizesAndAnOutlineFaceTheStandardOnes)
{
    CPointSizeCombo& sizes = Bar().m_wndPointSize;
    auto texts = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < sizes.GetCount(); ++i) {
            CString t;
            sizes.GetLBText(i, t);
            out.emplace_back(t);
        }
        return out;
    };
    // Its bitmaps' character heights in whole pixels: 8 points is 11 pixels
    // at 96 dots per inch, which shows as 8.5.
    sizes.FillPointSizes("MS Sans Serif");
    EXPECT_EQ(texts(), (std::vector<std::string>{"8.5", "10", "12", "14.5", "18", "24"}));
    for (int i = 1; i < sizes.GetCount(); ++i) EXPECT_LT(sizes.GetItemData(i - 1), sizes.GetItemData(i));
    sizes.FillPointSizes("Arial");
    EXPECT_EQ(sizes.GetCount(), 16);
    EXPECT_EQ(texts().back(), "72");
}

TEST_F(FormatTest, WithNoNoteOpenTheBoxesChangeNothing)
{
    Main()->MDIGetActive()->SendMessage(WM_CLOSE);
    automation::Pump();
    ASSERT_EQ(Main()->MDIGetActive(), nullptr);
    const LOGFONT before = CNoteView::m_lfDisplayFont;
    LeaveBox(Bar().m_wndPointSize, "20", IDC_POINT_SIZE);
    LeaveBox(Bar().m_wndFaceName, "Courier New", IDC_FACE_NAME);
    EXPECT_EQ(CNoteView::m_lfDisplayFont.lfHeight, before.lfHeight);
    EXPECT_STREQ(CNoteView::m_lfDisplayFont.lfFaceName, before.lfFaceName);
}

}  // namespace

namespace {

TEST_F(FormatTest, TheIconButtonIsTwiceTheIconWithRoomForItsFrameAndShadow)
{
    CIconButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(5, 6, 20, 20), Main(), 1008));
    button.SizeToContent();
    CRect r;
    button.GetWindowRect(&r);
    Main()->ScreenToClient(&r);
    EXPECT_EQ(r.Width(), 2 * ::GetSystemMetrics(SM_CXICON) + 8);
    EXPECT_EQ(r.Height(), 2 * ::GetSystemMetrics(SM_CYICON) + 8);
    EXPECT_EQ(r.TopLeft(), CPoint(5, 6));
    button.DestroyWindow();
}

}  // namespace

namespace {


// The caption of the visible tip window, or "" when none shows.
std::string ShownTip()
{
    for (const automation::WindowInfo& w : automation::TopLevelWindows())
        if (w.className == "tooltips_class32" && w.visible) return w.caption;
    return "";
}

TEST_F(FormatTest, TheFormatBarShowsATipWhenTheMouseRestsOnAToolAndHidesItAgain)
{
    CFormatBar& bar = Main()->m_wndFormatBar;
    auto rest = [&](int index, DWORD ms) {
        CRect r;
        bar.GetItemRect(index, &r);
        automation::Hover(bar.m_hWnd, 0, CPoint(r.left + 5, r.top + 5));
        theApp.RunMessages();
        for (DWORD t = 0; t < ms; t += 100) {
            automation::Advance(100);
            theApp.RunMessages();
        }
    };
    const int bold = bar.CommandToIndex(37);
    ASSERT_GE(bold, 0);
    rest(bold, 200);
    EXPECT_EQ(ShownTip(), "") << "the tip waits until the mouse has rested";
    rest(bold, 400);
    EXPECT_EQ(ShownTip(), "Bold");
    // The tip shows below the pointer, on the screen, without taking the activation.
    automation::Pump();
    automation::Snapshot(::testing::TempDir() + "qmnotes_tip.png");
    EXPECT_EQ(::GetActiveWindow(), Main()->m_hWnd);

    // Moving on to the next tool moves the tip with it at once; the
    // face-name box is a tool of its own id.
    rest(bar.CommandToIndex(38), 0);
    EXPECT_EQ(ShownTip(), "Italic");
    CRect face;
    bar.m_wndFaceName.GetWindowRect(&face);
    bar.ScreenToClient(&face);
    automation::Hover(bar.m_hWnd, 0, CPoint(face.left + 30, face.top + 5));
    theApp.RunMessages();
    EXPECT_EQ(ShownTip(), "Change font");

    // A click ends the tip; so does leaving the bar, and resting too long.
    rest(bold, 600);
    ASSERT_EQ(ShownTip(), "Bold");
    CRect r;
    bar.GetItemRect(bold, &r);
    automation::ClickAt(bar.m_hWnd, 0, CPoint(r.left + 5, r.top + 5), false);
    theApp.RunMessages();
    EXPECT_EQ(ShownTip(), "");
    rest(bar.CommandToIndex(39), 600);
    ASSERT_EQ(ShownTip(), "Underline");
    automation::Hover(ActiveView()->m_hWnd, 0, CPoint(40, 40));
    theApp.RunMessages();
    automation::Advance(200);
    theApp.RunMessages();
    EXPECT_EQ(ShownTip(), "");
    rest(bar.CommandToIndex(39), 600);
    ASSERT_EQ(ShownTip(), "Underline");
    rest(bar.CommandToIndex(39), CControlBar::kToolTipShowTime);
    EXPECT_EQ(ShownTip(), "");
}

}  // namespace

namespace {

// Another program of the product broadcasts TWNotesPrinterChanged: the main
// frame hears it as a top-level window and every format bar fills its face
// list again.
TEST_F(FormatTest, APrinterChangeBroadcastRefillsEveryFormatBar)
{
    CFormatBar second;
    ASSERT_TRUE(second.CreateIn(Main(), Main()));
    ASSERT_EQ(theApp.m_formatBars.size(), 2u);
    for (CFormatBar* bar : {&Main()->m_wndFormatBar, &second}) bar->m_wndFaceName.ResetContent();
    ::SendMessage(HWND_BROADCAST, ::RegisterWindowMessage("TWNotesPrinterChanged"), 0, 0);
    for (CFormatBar* bar : {&Main()->m_wndFormatBar, &second}) EXPECT_GT(bar->m_wndFaceName.GetCount(), 0);
    second.DestroyWindow();
}

}  // namespace
