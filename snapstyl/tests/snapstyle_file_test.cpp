// Saving layouts under a SnapStyle name and loading them back.
#include "snapstyle_file.h"
#include "snapstyle_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace snapstyl;

namespace {

class SnapStyleFiles : public ::testing::Test {
protected:
    void SetUp() override { app_ = std::make_unique<CTwwinApp>(); }
    TWLayout& Layout(int index) { return *app_->CurrentDoc()->Layouts(index); }
    SS_S_ERROR Save(int layout, const char* name) {
        CString n = name, style, pic;
        return SaveSnapStyle(layout, n, m_.indexFile, m_.ext, style, pic);
    }
    SS_S_ERROR Load(int layout, const char* name) {
        CString n = name, style, pic;
        return LoadSnapStyle(layout, n, m_.indexFile, m_.ext, style, pic);
    }
    // A fresh document, as another session of the program would have.
    void Restart() {
        app_.reset();
        app_ = std::make_unique<CTwwinApp>();
    }
    // Gives a layout settings of its own in every record's reach.
    static void Decorate(TWLayout& l, int seed) {
        l.TextItems[TEXTITEM_TITLE].Text = ("Title " + std::to_string(seed)).c_str();
        l.TextItems[TEXTITEM_FOOTER].Text = "";
        l.TextItems[TEXTITEM_TITLE].Style.SetFont("Liberation Serif", -30 - seed, FW_BOLD);
        l.TextItems[TEXTITEM_SUBTITLE].Style.TextColor = RGB(10, 20, 30 + seed);
        l.TextStyles[TEXTSTYLE_COLHEAD].Flag = TRUE;
        l.TextStyles[TEXTSTYLE_COLHEAD].Alignment = TWALIGN_RIGHT;
        l.TextStyles[TEXTSTYLE_COLHEAD].Font.lfItalic = 1;
        l.CellBorder.SetBorderType(CBorder::DOUBLE);
        l.CellBorder.Value1 = static_cast<WORD>(3 + seed);
        l.CellBorder.Value10 = -70000;
        l.CellBorder.Value11 = 123456;
        l.CalendarBorder.SecondColor = RGB(200, 100, 50);
        l.TextStyles[TEXTSTYLE_SMALLCAL].Border.FirstColor = RGB(1, 2, 3);
    }
    static void ExpectSameStyle(TWLayout& a, TWLayout& b) {
        for (int i = 0; i < TEXTITEM_COUNT; ++i) {
            EXPECT_STREQ(a.TextItems[i].Text, b.TextItems[i].Text) << i;
            ExpectSameTextStyle(a.TextItems[i].Style, b.TextItems[i].Style);
        }
        for (int i : {TEXTSTYLE_SMALLCAL, TEXTSTYLE_DATETIME, TEXTSTYLE_COLHEAD, TEXTSTYLE_DAYHEAD,
                      TEXTSTYLE_ROWHEAD, TEXTSTYLE_AMPMHEAD, TEXTSTYLE_INCREMENT})
            ExpectSameTextStyle(a.TextStyles[i], b.TextStyles[i]);
        ExpectSameBorder(a.CellBorder, b.CellBorder);
        ExpectSameBorder(a.CalendarBorder, b.CalendarBorder);
    }
    static void ExpectSameTextStyle(const CTextStyle& a, const CTextStyle& b) {
        EXPECT_STREQ(a.Font.lfFaceName, b.Font.lfFaceName);
        EXPECT_EQ(a.Font.lfHeight, b.Font.lfHeight);
        EXPECT_EQ(a.Font.lfWeight, b.Font.lfWeight);
        EXPECT_EQ(a.Font.lfItalic, b.Font.lfItalic);
        EXPECT_EQ(a.TextColor, b.TextColor);
        EXPECT_EQ(a.Flag, b.Flag);
        EXPECT_EQ(a.Alignment, b.Alignment);
    }
    static void ExpectSameBorder(const CBorder& a, const CBorder& b) {
        EXPECT_EQ(a.Type, b.Type);
        EXPECT_EQ(a.Value1, b.Value1);
        EXPECT_EQ(a.Value10, b.Value10);
        EXPECT_EQ(a.Value11, b.Value11);
        EXPECT_EQ(a.FirstColor, b.FirstColor);
        EXPECT_EQ(a.SecondColor, b.SecondColor);
    }

    SnapStyleMachine m_;
    std::unique_ptr<CTwwinApp> app_;
};

TEST_F(SnapStyleFiles, TwoLayoutsRoundTripUnderOneName) {
    Decorate(Layout(LAYOUT_YEAR), 1);
    Decorate(Layout(LAYOUT_WEEK), 2);
    // An empty text in the general section is Year's text, not a gap for Week's to fill.
    Layout(LAYOUT_WEEK).TextItems[TEXTITEM_FOOTER].Text = "Week foot";
    TWLayout year = Layout(LAYOUT_YEAR), week = Layout(LAYOUT_WEEK);
    ASSERT_EQ(Save(LAYOUT_YEAR, "Blue"), SS_OK);
    ASSERT_EQ(Save(LAYOUT_WEEK, "Blue"), SS_OK);

    auto general = m_.Section("Style1.ZNT", "SnapStyle:Blue");
    auto weekly = m_.Section("Style1.ZNT", "SnapStyle:Blue:Week");
    EXPECT_EQ(general.size(), 67u + 1);  // every record and "Version"
    EXPECT_EQ(general["FS:Title"], "31,700,731");
    EXPECT_EQ(general["TT:Footer"], "");
    EXPECT_EQ(general["FD:ColHead"], "0,0,0,1,0,0,0,2,1,4");
    EXPECT_EQ(general["BB:BorderCell"], "4,2,0,0,0,0,0,0,0,-70000,123456,53462");
    std::map<std::string, std::string> differs = {{"Version", "1"},
                                                  {"TT:Title", "Title 2"},
                                                  {"TT:Footer", "Week foot"},
                                                  {"FS:Title", "32,700,732"},
                                                  {"FC:Subtitle", "10,20,32,62"},
                                                  {"BB:BorderCell", "5,2,0,0,0,0,0,0,0,-70000,123456,53463"}};
    EXPECT_EQ(weekly, differs);

    Restart();
    ASSERT_EQ(Load(LAYOUT_YEAR, "Blue"), SS_OK);
    ASSERT_EQ(Load(LAYOUT_WEEK, "Blue"), SS_OK);
    ExpectSameStyle(Layout(LAYOUT_YEAR), year);
    ExpectSameStyle(Layout(LAYOUT_WEEK), week);
}

TEST_F(SnapStyleFiles, ASumMismatchGives22AndAppliesNothingAfterIt) {
    ASSERT_EQ(Save(LAYOUT_YEAR, "Blue"), SS_OK);
    ::WritePrivateProfileString("SnapStyle:Blue", "FS:Title", "-13,700,688", "C:\\STY\\Style1.ZNT");
    ::WritePrivateProfileString("SnapStyle:Blue", "FC:Title", "9,9,9,27", "C:\\STY\\Style1.ZNT");
    TWLayout& l = Layout(LAYOUT_YEAR);
    LONG height = l.TextItems[TEXTITEM_TITLE].Style.Font.lfHeight;
    COLORREF color = l.TextItems[TEXTITEM_TITLE].Style.TextColor;
    EXPECT_EQ(Load(LAYOUT_YEAR, "Blue"), SS_BAD_SUM);
    EXPECT_EQ(l.TextItems[TEXTITEM_TITLE].Style.Font.lfHeight, height);
    EXPECT_EQ(l.TextItems[TEXTITEM_TITLE].Style.TextColor, color);

    ::WritePrivateProfileString("SnapStyle:Blue", "FS:Title", "-13,700,687", "C:\\STY\\Style1.ZNT");
    EXPECT_EQ(Load(LAYOUT_YEAR, "Blue"), SS_OK);
    EXPECT_EQ(l.TextItems[TEXTITEM_TITLE].Style.Font.lfHeight, -13);
    EXPECT_EQ(l.TextItems[TEXTITEM_TITLE].Style.Font.lfWeight, 700);
    EXPECT_EQ(l.TextItems[TEXTITEM_TITLE].Style.TextColor, RGB(9, 9, 9));
}

TEST_F(SnapStyleFiles, RecordValuesAreCheckedAndCut) {
    struct Case {
        const char* key;
        const char* value;
        SS_S_ERROR code;
    };
    const Case cases[] = {
        {"FD:ColHead", "0,0,0,0,0,0,0,1,5,6", SS_OK},  // a flag of 5 is TRUE
        {"FS:Title", "", SS_KEY_MISSING},            // empty in the general section: no value
        {"FS:Title", "-13,700", SS_BAD_SUM},         // too few fields
        {"FS:Title", "-13,700,687,1", SS_BAD_SUM},   // too many
        {"FS:Title", "a,b,c", SS_BAD_SUM},
        {"FS:Title", "99999999999,0,99999999999", SS_BAD_SUM},
        {"FC:Title", "300,-1,0,299", SS_OK},  // colour bytes taken modulo 256
        {"FN:Title", "0123456789012345678901234567890123456789", SS_OK},
        {"TT:Title", nullptr, SS_OK},  // no text keeps the layout's own
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Save(LAYOUT_YEAR, "Blue"), SS_OK);
        ::WritePrivateProfileString("SnapStyle:Blue", c.key, c.value, "C:\\STY\\Style1.ZNT");
        Layout(LAYOUT_YEAR).TextItems[TEXTITEM_TITLE].Text = "mine";
        EXPECT_EQ(Load(LAYOUT_YEAR, "Blue"), c.code) << c.key << "=" << (c.value ? c.value : "(none)");
        // Back to a sound file for the next case.
        ::WritePrivateProfileString("SnapStyle:Blue", NULL, NULL, "C:\\STY\\Style1.ZNT");
    }
    TWLayout& l = Layout(LAYOUT_YEAR);
    EXPECT_EQ(l.TextStyles[TEXTSTYLE_COLHEAD].Flag, TRUE);
    EXPECT_EQ(l.TextItems[TEXTITEM_TITLE].Style.TextColor, RGB(44, 255, 0));
    EXPECT_EQ(std::strlen(l.TextItems[TEXTITEM_TITLE].Style.Font.lfFaceName), 31u);
    EXPECT_STREQ(l.TextItems[TEXTITEM_TITLE].Text, "mine");
    l.TextStyles[TEXTSTYLE_COLHEAD].Flag = 5;
    ASSERT_EQ(Save(LAYOUT_YEAR, "Red"), SS_OK);
    EXPECT_EQ(m_.Section("Style2.ZNT", "SnapStyle:Red")["FD:ColHead"].substr(0, 18), "0,0,0,0,0,0,0,1,1,");
}

// Which section a value is taken from, and what an empty one means there.
TEST_F(SnapStyleFiles, LayoutSectionValuesOverrideTheGeneralOnes) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        SS_S_ERROR code;
        const char* title;  // the title text after the load
    };
    const Case cases[] = {
        {"SnapStyle:Blue", "TT:Title", "", SS_OK, ""},  // an empty general text empties the text
        {"SnapStyle:Blue:Year", "TT:Title", "", SS_OK, ""},
        {"SnapStyle:Blue:Year", "TT:Title", "Own", SS_OK, "Own"},
        {"SnapStyle:Blue:Year", "BB:BorderCell", "", SS_OK, "Saved"},  // an empty border is no border record
        {"SnapStyle:Blue:Year", "FS:Title", "", SS_BAD_SUM, "Saved"},  // present, but without its fields
        {"SnapStyle:Blue:Year", "FS:Footer", "-20,400,380", SS_OK, "Saved"},
    };
    for (const Case& c : cases) {
        ::WritePrivateProfileString("SnapStyle:Blue", NULL, NULL, "C:\\STY\\Style1.ZNT");
        ::WritePrivateProfileString("SnapStyle:Blue:Year", NULL, NULL, "C:\\STY\\Style1.ZNT");
        Layout(LAYOUT_YEAR).TextItems[TEXTITEM_TITLE].Text = "Saved";
        ASSERT_EQ(Save(LAYOUT_YEAR, "Blue"), SS_OK);
        ::WritePrivateProfileString(c.section, c.key, c.value, "C:\\STY\\Style1.ZNT");
        Layout(LAYOUT_YEAR).TextItems[TEXTITEM_TITLE].Text = "mine";
        EXPECT_EQ(Load(LAYOUT_YEAR, "Blue"), c.code) << c.section << " " << c.key;
        EXPECT_STREQ(Layout(LAYOUT_YEAR).TextItems[TEXTITEM_TITLE].Text, c.title) << c.key;  // texts come first, so they stay applied
    }
    EXPECT_EQ(Layout(LAYOUT_YEAR).TextItems[TEXTITEM_FOOTER].Style.Font.lfHeight, -20);
}

TEST_F(SnapStyleFiles, SectionVersionsAreChecked) {
    struct Case {
        const char* section;
        const char* version;
        SS_S_ERROR load, save;
    };
    const Case cases[] = {
        {"SnapStyle:Blue", nullptr, SS_GENERAL_NO_VERSION, SS_OK},
        {"SnapStyle:Blue", "2", SS_GENERAL_BAD_VERSION, SS_GENERAL_BAD_VERSION},
        {"SnapStyle:Blue:Year", nullptr, SS_LAYOUT_NO_VERSION, SS_OK},
        {"SnapStyle:Blue:Year", "01", SS_OK, SS_LAYOUT_BAD_VERSION},  // loading reads a number, saving a text
    };
    ASSERT_EQ(Save(LAYOUT_YEAR, "Blue"), SS_OK);
    for (const Case& c : cases) {
        ::WritePrivateProfileString(c.section, "Version", c.version, "C:\\STY\\Style1.ZNT");
        EXPECT_EQ(Load(LAYOUT_YEAR, "Blue"), c.load) << c.section << " " << (c.version ? c.version : "-");
        EXPECT_EQ(Save(LAYOUT_YEAR, "Blue"), c.save) << c.section << " " << (c.version ? c.version : "-");
        ::WritePrivateProfileString(c.section, "Version", "1", "C:\\STY\\Style1.ZNT");
    }
}

TEST_F(SnapStyleFiles, SizesAreStoredForTheDefaultForm) {
    TWLayout& year = Layout(LAYOUT_YEAR);
    year.PaperStock.Height = 1100;  // a view of 1050: portrait
    year.TextItems[TEXTITEM_TITLE].Style.Font.lfHeight = -42;
    ASSERT_EQ(Save(LAYOUT_YEAR, "Blue"), SS_OK);
    EXPECT_EQ(m_.Section("Style1.ZNT", "SnapStyle:Blue")["FS:Title"].substr(0, 4), "-32,");
    EXPECT_EQ(year.TextItems[TEXTITEM_TITLE].Style.Font.lfHeight, -42);  // the layout keeps its own

    Restart();
    ASSERT_EQ(Load(LAYOUT_YEAR, "Blue"), SS_OK);  // on the default form
    EXPECT_EQ(Layout(LAYOUT_YEAR).TextItems[TEXTITEM_TITLE].Style.Font.lfHeight, -32);
    Layout(LAYOUT_YEAR).PaperStock.Height = 1100;
    ASSERT_EQ(Load(LAYOUT_YEAR, "Blue"), SS_OK);  // on the form it was saved from
    EXPECT_EQ(Layout(LAYOUT_YEAR).TextItems[TEXTITEM_TITLE].Style.Font.lfHeight, -42);
}

TEST_F(SnapStyleFiles, RefusedSavesWriteNothing) {
    m_.WriteIndex("[SnapStyle]\nVersion=1\nNumberOfStyles=3\nStyle1=Inside\nStyle2=Up\nStyleFileName2=..\\UP.ZNT\n"
                  "Style3=Away\nStyleFileName3=D:\\AWAY.ZNT\n");
    std::string index = platform::machine::testing::ReadHostFile(m_.Host("CAL.ZNT"));
    struct Case {
        const char* name;
        SS_S_ERROR code;
    };
    const Case cases[] = {
        {"", SS_BAD_NAME},   {"  ", SS_BAD_NAME},      {"a]b", SS_BAD_NAME},       {"a:b", SS_BAD_NAME},
        {"a\tb", SS_BAD_NAME}, {" Blue", SS_BAD_NAME},    {"Blue ", SS_BAD_NAME},     {"\"Blue\"", SS_BAD_NAME},
        {"'Blue'", SS_BAD_NAME}, {"Inside", SS_UNSAFE_FILE}, {"Up", SS_UNSAFE_FILE}, {"Away", SS_UNSAFE_FILE},
    };
    for (const Case& c : cases) EXPECT_EQ(Save(LAYOUT_YEAR, c.name), c.code) << c.name;
    EXPECT_EQ(platform::machine::testing::ReadHostFile(m_.Host("CAL.ZNT")), index);
    EXPECT_EQ(Save(12, "Blue"), SS_BAD_LAYOUT_INDEX);
    EXPECT_EQ(Load(-1, "Blue"), SS_BAD_LAYOUT_INDEX);
}

TEST_F(SnapStyleFiles, SavingAnExistingNameRewritesItsOwnFile) {
    ASSERT_EQ(Save(LAYOUT_YEAR, "Blue"), SS_OK);
    Layout(LAYOUT_YEAR).TextItems[TEXTITEM_TITLE].Text = "Again";
    CString name = "Blue", style, pic;
    ASSERT_EQ(SaveSnapStyle(LAYOUT_YEAR, name, m_.indexFile, m_.ext, style, pic), SS_OK);
    EXPECT_STREQ(style, "C:\\STY\\Style1.ZNT");
    EXPECT_STREQ(pic, "C:\\STY\\ZQV1.BMP");
    EXPECT_EQ(m_.Section("Style1.ZNT", "SnapStyle:Blue:Year")["TT:Title"], "Again");
    EXPECT_EQ(m_.Section("CAL.ZNT", "SnapStyle")["NumberOfStyles"], "1");
    EXPECT_TRUE(m_.Section("CAL.ZNT", "SnapStyle:Blue").empty());

    Restart();
    ASSERT_EQ(LoadSnapStyleText(LAYOUT_YEAR, name, m_.indexFile, m_.ext, style, pic), SS_OK);
    EXPECT_STREQ(Layout(LAYOUT_YEAR).TextItems[TEXTITEM_TITLE].Text, "Again");

    // Saved back to the general value, the layout's own key goes, so that
    // loading does not take the old one.
    std::string general = m_.Section("Style1.ZNT", "SnapStyle:Blue")["TT:Title"];
    ASSERT_NE(general, "Again");
    Layout(LAYOUT_YEAR).TextItems[TEXTITEM_TITLE].Text = general.c_str();
    ASSERT_EQ(SaveSnapStyle(LAYOUT_YEAR, name, m_.indexFile, m_.ext, style, pic), SS_OK);
    EXPECT_EQ(m_.Section("Style1.ZNT", "SnapStyle:Blue:Year").count("TT:Title"), 0u);
    EXPECT_EQ(m_.Section("Style1.ZNT", "SnapStyle:Blue:Year")["Version"], "1");
    Restart();
    Layout(LAYOUT_YEAR).TextItems[TEXTITEM_TITLE].Text = "Something else";
    ASSERT_EQ(LoadSnapStyleText(LAYOUT_YEAR, name, m_.indexFile, m_.ext, style, pic), SS_OK);
    EXPECT_STREQ(Layout(LAYOUT_YEAR).TextItems[TEXTITEM_TITLE].Text, general.c_str());
}

TEST_F(SnapStyleFiles, ALineBreakInATextCannotForgeRecords) {
    Layout(LAYOUT_YEAR).TextItems[TEXTITEM_TITLE].Text = "Top\r\n[SnapStyle:Blue:Week]\r\nFS:Title=1,1,2";
    ASSERT_EQ(Save(LAYOUT_YEAR, "Blue"), SS_OK);
    EXPECT_EQ(m_.Section("Style1.ZNT", "SnapStyle:Blue")["TT:Title"], "Top  [SnapStyle:Blue:Week]  FS:Title=1,1,2");
    EXPECT_TRUE(m_.Section("Style1.ZNT", "SnapStyle:Blue:Week").empty());
}

TEST_F(SnapStyleFiles, LayoutNamesLoseTheirFormatTail) {
    EXPECT_STREQ(SnapStyleLayoutName(LAYOUT_MULTIMONTH), "Multi-Month");
    EXPECT_STREQ(SnapStyleLayoutName(LAYOUT_TEXT), "Text");
    EXPECT_STREQ(SnapStyleLayoutName(LAYOUT_WEEKSCHEDULE), "Week Schedule");
    EXPECT_STREQ(SnapStyleLayoutName(11), "All Layouts");
}

}  // namespace
