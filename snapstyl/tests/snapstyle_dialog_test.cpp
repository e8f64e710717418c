// The SnapStyle dialog over a document with three stored SnapStyles: paging
// through them with their previews, the layout list, the preview toggle,
// Apply, and Save through the modal dialog driven as a user drives it.
#include "snapstyle_dialog_ids.h"
#include "snapstyle_file.h"
#include "snapstyle_fixture.h"
#include "snapstyle_sheet.h"

#include <gdi/dib.h>
#include <user/automation.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;
namespace automation = platform::user::automation;

namespace {

const char* const kStyles[] = {"Blue", "Green", "Red"};
const COLORREF kColours[] = {RGB(0, 0, 200), RGB(0, 160, 0), RGB(200, 0, 0)};

class SnapStyleDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::copy_file(fs::path(TW_BIN_DIR) / "yearlay.dll", machine_.c() / "WINDOWS" / "SYSTEM" / "yearlay.dll");
        app_ = std::make_unique<CTwwinApp>();
        char program[MAX_PATH] = {};
        ::GetModuleFileName(NULL, program, sizeof program);
        index_ = program;
        index_ = index_.substr(0, index_.rfind('.')) + ".ZNT";
        // Three SnapStyles saved from four layouts, each with a title and a
        // one-colour preview of its own.
        for (int i = 0; i < 3; ++i) {
            CString name = kStyles[i], none, ext = "ZNT", style, pic;
            for (int layout : {LAYOUT_YEAR, LAYOUT_MONTH, LAYOUT_WEEK, LAYOUT_DAY}) {
                Layout(layout).TextItems[TEXTITEM_TITLE].Text = (std::string("Title ") + kStyles[i]).c_str();
                ASSERT_EQ(snapstyl::SaveSnapStyle(layout, name, none, ext, style, pic), SS_OK);
            }
            platform::gdi::Dib dib;
            dib.width = 30;
            dib.height = 40;
            dib.bits.assign(dib.Stride() * 40, 0);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 30; ++x) {
                    uint8_t* p = &dib.bits[static_cast<size_t>(y) * dib.Stride() + static_cast<size_t>(x) * 3];
                    p[0] = GetBValue(kColours[i]), p[1] = GetGValue(kColours[i]), p[2] = GetRValue(kColours[i]);
                }
            ASSERT_TRUE(platform::gdi::WriteBmpFile(dib, Host(static_cast<LPCTSTR>(pic))));
        }
        for (int layout : {LAYOUT_YEAR, LAYOUT_MONTH, LAYOUT_WEEK, LAYOUT_DAY})
            Layout(layout).TextItems[TEXTITEM_TITLE].Text = "Untouched";
    }
    void TearDown() override
    {
        sheet_.reset();
        app_.reset();
    }

    TWLayout& Layout(int index) { return *app_->CurrentDoc()->Layouts(index); }
    fs::path Host(const std::string& windowsPath) const
    {
        std::string rest = windowsPath.substr(3);  // after "C:\"
        for (char& c : rest)
            if (c == '\\') c = '/';
        return machine_.c() / rest;
    }
    std::string Index(const char* key) const
    {
        char value[128] = {};
        ::GetPrivateProfileString("SnapStyle", key, "", value, sizeof value, index_.c_str());
        return value;
    }

    CSnapStyleSheet& Open()
    {
        sheet_ = std::make_unique<CSnapStyleSheet>();
        EXPECT_TRUE(sheet_->Create(static_cast<CWnd*>(NULL)));
        return *sheet_;
    }
    void Command(CWnd& target, int id) { target.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    CString Name()
    {
        CString text;
        sheet_->m_pPage->GetDlgItemText(IDC_SS_NAME, text);
        return text;
    }
    std::vector<std::string> Listed()
    {
        std::vector<std::string> names;
        CListBox& list = sheet_->m_pPage->m_layoutList;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            names.push_back(static_cast<LPCTSTR>(text));
        }
        return names;
    }
    void PickLayout(const char* name)
    {
        TWLayoutCombo& combo = sheet_->m_pPage->m_layoutCombo;
        combo.SetCurSel(combo.FindStringExact(-1, name));
    }
    int ClientWidth()
    {
        CRect r;
        sheet_->GetClientRect(&r);
        return r.Width();
    }
    CRect MarkerRect()
    {
        CRect r;
        sheet_->GetDlgItem(IDC_SS_SIZE_MARKER)->GetWindowRect(&r);
        sheet_->ScreenToClient(&r);
        return r;
    }

    platform::machine::testing::TempMachine machine_;
    std::unique_ptr<CTwwinApp> app_;
    std::unique_ptr<CSnapStyleSheet> sheet_;
    std::string index_;
};

TEST_F(SnapStyleDialog, OpensOnTheRememberedStyleAndPagesAroundBothWays)
{
    struct Case {
        const char* stored;
        int opens;
    };
    for (Case c : {Case{"3", 3}, Case{"x3", 1}, Case{"", 1}, Case{"9", 1}, Case{"2", 2}}) {
        TWRegistry::Write(TWRegistry::GetSectionGeneral(), "LastSnapStyle", c.stored);
        CSnapStyleSheet& sheet = Open();
        EXPECT_EQ(sheet.m_nStyle, c.opens) << c.stored;
        EXPECT_STREQ(Name(), kStyles[c.opens - 1]) << c.stored;
        sheet_.reset();
    }

    TWRegistry::Write(TWRegistry::GetSectionGeneral(), "LastSnapStyle", "3");
    CSnapStyleSheet& sheet = Open();
    Command(sheet, IDC_SS_NEXT);
    EXPECT_EQ(sheet.m_nStyle, 1);
    EXPECT_STREQ(Name(), "Blue");
    Command(sheet, IDC_SS_PREVIOUS);
    EXPECT_EQ(sheet.m_nStyle, 3);
    Command(sheet, IDC_SS_PREVIOUS);
    EXPECT_EQ(sheet.m_nStyle, 2);
    EXPECT_STREQ(Name(), "Green");
    // Picking from the list does the same and empties the layout list.
    Command(*sheet.m_pPage, IDC_SS_ADD_ALL);
    sheet.m_pPage->m_styleList.SetCurSel(0);
    sheet.m_pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SS_STYLE_LIST, CBN_SELCHANGE),
                               reinterpret_cast<LPARAM>(sheet.m_pPage->m_styleList.m_hWnd));
    EXPECT_EQ(sheet.m_nStyle, 1);
    EXPECT_STREQ(Name(), "Blue");
    EXPECT_TRUE(Listed().empty());

    // Closing remembers the style and the preview state.
    sheet_.reset();
    EXPECT_STREQ(TWRegistry::ReadSectionGeneral("LastSnapStyle", ""), "1");
    EXPECT_STREQ(TWRegistry::ReadSectionGeneral("OpenPreview", ""), "1");
}

TEST_F(SnapStyleDialog, TheLayoutListAddsEachExactNameOnceAndRemovesTheSelection)
{
    CSnapStyleSheet& sheet = Open();
    CSnapStyleDlg& page = *sheet.m_pPage;
    PickLayout("Week Schedule");
    Command(page, IDC_SS_ADD);
    PickLayout("Week");
    Command(page, IDC_SS_ADD);
    Command(page, IDC_SS_ADD);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Week", "Week Schedule"}));

    // Remove does nothing to a single entry.
    Command(page, IDC_SS_CLEAR_ALL);
    Command(page, IDC_SS_ADD);
    page.m_layoutList.SetSel(0);
    Command(page, IDC_SS_REMOVE);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Week"}));

    Command(page, IDC_SS_ADD_ALL);
    EXPECT_EQ(Listed().size(), 11u);
    for (int i = 1; i < 11; ++i)
        page.m_layoutList.SetSel(i);  // every entry but the first: more than eleven would be removed too
    Command(page, IDC_SS_REMOVE);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Day"}));

    Command(page, IDC_SS_CLEAR_ALL);
    for (const char* name : {"Day", "Month", "Week", "Year"}) {
        PickLayout(name);
        Command(page, IDC_SS_ADD);
    }
    page.m_layoutList.SetSel(1);
    page.m_layoutList.SetSel(2);
    Command(page, IDC_SS_REMOVE);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Day", "Year"}));
    Command(page, IDC_SS_CLEAR_ALL);
    EXPECT_TRUE(Listed().empty());
}

TEST_F(SnapStyleDialog, ThePreviewFillsItsFrameAndTheToggleMovesTheEdge)
{
    TWRegistry::Write(TWRegistry::GetSectionGeneral(), "LastSnapStyle", "2");
    CSnapStyleSheet& sheet = Open();
    sheet.UpdateWindow();
    // The tabs took the placeholder's place, and the placeholder is gone.
    CRect placeholder(6, 3, 218, 176), tabs;
    sheet.MapDialogRect(&placeholder);
    sheet.GetTabControl()->GetWindowRect(&tabs);
    sheet.ScreenToClient(&tabs);
    EXPECT_EQ(tabs, placeholder);
    EXPECT_EQ(sheet.GetDlgItem(IDC_SS_PLACEHOLDER), nullptr);
    EXPECT_EQ(ClientWidth(), MarkerRect().right);
    EXPECT_STREQ(automation::Text(sheet.m_pPage->m_hWnd, IDC_SS_PREVIEW_TOGGLE).c_str(), "<<");

    // The picture of 30 x 40 is stretched over the whole inside of the frame.
    CRect frame;
    sheet.GetDlgItem(IDC_SS_PREVIEW_FRAME)->GetWindowRect(&frame);
    sheet.ScreenToClient(&frame);
    EXPECT_EQ(sheet.m_rectPreview, CRect(frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1));
    CDC* dc = sheet.GetDC();
    EXPECT_EQ(dc->GetPixel(frame.left + 2, frame.top + 2), kColours[1]);
    EXPECT_EQ(dc->GetPixel(frame.right - 3, frame.bottom - 3), kColours[1]);
    sheet.ReleaseDC(dc);
    automation::Snapshot((fs::temp_directory_path() / "tw-snapstyle-dialog.png").string(), sheet.m_hWnd);

    // The next style's picture replaces it.
    Command(sheet, IDC_SS_NEXT);
    dc = sheet.GetDC();
    EXPECT_EQ(dc->GetPixel(frame.CenterPoint().x, frame.CenterPoint().y), kColours[2]);
    sheet.ReleaseDC(dc);

    Command(*sheet.m_pPage, IDC_SS_PREVIEW_TOGGLE);
    EXPECT_EQ(ClientWidth(), MarkerRect().left);
    EXPECT_STREQ(automation::Text(sheet.m_pPage->m_hWnd, IDC_SS_PREVIEW_TOGGLE).c_str(), ">>");
    Command(*sheet.m_pPage, IDC_SS_PREVIEW_TOGGLE);
    EXPECT_EQ(ClientWidth(), MarkerRect().right);
    Command(*sheet.m_pPage, IDC_SS_PREVIEW_TOGGLE);
    sheet_.reset();
    EXPECT_STREQ(TWRegistry::ReadSectionGeneral("OpenPreview", ""), "0");
}

TEST_F(SnapStyleDialog, ApplyLoadsTheSelectedStyleIntoTheListedLayouts)
{
    CSnapStyleSheet& sheet = Open();
    Command(sheet, IDC_SS_NEXT);  // Green
    PickLayout("Week");
    Command(*sheet.m_pPage, IDC_SS_ADD);
    PickLayout("Month");
    Command(*sheet.m_pPage, IDC_SS_ADD);
    PickLayout("Day");  // not listed: left alone
    int before = app_->CurrentDoc()->Calendar()->Invalidations();
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW)));
    Command(sheet, ID_APPLY_NOW);
    EXPECT_STREQ(Layout(LAYOUT_WEEK).TextItems[TEXTITEM_TITLE].Text, "Title Green");
    EXPECT_STREQ(Layout(LAYOUT_MONTH).TextItems[TEXTITEM_TITLE].Text, "Title Green");
    EXPECT_STREQ(Layout(LAYOUT_DAY).TextItems[TEXTITEM_TITLE].Text, "Untouched");
    EXPECT_EQ(app_->CurrentDoc()->Calendar()->Invalidations(), before + 1);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW)));

    // With nothing listed, the layout the combo shows.
    Command(*sheet.m_pPage, IDC_SS_CLEAR_ALL);
    Command(sheet, IDC_SS_NEXT);  // Red
    Command(sheet, ID_APPLY_NOW);
    EXPECT_STREQ(Layout(LAYOUT_DAY).TextItems[TEXTITEM_TITLE].Text, "Title Red");
}

TEST_F(SnapStyleDialog, AUserPagesThroughTheStylesAndOkAppliesThePickedOne)
{
    TWRegistry::Write(TWRegistry::GetSectionGeneral(), "LastSnapStyle", "1");
    std::string picture = (fs::temp_directory_path() / "tw-snapstyle-dialog-shut.png").string();
    automation::SetFailureHandler([](int line, const std::string& why) { FAIL() << line << ": " << why; });
    ASSERT_FALSE(automation::RunScript("wait #3050\n"
                                       "expect 0 \"SnapStyle\"\n"
                                       "expect 2085 \"Blue\"\n"
                                       "click 2087\n"
                                       "expect 2085 \"Red\"\n"
                                       "click 1026\n"
                                       "expect 2085 \"Blue\"\n"
                                       "pick 3001 \"Green\"\n"
                                       "expect 2085 \"Green\"\n"
                                       "pick 3002 \"Week\"\n"
                                       "click 1010\n"
                                       "click 2086\n"
                                       "expect 2086 \">>\"\n"
                                       "snapshot " + picture + " window\n"
                                       "click 1\n"));
    EXPECT_TRUE(DoSnapStyleDlg());
    EXPECT_TRUE(automation::ScriptFinished());
    EXPECT_STREQ(Layout(LAYOUT_WEEK).TextItems[TEXTITEM_TITLE].Text, "Title Green");
    EXPECT_STREQ(Layout(LAYOUT_YEAR).TextItems[TEXTITEM_TITLE].Text, "Untouched");
    EXPECT_STREQ(TWRegistry::ReadSectionGeneral("LastSnapStyle", ""), "2");
    EXPECT_STREQ(TWRegistry::ReadSectionGeneral("OpenPreview", ""), "0");
}

TEST_F(SnapStyleDialog, SaveRegistersTheNameWritesItsStyleAndRendersAPreview)
{
    CCalendar* calendar = app_->CurrentDoc()->Calendar();
    calendar->SetKeyDate(TWDate(2024, 2, 29));
    HWND view = ::CreateWindowEx(0, "Static", "Calendar", WS_POPUP, 40, 30, 500, 380, NULL, NULL, NULL, NULL);
    calendar->SetCalendarWindow(view);
    Layout(0).TextItems[TEXTITEM_TITLE].Text = "Sunny title";

    // A blank name is refused and the dialog stays; then a new name is saved.
    automation::SetFailureHandler([](int line, const std::string& why) { FAIL() << line << ": " << why; });
    ASSERT_FALSE(automation::RunScript("wait #3050\n"
                                       "type 2085 \"  \"\n"
                                       "click 57603\n"
                                       "wait #3050\n"
                                       "expect 2085 \"  \"\n"
                                       "type 2085 \"Sunny\"\n"
                                       "click 57603\n"));
    EXPECT_TRUE(DoSnapStyleDlg());
    EXPECT_TRUE(automation::ScriptFinished());

    EXPECT_EQ(Index("NumberOfStyles"), "4");
    EXPECT_EQ(Index("Style4"), "Sunny");
    EXPECT_EQ(Index("StyleFileName4"), "Style4.ZNT");
    EXPECT_EQ(Index("PicFileName4"), "ZQV4.BMP");
    fs::path style = Host(index_).parent_path() / "Style4.ZNT";
    fs::path picture = Host(index_).parent_path() / "ZQV4.BMP";
    std::ifstream in(style);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[SnapStyle:Sunny]"), std::string::npos);
    EXPECT_NE(text.find("Sunny title"), std::string::npos);

    // ImageMagick reads the preview as the size the dialog asked for.
    ASSERT_TRUE(fs::exists(picture));
    std::string command = "identify -format '%w %h' '" + picture.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char out[64] = {};
    size_t n = std::fread(out, 1, sizeof out - 1, pipe);
    ::pclose(pipe);
    EXPECT_EQ(std::string(out, n), "153 207");

    // The calendar is as it was: its date and its window's whole place.
    EXPECT_EQ(calendar->GetKeyDate().JulianDate(), TWDate(2024, 2, 29).JulianDate());
    CRect placed;
    ::GetWindowRect(view, &placed);
    EXPECT_EQ(placed, CRect(40, 30, 540, 410));
    ::DestroyWindow(view);
}

TEST(SnapStylePreviewDate, IsADayAYearOnAndALeapDayBecomesTheLastOfFebruary)
{
    struct Case {
        TWDate from, to;
    };
    for (Case c : {Case{TWDate(2024, 2, 29), TWDate(2025, 2, 28)}, Case{TWDate(2023, 5, 10), TWDate(2024, 5, 10)},
                   Case{TWDate(2023, 2, 28), TWDate(2024, 2, 28)}}) {
        EXPECT_EQ(SnapStylePreviewDate(c.from).JulianDate(), c.to.JulianDate()) << c.from.JulianDate();
    }
    // A date known only by its day number is completed first.
    TWDate julianOnly;
    julianOnly.Julian = TWDate(2020, 2, 29).JulianDate();
    EXPECT_EQ(SnapStylePreviewDate(julianOnly).JulianDate(), TWDate(2021, 2, 28).JulianDate());
}

}  // namespace
