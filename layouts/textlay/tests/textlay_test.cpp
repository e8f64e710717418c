// textlay.dll loaded as the engine loads it: text pages, and overflow pages
// of a week drawn by weeklay.dll.
#include "page_host.h"
#include "overflow_page.h"


namespace {

class TextLayout : public page_host::Host {
protected:
    void SetUp() override {
        LoadPlugin(LAYOUT_TEXT, "textlay.dll");
        layout_->StartDate.SetDate(2027, 3, 1);
        layout_->EndDate.SetDate(2027, 3, 31);
        layout_->TextItems[TEXTITEM_TITLE].Text = "March 2027";
        layout_->TextItems[TEXTITEM_FOOTER].Text = "Events";
    }
    // Entries enough for several forms.
    void AddManyEvents() {
        for (int day = 1; day <= 31; ++day) {
            for (int i = 0; i < 6; ++i) AddEvent(TWDate(2027, 3, day), "Call the printer about the proofs", (9 + i) * 60, (9 + i) * 60 + 30);
        }
        auto* trip = AddEvent(TWDate(2027, 3, 8), "Trade fair");
        trip->EndDate.SetDate(2027, 3, 12);
    }
};

}  // namespace

TEST_F(TextLayout, OneCellPerDayOfTheRange) {
    page_host::ImageDC image(1100, 850);
    plugin_.DrawCalendar(calendar(), &image.dc);
    std::vector<CCalendarCell*> cells = CellList();
    ASSERT_EQ(cells.size(), 31u);
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->Column, static_cast<int>(i));
        EXPECT_EQ(cells[i]->Date.JulianDate(), TWDate(2027, 3, 1).JulianDate() + static_cast<long>(i));
    }
    EXPECT_EQ(calendar().GetRowCnt(), 31);
    EXPECT_EQ(calendar().GetLastDate().JulianDate(), TWDate(2027, 3, 31).JulianDate());

    // A range given backwards still runs from its start date.
    layout_->StartDate.SetDate(2027, 3, 10);
    layout_->EndDate.SetDate(2027, 3, 1);
    plugin_.BuildCalendarCellTable(calendar());
    plugin_.DrawCalendar(calendar(), &image.dc);
    cells = CellList();
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_EQ(cells.front()->Date.JulianDate(), TWDate(2027, 3, 10).JulianDate());
    EXPECT_EQ(cells.back()->Date.JulianDate(), TWDate(2027, 3, 19).JulianDate());
}

TEST_F(TextLayout, BuildingTheTablesLeavesTheCellsAndAsksForARectanglePass) {
    page_host::ImageDC image(1100, 850);
    plugin_.DrawCalendar(calendar(), &image.dc);
    std::vector<CCalendarCell*> before = CellList();
    EXPECT_FALSE(calendar().GetRedoRects());
    plugin_.BuildCalendarCellTable(calendar());
    plugin_.BuildCalendarOccurrenceTable(calendar());
    EXPECT_EQ(CellList(), before);
    EXPECT_TRUE(calendar().GetRedoRects());
}

TEST_F(TextLayout, AFormBeyondThoseLaidOutLaysOutExactlyOneMore) {
    AddManyEvents();
    page_host::ImageDC image(1100, 850);
    plugin_.DrawCalendar(calendar(), &image.dc);
    calendar().SetFormIndex(2);
    plugin_.DrawCalendar(calendar(), &image.dc);
    ASSERT_EQ(calendar().GetTotalFormsCal(), 2);
    ASSERT_GT(calendar().GetTotalFormsReq(), 3);

    calendar().SetFormIndex(5);
    image.Clear();
    plugin_.DrawCalendar(calendar(), &image.dc);
    EXPECT_EQ(calendar().GetTotalFormsCal(), 3);
    EXPECT_EQ(calendar().GetFormIndex(), 3);
    int drawn = 0;
    for (CCalendarCell* c : CellList()) {
        if (c->Form == 3) {
            EXPECT_TRUE(c->Drawn);
            ++drawn;
        }
    }
    EXPECT_GT(drawn, 0);
    // The occurrence list holds one set, however often the page is redone.
    int occurrences = static_cast<int>(calendar().CellOccurrences().GetCount());
    plugin_.BuildCalendarCellTable(calendar());
    plugin_.DrawCalendar(calendar(), &image.dc);
    EXPECT_EQ(static_cast<int>(calendar().CellOccurrences().GetCount()), occurrences);
}

TEST(TextDates, ValidDatesLieInYears100To3000) {
    struct Case {
        TWDate date;
        bool valid;
    } cases[] = {
        {TWDate(100, 1, 1), true},    {TWDate(3000, 12, 31), true}, {TWDate(99, 12, 31), false},
        {TWDate(3001, 1, 1), false},  {TWDate(), false},            {TWDate(TWDate(2027, 3, 9).JulianDate()), true},
    };
    for (Case& c : cases) EXPECT_EQ(textlay::IsValidDate(c.date), c.valid) << c.date.Year;
    TWDate julianOnly;
    julianOnly.Julian = TWDate(2027, 2, 28).JulianDate();
    EXPECT_TRUE(textlay::IsValidDate(julianOnly));
    EXPECT_EQ(julianOnly.Month, 2);  // completed from the Julian number
    TWDate badDay;
    badDay.Year = 2027;
    badDay.Month = 2;
    badDay.Day = 29;
    EXPECT_FALSE(textlay::IsValidDate(badDay));
    EXPECT_FALSE(textlay::SameValidDay(TWDate(), TWDate()));  // two null dates are not the same day
}

namespace {

// A week drawn by weeklay.dll whose Tuesday and Thursday overflow, and the
// text layout's calendar as its overflow page.
class OverflowPage : public page_host::Host {
protected:
    void SetUp() override {
        Install("textlay.dll");
        LoadPlugin(LAYOUT_WEEK, "weeklay.dll");
        CString error;
        ASSERT_TRUE(text_.Load(LAYOUT_TEXT, error));
        layout_->StartDate.SetDate(2027, 3, 7);
        layout_->EndDate.SetDate(2027, 3, 13);
        layout_->TextItems[TEXTITEM_TITLE].Text = "Week of March 7";
        for (int day : {9, 11}) {
            for (int i = 0; i < 30; ++i)
                AddEvent(TWDate(2027, 3, day), day == 9 ? "Budget review" : "Press day", 8 * 60 + i * 20, 8 * 60 + i * 20 + 15);
        }
        AddEvent(TWDate(2027, 3, 8), "Dentist", 10 * 60, 11 * 60);

        TWLayout* text = doc_->Layouts(LAYOUT_TEXT);
        text->TextItems[TEXTITEM_TITLE].Text = "More events";
        overflow_.SetLayout(text);
        overflow_.SetEvents(&doc_->Events());
        overflow_.OverflowSource = &calendar();
        overflow_.SetViewRect(CRect(25, 25, 1075, 825));
    }
    void DrawWeek() {
        Build();
        plugin_.DrawCalendar(calendar(), &image_.dc);
    }

    TWLayoutPlugin text_;
    CCalendar overflow_;
    page_host::ImageDC image_{1100, 850};
};

}  // namespace

TEST_F(OverflowPage, TheOverflowedDaysGetDatedCellsInRowOne) {
    DrawWeek();
    text_.DrawCalendar(overflow_, &image_.dc);
    std::vector<CCalendarCell*> cells = CellList(overflow_);
    ASSERT_GT(cells.size(), 2u);  // one per overflowed occurrence
    EXPECT_EQ(overflow_.GetRowCnt(), static_cast<int>(cells.size()));
    EXPECT_EQ(cells[0]->Date.JulianDate(), TWDate(2027, 3, 9).JulianDate());
    EXPECT_EQ(cells[1]->Date.JulianDate(), TWDate(2027, 3, 11).JulianDate());
    for (int i : {0, 1}) {
        EXPECT_EQ(cells[static_cast<size_t>(i)]->Row, 1);
        EXPECT_EQ(cells[static_cast<size_t>(i)]->Column, i + 1);
    }
    for (size_t i = 2; i < cells.size(); ++i) EXPECT_TRUE(cells[i]->Date.IsNull());

    // Each overflowed occurrence is copied, clean, into the cell of its day.
    int tuesday = 0;
    cells[0]->ForEachOccurrence(overflow_.CellOccurrences(), [&](CCellOccurrence* o) {
        ++tuesday;
        EXPECT_STREQ(o->GetEvent()->Text, "Budget review");
        EXPECT_FALSE(o->Overflowed);
        EXPECT_TRUE(o->Rect.IsRectEmpty());
    });
    EXPECT_GT(tuesday, 0);
    EXPECT_TRUE(cells[0]->Drawn);

    // Drawn again, the page holds the same cells, not another set.
    size_t count = cells.size();
    size_t copies = static_cast<size_t>(tuesday) + static_cast<size_t>(cells[1]->OccurrenceCount);
    text_.BuildCalendarCellTable(overflow_);
    text_.DrawCalendar(overflow_, &image_.dc);
    EXPECT_EQ(CellList(overflow_).size(), count);
    EXPECT_EQ(static_cast<size_t>(overflow_.CellOccurrences().GetCount()), copies);
}

TEST_F(OverflowPage, WhatTheWeeksOverflowRowShowsStaysOffThePage) {
    layout_->UntimedRowMode = 1;
    DrawWeek();
    int onPage = 0;
    POSITION pos = calendar().CellOccurrences().GetHeadPosition();
    while (pos) {
        CCellOccurrence* o = calendar().CellOccurrences().GetNext(pos);
        if (o->Overflowed && !o->IsInOverflowCell()) ++onPage;
    }
    text_.DrawCalendar(overflow_, &image_.dc);
    EXPECT_EQ(static_cast<int>(overflow_.CellOccurrences().GetCount()), onPage);
}

TEST_F(OverflowPage, AnOverflowedBannerIsAddedOnceAndRowsFrom31AreNotSearched) {
    DrawWeek();
    TWEvent* fair = AddEvent(TWDate(2027, 3, 8), "Trade fair");
    fair->EndDate.SetDate(2027, 3, 10);
    TWEvent* late = AddEvent(TWDate(2027, 3, 9), "Late banner");
    late->EndDate.SetDate(2027, 3, 10);
    // The same banner met in two rows of the source, and one in row 31.
    auto addBanner = [&](TWEvent* event, int row, POSITION start) {
        auto* b = new TWBanner;
        b->Event = event;
        b->Date = event->StartDate;
        b->Row = static_cast<short>(row);
        b->DaySpan = 2;
        b->Mark = 5;
        b->Overflowed = TRUE;
        b->StartCell = start;
        b->SetPosition(calendar().Banners().AddTail(b));
    };
    POSITION monday = calendar().Cells().FindIndex(1);
    addBanner(fair, 1, monday);
    addBanner(fair, 2, monday);
    addBanner(late, 31, calendar().Cells().FindIndex(2));
    calendar().SetRowCnt(32);
    TWBanner::SortBannerOccurrences(calendar());

    text_.DrawCalendar(overflow_, &image_.dc);
    ASSERT_EQ(overflow_.Banners().GetCount(), 1);
    TWBanner* copy = overflow_.Banners().GetHead();
    EXPECT_EQ(copy->GetEvent(), fair);
    EXPECT_EQ(copy->Mark, 0);
    EXPECT_FALSE(copy->Overflowed);
    EXPECT_EQ(overflow_.BannersInRow(1), 1);
    // Counted: the occurrences, then two cells for each banner in rows 0..30.
    int overflowed = 0;
    POSITION pos = calendar().CellOccurrences().GetHeadPosition();
    while (pos) overflowed += calendar().CellOccurrences().GetNext(pos)->Overflowed ? 1 : 0;
    EXPECT_EQ(overflow_.GetRowCnt(), overflowed + 2 + 2);
}

// Pages to look at: a text page over several forms, and the overflow page
// of a week.
TEST_F(TextLayout, RendersTextPagesOverSeveralForms) {
    AddManyEvents();
    page_host::ImageDC image(1100, 850);
    plugin_.DrawCalendar(calendar(), &image.dc);
    for (int form : {1, 2}) {
        image.Clear();
        DrawCalendarForm(plugin_, calendar(), &image.dc, form);
        EXPECT_TRUE(image.Save(machine_.dir(), "text-form-" + std::to_string(form)));
    }
    EXPECT_GT(calendar().GetTotalFormsReq(), 2);
}

TEST_F(OverflowPage, RendersTheWeekAndItsOverflowPage) {
    layout_->UntimedRowMode = 1;
    DrawWeek();
    EXPECT_TRUE(image_.Save(machine_.dir(), "overflow-source-week"));
    image_.Clear();
    text_.DrawCalendar(overflow_, &image_.dc);
    EXPECT_TRUE(image_.Save(machine_.dir(), "overflow-page"));
    EXPECT_GT(overflow_.CellOccurrences().GetCount(), 0);
}
