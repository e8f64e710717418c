// yearlay.dll loaded as the engine loads it, from a fresh machine.
#include "page_host.h"

#include <elements/array_elements.h>

#include <string>
#include <vector>

using platform::machine::testing::TempMachine;

namespace {

using page_host::ImageDC;

class YearLayout : public page_host::Host {
protected:
    void SetUp() override {
        LoadPlugin(LAYOUT_YEAR, "yearlay.dll");
        layout_->StartDate.SetDate(2027, 1, 1);
        layout_->EndDate.SetDate(2027, 12, 31);
    }
    // Events enough for several forms: five a day through the year.
    void AddManyEvents() {
        for (TWDate d(2027, 1, 1); d.JulianDate() <= TWDate(2027, 12, 31).JulianDate(); d.IncDay(3)) {
            for (int i = 0; i < 5; ++i) AddEvent(d, "Meeting", (9 + i) * 60, (10 + i) * 60);
        }
    }
};

}  // namespace

TEST_F(YearLayout, OffCalendarHoldsBothEndsOfTheRange) {
    struct Case {
        TWDate date;
        BOOL off;
    } cases[] = {
        {TWDate(2026, 12, 31), TRUE},
        {TWDate(2027, 1, 1), FALSE},
        {TWDate(2027, 7, 15), FALSE},
        {TWDate(2027, 12, 31), FALSE},
        {TWDate(2028, 1, 1), TRUE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plugin_.OffCalendar(calendar(), c.date), c.off) << c.date.Year << "-" << c.date.Month << "-" << c.date.Day;
    }
    // Without an end date the year runs from its start.
    layout_->EndDate.SetDateNull();
    layout_->StartDate.SetDate(2027, 3, 1);
    EXPECT_FALSE(plugin_.OffCalendar(calendar(), TWDate(2028, 2, 29)));
    EXPECT_TRUE(plugin_.OffCalendar(calendar(), TWDate(2028, 3, 1)));
}

TEST_F(YearLayout, BuildingTheTablesLeavesTheCellsAndAsksForARectanglePass) {
    ImageDC image(1100, 850);
    plugin_.DrawCalendar(calendar(), &image.dc);
    std::vector<CCalendarCell*> before = CellList();
    ASSERT_EQ(before.size(), 365u);
    EXPECT_FALSE(calendar().GetRedoRects());
    plugin_.BuildCalendarCellTable(calendar());
    EXPECT_EQ(CellList(), before);
    EXPECT_TRUE(calendar().GetRedoRects());
    calendar().SetRedoRects(FALSE);
    plugin_.BuildCalendarOccurrenceTable(calendar());
    EXPECT_EQ(CellList(), before);
    EXPECT_TRUE(calendar().GetRedoRects());
}

TEST_F(YearLayout, APrinterDCDoesNotForceARectanglePass) {
    ImageDC image(1100, 850);
    plugin_.DrawCalendar(calendar(), &image.dc);
    std::vector<CCalendarCell*> before = CellList();
    CDC printer;
    printer.Attach(platform::gdi::CreatePdfDC(machine_.dir() / "print.pdf"));
    printer.m_bPrinting = TRUE;
    plugin_.DrawCalendar(calendar(), &printer);
    EXPECT_EQ(CellList(), before);  // the same cells: no rebuild
    ::DeleteDC(printer.Detach());
}

TEST_F(YearLayout, AFormBeyondThoseLaidOutLaysOutExactlyOneMore) {
    AddManyEvents();
    ImageDC image(1100, 850);
    plugin_.DrawCalendar(calendar(), &image.dc);
    EXPECT_EQ(calendar().GetTotalFormsCal(), 1);
    calendar().SetFormIndex(2);
    plugin_.DrawCalendar(calendar(), &image.dc);
    ASSERT_EQ(calendar().GetTotalFormsCal(), 2);
    ASSERT_GT(calendar().GetTotalFormsReq(), 3);  // more entries are waiting

    calendar().SetFormIndex(5);
    plugin_.DrawCalendar(calendar(), &image.dc);
    EXPECT_EQ(calendar().GetTotalFormsCal(), 3);
    EXPECT_EQ(calendar().GetFormIndex(), 3);
    int onThird = 0;
    for (CCalendarCell* cell : CellList()) {
        if (cell->Form == 3) {
            ++onThird;
            EXPECT_TRUE(cell->Drawn);
            // Entries lie in the list between the months.
            EXPECT_GE(cell->Rect.left, calendar().GetSmallCalLeft());
            EXPECT_LE(cell->Rect.right, calendar().GetSmallCalRight());
        }
    }
    EXPECT_GT(onThird, 0);
}

TEST_F(YearLayout, AFacingPagePictureTakesTheFirstPage) {
    AddManyEvents();
    calendar().SetFacingPagePicture(TRUE);
    ImageDC image(1100, 850);
    plugin_.DrawCalendar(calendar(), &image.dc);  // form 1: the picture's page, no entries
    for (CCalendarCell* cell : CellList()) EXPECT_FALSE(cell->Drawn);
    calendar().SetFormIndex(2);
    plugin_.DrawCalendar(calendar(), &image.dc);  // form 2 shows the entries of the first list form
    EXPECT_EQ(calendar().GetFormIndex(), 2);
    int drawn = 0;
    for (CCalendarCell* cell : CellList()) {
        if (cell->Drawn) {
            ++drawn;
            EXPECT_EQ(cell->Form, 1);
        }
    }
    EXPECT_GT(drawn, 0);
}

TEST_F(YearLayout, FullWidthMonthsMakeOneFormWithoutAnEventList) {
    AddManyEvents();
    layout_->FullWidthMonths = 1;
    ImageDC image(1100, 850);
    plugin_.DrawCalendar(calendar(), &image.dc);
    EXPECT_EQ(calendar().GetTotalFormsCal(), 1);
    EXPECT_EQ(calendar().GetTotalFormsReq(), 1);
    EXPECT_TRUE(calendar().CellOccurrences().IsEmpty());
    calendar().SetFormIndex(2);
    plugin_.DrawCalendar(calendar(), &image.dc);
    EXPECT_EQ(calendar().GetTotalFormsCal(), 1);
    // The months spread over the view.
    EXPECT_LT(calendar().SmallCalendarRect(0).left, 25 + 1050 / 6);
    EXPECT_GT(calendar().SmallCalendarRect(11).right, 1075 - 1050 / 6);
}

TEST_F(YearLayout, WithoutEventsTheMonthsStandOnOneForm) {
    ImageDC image(1100, 850);
    plugin_.DrawCalendar(calendar(), &image.dc);
    EXPECT_EQ(calendar().GetTotalFormsReq(), 1);
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(calendar().SmallCalendarRect(i).IsRectEmpty()) << i;
        EXPECT_NE(calendar().GetSmallCalendarBitmapBits(i), nullptr) << "month " << i << " drawn";
    }
}

TEST_F(YearLayout, TheOrdinalsNameTheContractAndTheElementFunctions) {
    HMODULE module = plugin_.Module();
    struct Case {
        WORD ordinal;
        const char* name;
    } cases[] = {{2, "BuildCalendarOccurrenceTable"}, {3, "DrawCalendar"}, {4, "BuildCalendarCellTable"},
                 {5, "OffCalendar"}, {6, kConstructEventPointersName}, {7, kConstructEventListsName},
                 {8, kDestructEventPointersName}, {9, kDestructEventListsName}};
    for (const Case& c : cases) {
        FARPROC byName = GetProcAddress(module, c.name);
        ASSERT_NE(byName, nullptr) << c.name;
        EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCE(c.ordinal)), byName) << c.ordinal;
    }
    EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCE(1)), nullptr);  // ordinal 1 is not used
}

TEST(YearLayoutMissing, AMissingPlugInGivesTheEnginesMessage) {
    TempMachine machine;  // holds no plug-in
    CTwwinApp app;
    TWLayoutPlugin plugin;
    CString error;
    EXPECT_FALSE(plugin.Load(LAYOUT_YEAR, error));
    EXPECT_STREQ(error, "Unimplemented or missing calendar layout.");
}

TEST_F(YearLayout, TheCalendarSavesItsFirstFormAsABitmapFile) {
    AddEvent(TWDate(2027, 5, 1), "May Day");
    ASSERT_TRUE(calendar().SaveCalendarAsBitmapFile("C:\\PREVIEW.BMP", 153, 207));
    std::string picture = (machine_.c() / "PREVIEW.BMP").string();
    std::string command = "identify -format '%w %h' " + picture;
    FILE* p = ::popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[64] = {};
    size_t n = std::fread(buf, 1, sizeof buf - 1, p);
    ::pclose(p);
    EXPECT_EQ(std::string(buf, n), "153 207");
    // The calendar's own view is laid out again afterwards.
    EXPECT_EQ(calendar().ViewRect(), CRect(25, 25, 1075, 825));
    EXPECT_TRUE(calendar().GetRedoRects());
}
