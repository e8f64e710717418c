// weeklay.dll loaded as the engine loads it, from a fresh machine.
#include "page_host.h"

#include <algorithm>

namespace {

class WeekLayout : public page_host::Host {
protected:
    void SetUp() override {
        LoadPlugin(LAYOUT_WEEK, "weeklay.dll");
        // The week of Sunday 7 March 2027.
        layout_->StartDate.SetDate(2027, 3, 7);
        layout_->EndDate.SetDate(2027, 3, 13);
        layout_->TextItems[TEXTITEM_TITLE].Text = "March 2027";
        layout_->TextItems[TEXTITEM_FOOTER].Text = "Week 10";
        layout_->CellBorder.SetBorderType(CBorder::SINGLE);
        layout_->CalendarBorder.SetBorderType(CBorder::SINGLE);
    }
    // A busy Tuesday and Thursday: more than a day's cell shows.
    void AddBusyDays() {
        for (int day : {9, 11}) {
            for (int i = 0; i < 30; ++i) AddEvent(TWDate(2027, 3, day), "Planning meeting", 8 * 60 + i * 20, 8 * 60 + i * 20 + 15);
        }
        AddEvent(TWDate(2027, 3, 8), "Dentist", 10 * 60, 11 * 60);
        AddEvent(TWDate(2027, 3, 12), "Payday");
        AddEvent(TWDate(2027, 3, 10), "Trade fair")->EndDate.SetDate(2027, 3, 12);
    }
    CCalendarCell* CellOf(int day) {
        for (CCalendarCell* c : CellList())
            if (!c->IsOverflowCell && c->Date.Day == day) return c;
        return nullptr;
    }
    CCalendarCell* OverflowCell() {
        for (CCalendarCell* c : CellList())
            if (c->IsOverflowCell) return c;
        return nullptr;
    }
};

}  // namespace

TEST_F(WeekLayout, OneFormWithTheOverflowRowHasEightRowsAllOnTheFirstForm) {
    layout_->UntimedRowMode = 1;
    Build();
    EXPECT_EQ(calendar().GetRowCnt(), 8);
    EXPECT_EQ(calendar().GetFirstFormRows(), 8);
    std::vector<CCalendarCell*> cells = CellList();
    ASSERT_EQ(cells.size(), 8u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(cells[i]->Row, static_cast<int>(i));
        EXPECT_EQ(cells[i]->Date.JulianDate(), TWDate(2027, 3, 7).JulianDate() + static_cast<long>(i));
        EXPECT_EQ(cells[i]->Form, 1);
    }
    EXPECT_TRUE(cells[7]->IsOverflowCell);
    EXPECT_EQ(cells[7]->Row, 7);
    EXPECT_EQ(cells[7]->Form, 1);  // alone on the page: on the form that is drawn

    page_host::ImageDC image(1100, 850);
    plugin_.DrawCalendar(calendar(), &image.dc);
    EXPECT_TRUE(cells[7]->Drawn);
    EXPECT_FALSE(cells[7]->Rect.IsRectEmpty());
    EXPECT_GT(cells[7]->Rect.top, cells[6]->Rect.bottom);
}

TEST_F(WeekLayout, AWeekStartingMidweekWrapsAroundTheRowsWithoutAnEmptyRow) {
    struct Case {
        int from, to;
        size_t cells;
    } cases[] = {{10, 16, 7}, {7, 20, 7}};  // Wednesday to Tuesday; two weeks show the first
    for (const Case& c : cases) {
        layout_->StartDate.SetDate(2027, 3, c.from);
        layout_->EndDate.SetDate(2027, 3, c.to);
        Build();
        EXPECT_EQ(calendar().GetRowCnt(), 7) << c.from;
        std::vector<CCalendarCell*> cells = CellList();
        ASSERT_EQ(cells.size(), c.cells) << c.from;
        for (CCalendarCell* cell : cells) {
            EXPECT_EQ(cell->Row, cell->Date.Weekday());
            EXPECT_LT(cell->Date.JulianDate(), TWDate(2027, 3, c.from).JulianDate() + 7);
        }
    }
}

TEST_F(WeekLayout, TwoFormsSplitTheDaysWithTheHeaderOnTheOuterSide) {
    layout_->TwoForms = 1;
    layout_->DayWidthMode = 1;  // weekdays only
    layout_->UntimedRowMode = 1;
    layout_->WeekStartDay = 1;
    layout_->StartDate.SetDate(2027, 3, 8);
    layout_->EndDate.SetDate(2027, 3, 14);
    Build();
    EXPECT_EQ(calendar().GetRowCnt(), 6);
    EXPECT_EQ(calendar().GetFirstFormRows(), 3);
    EXPECT_EQ(calendar().GetTotalFormsReq(), 2);
    std::vector<CCalendarCell*> cells = CellList();
    ASSERT_EQ(cells.size(), 6u);  // Monday to Friday and the overflow cell
    for (CCalendarCell* c : cells) EXPECT_EQ(c->Form, c->Row < 3 ? 1 : 2) << c->Row;
    EXPECT_TRUE(cells[5]->IsOverflowCell);

    page_host::ImageDC image(1100, 850);
    plugin_.DrawCalendar(calendar(), &image.dc);
    const CRect& bg = calendar().BackgroundRect();
    // First form: headers at the left, cells to their right; second form:
    // the other way round, the rows starting again at the top.
    EXPECT_LE(calendar().ColHead(0).Rect.left, bg.left + 2);
    EXPECT_GT(cells[0]->Rect.left, calendar().ColHead(0).Rect.right);
    EXPECT_GE(calendar().ColHead(3).Rect.right, bg.right - 2);
    EXPECT_LT(cells[3]->Rect.right, calendar().ColHead(3).Rect.left);
    EXPECT_EQ(cells[3]->Rect.top, cells[0]->Rect.top);
    // The last row of each form reaches the grid's bottom.
    EXPECT_GE(cells[2]->Rect.bottom, calendar().GetLowerBound() - 4);
    EXPECT_GE(cells[5]->Rect.bottom, calendar().GetLowerBound() - 4);
    EXPECT_STREQ(calendar().HourHead(0).Text, "8");
    for (CCalendarCell* c : cells) EXPECT_EQ(c->Drawn, c->Form == 1) << c->Row;
}

TEST_F(WeekLayout, AFailedHeightPassLeavesNothingStaleToDraw) {
    AddBusyDays();
    Build();
    page_host::ImageDC image(1100, 850);
    plugin_.DrawCalendar(calendar(), &image.dc);
    ASSERT_GT(calendar().GetCellY(0), 0);
    ASSERT_FALSE(calendar().ColHead(0).Rect.IsRectEmpty());

    calendar().SetViewRect(CRect(0, 0, 400, 90));  // a grid too low for seven rows
    plugin_.DrawCalendar(calendar(), &image.dc);
    for (int row = 0; row < 7; ++row) {
        EXPECT_EQ(calendar().GetCellY(row), 0) << row;
        EXPECT_TRUE(calendar().ColHead(row).Rect.IsRectEmpty()) << row;
        EXPECT_TRUE(calendar().HourHead(row).Rect.IsRectEmpty()) << row;
    }
    for (CCalendarCell* c : CellList()) {
        EXPECT_TRUE(c->Rect.IsRectEmpty());
        EXPECT_FALSE(c->Overflowed);  // no occurrences were put into an empty cell
    }
}

TEST_F(WeekLayout, WhatADayCannotShowGoesToTheOverflowCell) {
    layout_->UntimedRowMode = 1;
    AddBusyDays();
    Build();
    page_host::ImageDC image(1100, 850);
    plugin_.DrawCalendar(calendar(), &image.dc);
    CCalendarCell* tuesday = CellOf(9);
    ASSERT_TRUE(tuesday);
    EXPECT_TRUE(tuesday->Overflowed);
    EXPECT_FALSE(CellOf(8)->Overflowed);
    int toOverflowCell = 0, toPage = 0;
    POSITION pos = calendar().CellOccurrences().GetHeadPosition();
    while (pos) {
        CCellOccurrence* o = calendar().CellOccurrences().GetNext(pos);
        if (!o->Overflowed) continue;
        (o->IsInOverflowCell() ? toOverflowCell : toPage)++;
    }
    EXPECT_GT(toOverflowCell, 0);
    EXPECT_GT(toPage, 0);  // the overflow cell is full too: the rest waits for an overflow page
    EXPECT_TRUE(OverflowCell()->Overflowed);
}

TEST_F(WeekLayout, ABannerStandsAboveTheOccurrencesOfEachOfItsDays) {
    AddBusyDays();
    Build();
    ASSERT_EQ(calendar().Banners().GetCount(), 1);
    page_host::ImageDC image(1100, 850);
    plugin_.DrawCalendar(calendar(), &image.dc);
    TWBanner* fair = calendar().Banners().GetHead();
    EXPECT_FALSE(fair->Overflowed);
    for (int day : {10, 11, 12}) {
        CCalendarCell* cell = CellOf(day);
        EXPECT_GT(cell->OccurrenceArea.top, cell->Rect.top) << day;  // below the banner's line
    }
    EXPECT_EQ(CellOf(9)->OccurrenceArea.top, CellOf(9)->Rect.top);
    CCellOccurrence* first = calendar().CellOccurrences().GetAt(CellOf(11)->Occurrences);
    EXPECT_GE(first->Rect.top, CellOf(11)->OccurrenceArea.top);
    // Each day lays out only the banners over it: the day drawn after the
    // banner's last leaves it no rectangle to be drawn again there.
    EXPECT_TRUE(fair->Rect.IsRectEmpty());

    // More banners than a day's cell has lines for: the last ones overflow.
    for (int i = 0; i < 12; ++i) AddEvent(TWDate(2027, 3, 10), "Exhibition")->EndDate.SetDate(2027, 3, 11);
    Build();
    plugin_.DrawCalendar(calendar(), &image.dc);
    int overflowed = 0;
    POSITION pos = calendar().Banners().GetHeadPosition();
    while (pos) overflowed += calendar().Banners().GetNext(pos)->Overflowed ? 1 : 0;
    EXPECT_GT(overflowed, 0);
    EXPECT_LT(overflowed, 13);
    EXPECT_TRUE(CellOf(10)->Overflowed);
    EXPECT_TRUE(CellOf(10)->Overflowed);
}

TEST_F(WeekLayout, SmallCalendarsStandOnTheSecondFormOfATwoFormPage) {
    layout_->TwoForms = 1;
    layout_->ShowSmallCalendars = 1;
    Build();
    page_host::ImageDC image(1100, 850);
    plugin_.DrawCalendar(calendar(), &image.dc);
    EXPECT_EQ(calendar().GetSmallCalLeft(), 3);
    EXPECT_EQ(calendar().GetSmallCalendarBitmapBits(0), nullptr);  // not on the first form
    calendar().SetFormIndex(2);
    plugin_.DrawCalendar(calendar(), &image.dc);
    for (int i = 0; i < 3; ++i) EXPECT_NE(calendar().GetSmallCalendarBitmapBits(i), nullptr) << i;

    calendar().SetViewRect(CRect(0, 0, 300, 800));  // too narrow for three
    plugin_.DrawCalendar(calendar(), &image.dc);
    EXPECT_EQ(calendar().GetSmallCalLeft(), 2);
}

TEST_F(WeekLayout, OffCalendarHoldsBothEndsOfTheWeek) {
    EXPECT_TRUE(plugin_.OffCalendar(calendar(), TWDate(2027, 3, 6)));
    EXPECT_FALSE(plugin_.OffCalendar(calendar(), TWDate(2027, 3, 7)));
    EXPECT_FALSE(plugin_.OffCalendar(calendar(), TWDate(2027, 3, 13)));
    EXPECT_TRUE(plugin_.OffCalendar(calendar(), TWDate(2027, 3, 14)));
}

TEST_F(WeekLayout, APrinterDCRecomputesTheRectangles) {
    Build();
    page_host::ImageDC image(1100, 850);
    plugin_.DrawCalendar(calendar(), &image.dc);
    CCalendarCell* first = CellList().front();
    first->Rect.SetRectEmpty();  // as if stale
    CDC printer;
    printer.Attach(platform::gdi::CreatePdfDC(machine_.dir() / "print.pdf"));
    printer.m_bPrinting = TRUE;
    plugin_.DrawCalendar(calendar(), &printer);
    EXPECT_FALSE(first->Rect.IsRectEmpty());
    EXPECT_FALSE(calendar().GetRedoRects());
    ::DeleteDC(printer.Detach());
}

// Pages to look at: a week on one form, and on two.
TEST_F(WeekLayout, RendersWeekPages) {
    AddBusyDays();
    layout_->UntimedRowMode = 1;
    layout_->ShowSmallCalendars = 1;
    Build();
    page_host::ImageDC image(1100, 850);
    plugin_.DrawCalendar(calendar(), &image.dc);
    EXPECT_TRUE(image.Save(machine_.dir(), "week-one-form"));

    layout_->TwoForms = 1;
    layout_->DayWidthMode = 2;
    Build();
    for (int form : {1, 2}) {
        image.Clear();
        DrawCalendarForm(plugin_, calendar(), &image.dc, form);
        EXPECT_TRUE(image.Save(machine_.dir(), "week-two-forms-" + std::to_string(form)));
    }
}

TEST_F(WeekLayout, TheTextOfALightlyShadedEventIsDrawnInTheStylesColour) {
    TWEvent* holiday = AddEvent(TWDate(2027, 3, 10), "Holiday");
    holiday->DisplayFlags |= TWEvent::FLAG_SHADE;  // the stock shade, light grey
    Build();
    page_host::ImageDC image(1100, 850);
    plugin_.DrawCalendar(calendar(), &image.dc);
    CCalendarCell* cell = CellOf(10);
    ASSERT_EQ(cell->OccurrenceCount, 1);
    const CRect& line = calendar().CellOccurrences().GetAt(cell->Occurrences)->Rect;
    ASSERT_FALSE(line.IsRectEmpty());
    // Drawn in the shade, the text's darkest pixels would be the shade's grey.
    int text = 0;
    const COLORREF style = calendar().DateTimeTextStyle().TextColor;
    for (int y = line.top; y < line.bottom; ++y) {
        for (int x = line.left; x < line.right; ++x) {
            text += image.dc.GetPixel(x, y) == style;
        }
    }
    EXPECT_GT(text, 20);
}
