// Week-schedule forms drawn into images and probed at the pixels the rules
// fix: time bars, overlap marks, grid lines, colours on a monochrome printer;
// the plug-in as the engine loads it.
#include "fixture.h"

#include <set>

using namespace timelay;
using timelay::testing::ImageDC;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kEventBlue = RGB(0, 0, 160);  // the engine's colour of an unshaded event

class Drawing : public timelay::testing::Schedule {
protected:
    // Draws form 1 with the view's height chosen so that the timed rows are
    // rowHeight high.
    void DrawWithRowHeight(ImageDC& image, int rowHeight) {
        Build();
        int height = 800;
        for (int i = 0; i < 6; ++i) {
            calendar().SetViewRect(CRect(25, 25, 1075, 25 + height));
            Draw(calendar(), &image.dc);
            int rows = State().maps.timedRows;
            int got = (calendar().GetLowerBound() - calendar().GetUpperBound()) / rows;
            if (got == rowHeight) return;
            height += (rowHeight - got) * rows;
        }
        FAIL() << "no view gives rows of " << rowHeight;
    }
    const ScheduleRow& Row(int col, int row) { return State().grid[col].rows[row]; }
    int StripMiddle(int col) {
        const CRect& strip = Row(col, 0).slots[0].barRect;
        return (strip.left + strip.right) / 2;
    }
    // Dark pixels in a column of pixels from y0 to y1.
    static int DarkRun(ImageDC& image, int x, int y0, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y) n += image.At(x, y) != kWhite;
        return n;
    }
};

}  // namespace

TEST_F(Drawing, ATimeBarFillsItsStripFromItsStartToItsEnd) {
    layout_->TimeIncrement = 1;  // 30-minute slots
    AddEvent(TWDate(2027, 1, 4), 9 * 60 + 10, 9 * 60 + 50);
    ImageDC image(1100, 900);
    DrawWithRowHeight(image, 60);
    const CRect& strip = Row(1, 1).slots[0].barRect;  // Monday, 9:00
    ASSERT_EQ(strip.Height(), 30);
    int x = StripMiddle(1);
    EXPECT_NE(image.At(x, strip.top + 9), kEventBlue);
    for (int y = strip.top + 10; y < strip.top + 50; ++y) ASSERT_EQ(image.At(x, y), kEventBlue) << y - strip.top;
    EXPECT_NE(image.At(x, strip.top + 50), kEventBlue);
    image.Keep("timebar");
}

TEST_F(Drawing, BarsAreClampedToTheVisibleHours) {
    layout_->TimeIncrement = 2;  // 20-minute slots of rounded heights
    layout_->FirstHour = 14;
    layout_->LastHour = 23;
    AddEvent(TWDate(2027, 1, 4), 23 * 60, 60);           // past midnight
    AddEvent(TWDate(2027, 1, 5), 13 * 60 + 30, 15 * 60);  // before the first hour
    AddEvent(TWDate(2027, 1, 6), 15 * 60, 15 * 60);       // no length: no bar
    ImageDC image(1100, 900);
    DrawWithRowHeight(image, 70);
    int bottom = Row(1, 9).rect.bottom;
    int x = StripMiddle(1);
    EXPECT_NE(image.At(x, Row(1, 9).rect.top - 1), kEventBlue);
    for (int y = Row(1, 9).rect.top; y < bottom; ++y) ASSERT_EQ(image.At(x, y), kEventBlue) << y;
    // From the grid's top through the first hour.
    int top = Row(2, 0).rect.top;
    x = StripMiddle(2);
    EXPECT_EQ(image.At(x, top), kEventBlue);
    EXPECT_EQ(image.At(x, Row(2, 0).rect.bottom - 2), kEventBlue);
    EXPECT_NE(image.At(x, Row(2, 1).rect.top + 5), kEventBlue);
    // Nothing in Wednesday's strip.
    x = StripMiddle(3);
    for (int y = top; y < bottom; ++y) ASSERT_NE(image.At(x, y), kEventBlue) << y;
}

TEST_F(Drawing, ThreeOverlappingEventsMarkTheirOverlapInTheFirstTwoColoursOnWhite) {
    layout_->TimeIncrement = 4;  // 10-minute slots
    AddThreeOverlapping();
    ImageDC image(1100, 900);
    DrawWithRowHeight(image, 60);  // slots of 10
    const CRect& strip = Row(1, 1).slots[0].barRect;
    ASSERT_EQ(strip.Height(), 10);
    std::set<COLORREF> left, right;
    for (int y = strip.top + 2; y < strip.top + 7; ++y) {
        for (int x = strip.left; x < strip.right; ++x) (x < strip.left + strip.Width() / 2 ? left : right).insert(image.At(x, y));
    }
    EXPECT_EQ(left, (std::set<COLORREF>{RGB(255, 0, 0), kWhite}));
    EXPECT_EQ(right, (std::set<COLORREF>{RGB(0, 160, 0), kWhite}));
    // Above the band the first event's bar shows.
    EXPECT_EQ(image.At(strip.left + 2, strip.top + 1), RGB(255, 0, 0));
    image.Keep("overlap");
}

TEST_F(Drawing, AMonochromePrinterGetsBarsAndMarksInBlackAndWhiteOnly) {
    layout_->TimeIncrement = 4;
    TWDate monday(2027, 1, 4);
    AddShaded(monday, 9 * 60, 10 * 60 + 30, RGB(200, 0, 0));
    AddShaded(monday, 9 * 60 + 20, 9 * 60 + 40, RGB(0, 120, 200));
    AddEvent(monday, 11 * 60, 12 * 60);
    calendar().SetMonochrome(TRUE);
    for (BOOL printing : {FALSE, TRUE}) {
        ImageDC image(1100, 850);
        image.dc.m_bPrinting = printing;
        Build();
        Draw(calendar(), &image.dc);
        const CRect& strip = Row(1, 0).slots[0].barRect;
        std::set<COLORREF> colors;
        for (int y = strip.top; y < Row(1, 9).rect.bottom; ++y)
            for (int x = strip.left; x < strip.right; ++x) colors.insert(image.At(x, y));
        if (printing) {
            EXPECT_EQ(colors, (std::set<COLORREF>{RGB(0, 0, 0), kWhite}));
        } else {
            EXPECT_TRUE(colors.count(RGB(200, 0, 0)) && colors.count(RGB(0, 120, 200)) && colors.count(kEventBlue));
        }
    }
}

TEST_F(Drawing, AShadedCellIsFilledInItsEventsColourInEveryPatternWithItsTextReadable) {
    const COLORREF shade = RGB(255, 128, 0);
    for (short pattern : {1, 2, 4, 7}) {
        doc_->Events().RemoveAll();
        TWEvent* e = AddShaded(TWDate(2027, 1, 5), 13 * 60, 14 * 60, shade);
        e->ShadePattern = pattern;
        e->Text = "WWWWWW";
        ImageDC image(1100, 850);
        Build();
        Draw(calendar(), &image.dc);
        const CCalendarCell* cell = Index().slots[2][5][0];
        EXPECT_EQ(cell->FillMode, 2);
        EXPECT_EQ(cell->ShadePattern, pattern);
        // Below the text line: the fill alone, in the colour and the white between.
        std::set<COLORREF> fill;
        for (int y = cell->Rect.bottom - 12; y < cell->Rect.bottom - 3; ++y)
            for (int x = cell->Rect.left + 4; x < cell->Rect.right - 4; ++x) fill.insert(image.At(x, y));
        EXPECT_TRUE(fill.count(shade)) << pattern;
        for (COLORREF c : fill) EXPECT_TRUE(c == shade || c == kWhite) << pattern << " " << std::hex << c;
        // The text is drawn in the style's black, not in the fill's colour.
        const CCellOccurrence* o = calendar().CellOccurrences().GetHead();
        int dark = 0;
        for (int y = o->Rect.top; y < o->Rect.bottom; ++y)
            for (int x = o->Rect.left; x < o->Rect.right; ++x) {
                COLORREF c = image.At(x, y);
                dark += GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60;
            }
        EXPECT_GT(dark, 20) << pattern;
    }
}

TEST_F(Drawing, TheWeekScheduleDrawsTwoPixelGridLinesAndTheWeekViewerOne) {
    layout_->TimeIncrement = 1;
    for (int type : {LAYOUT_WEEKSCHEDULE, LAYOUT_WEEKVIEWER}) {
        Use(type);
        layout_->TimeIncrement = 1;
        ImageDC image(1100, 850);
        Build();
        Draw(calendar(), &image.dc);
        CellIndex cells = Index();
        const CCalendarCell* last = cells.slots[3][9][1];
        ASSERT_TRUE(last);
        int x = last->Rect.left + last->Rect.Width() / 2;
        int bottom = Row(3, 9).rect.bottom;
        int pen = type == LAYOUT_WEEKSCHEDULE ? 2 : 1;
        EXPECT_EQ(DarkRun(image, x, bottom - 5, bottom + 4), pen) << type;
        // Where two cells meet they share one line of the pen's width: between
        // two hours of a day, and between two days.
        int between = Row(3, 5).rect.bottom;
        ASSERT_EQ(between, Row(3, 6).rect.top);
        EXPECT_EQ(DarkRun(image, x, between - 5, between + 4), pen) << type;
        int edge = Row(3, 5).rect.right;
        ASSERT_EQ(edge, Row(4, 5).rect.left);
        int y = Row(3, 5).rect.top + Row(3, 5).rect.Height() / 4;  // clear of the dotted slot line
        int across = 0;
        for (int px = edge - 4; px <= edge + 3; ++px) across += image.At(px, y) != kWhite;
        EXPECT_EQ(across, pen) << type;
        // Slots of an hour are parted by a dotted line across the row.
        const CCalendarCell* first = cells.slots[3][9][0];
        int dark = 0, n = 0;
        for (int px = first->Rect.left + 1; px < first->Rect.right - 1; ++px, ++n) dark += image.At(px, first->Rect.bottom) != kWhite;
        EXPECT_GT(dark, n / 4) << type;
        EXPECT_LT(dark, n * 3 / 4) << type;
        image.Keep(type == LAYOUT_WEEKSCHEDULE ? "lines-schedule" : "lines-viewer");
    }
}

TEST_F(Drawing, EachColumnHeaderShowsTheDateOfItsOwnCells) {
    struct Case {
        short mode;
        int weekStart;
        TWDate start;
        std::vector<const char*> days;
    } cases[] = {
        {0, 0, TWDate(2027, 1, 3), {"3", "4", "5", "6", "7", "8", "9"}},
        {1, 0, TWDate(2027, 1, 3), {"4", "5", "6", "7", "8"}},  // Monday the 4th first
        {1, 3, TWDate(2027, 1, 6), {"6", "7", "8", "11", "12"}},
        {0, 1, TWDate(2027, 1, 6), {"11", "12", "6", "7", "8", "9", "10"}},  // from a Wednesday
    };
    for (const Case& c : cases) {
        layout_->DayWidthMode = c.mode;
        layout_->WeekStartDay = c.weekStart;
        layout_->StartDate = c.start;
        ImageDC image(1100, 850);
        Build();
        Draw(calendar(), &image.dc);
        CellIndex cells = Index();
        for (size_t col = 0; col < c.days.size(); ++col) {
            EXPECT_STREQ(calendar().DayHead(static_cast<int>(col)).Text, c.days[col]) << c.mode << " " << c.weekStart << " " << col;
            EXPECT_EQ(cells.slots[col][0][0]->Date.Day, std::atoi(c.days[col]));
        }
    }
}

TEST_F(Drawing, TheSecondFormHoldsTheToDoColumnAndTheSmallCalendars) {
    layout_->TwoForms = 1;
    layout_->ShowSmallCalendars = 1;
    layout_->UntimedRowMode = 2;
    layout_->TimeIncrement = 3;
    TWDate monday(2027, 1, 4);
    AddEvent(monday, 9 * 60, 10 * 60, "Standup");
    AddShaded(TWDate(2027, 1, 7), 13 * 60, 15 * 60, RGB(255, 220, 120))->DisplayFlags |= TWEvent::FLAG_FRAME;
    TWEvent* trip = AddEvent(TWDate(2027, 1, 5), TWEvent::UNTIMED, TWEvent::UNTIMED, "Trip");
    trip->EndDate.SetDate(2027, 1, 8);
    AddEvent(TWDate(2027, 1, 8), TWEvent::UNTIMED, TWEvent::UNTIMED, "Payday");
    // Over days of the first form only: the second form draws nothing of it.
    TWEvent* fair = AddEvent(TWDate(2027, 1, 3), TWEvent::UNTIMED, TWEvent::UNTIMED, "Fair");
    fair->EndDate.SetDate(2027, 1, 4);
    Build();
    auto bannerOf = [&](const TWEvent* e) {
        POSITION pos = calendar().Banners().GetHeadPosition();
        while (pos) {
            TWBanner* b = calendar().Banners().GetNext(pos);
            if (b->Event == e) return b;
        }
        return static_cast<TWBanner*>(nullptr);
    };
    for (int form : {1, 2}) {
        ImageDC image(1100, 850);
        calendar().SetFormIndex(form);
        Draw(calendar(), &image.dc);
        image.Keep("two-forms-" + std::to_string(form));
        CellIndex cells = Index();
        EXPECT_EQ(cells.toDo->Drawn, form == 2);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(calendar().GetSmallCalendarBitmapBits(i) != nullptr, form == 2) << i;
        EXPECT_EQ(calendar().GetSmallCalendarBitmapBits(0), nullptr);
        ASSERT_TRUE(bannerOf(fair) && bannerOf(trip));
        EXPECT_FALSE(bannerOf(trip)->Rect.IsRectEmpty()) << form;  // Tuesday to Friday: on both
        EXPECT_EQ(bannerOf(fair)->Rect.IsRectEmpty(), form == 2);
        if (form == 2) {
            EXPECT_STREQ(calendar().ColHead(7).Text, "To Do");
            // Thursday (column 4) is shaded from 13:00 for two hours.
            const CCalendarCell* shaded = cells.slots[4][5][0];
            EXPECT_EQ(shaded->FillMode, 2);
            EXPECT_EQ(shaded->ShadeColor, RGB(255, 220, 120));
            EXPECT_EQ(image.At(shaded->Rect.left + shaded->Rect.Width() / 2, shaded->Rect.top + shaded->Rect.Height() / 2),
                      RGB(255, 220, 120));
            EXPECT_EQ(cells.slots[4][4][0]->FillMode, 0);
        }
    }
}

TEST_F(Drawing, WhatDoesNotFitItsSlotsIsListedOnceInTheDaysUntimedCellBelowItsBanners) {
    Use(LAYOUT_WEEKVIEWER);
    layout_->TimeIncrement = 4;  // slots lower than a line of text
    layout_->UntimedRowMode = 2;
    TWDate monday(2027, 1, 4);
    AddEvent(monday, 9 * 60, 10 * 60, "Standup");
    TWEvent* trip = AddEvent(TWDate(2027, 1, 3), TWEvent::UNTIMED, TWEvent::UNTIMED, "Trip");
    trip->EndDate.SetDate(2027, 1, 5);
    ImageDC image(1100, 850);
    Build();
    Draw(calendar(), &image.dc);
    image.Keep("viewer-overflow");
    CellIndex cells = Index();
    const CCalendarCell* untimed = cells.untimed[1];
    ASSERT_TRUE(untimed);
    EXPECT_TRUE(cells.slots[1][1][0]->Overflowed);
    int listed = 0;
    POSITION pos = calendar().CellOccurrences().GetHeadPosition();
    while (pos) {
        const CCellOccurrence* o = calendar().CellOccurrences().GetNext(pos);
        if (o->Event->Text != "Standup" || o->Rect2.IsRectEmpty()) continue;
        ++listed;
        EXPECT_GE(o->Rect2.top, calendar().Banners().GetHead()->Rect.bottom);
        EXPECT_LE(o->Rect2.bottom, untimed->Rect.bottom);
        EXPECT_GE(o->Rect2.left, untimed->Rect.left);
    }
    EXPECT_EQ(listed, 1);
}

TEST_F(Drawing, PagesToLookAt) {
    layout_->TimeIncrement = 1;
    layout_->UntimedRowMode = 1;
    layout_->ShowSmallCalendars = 1;
    layout_->TextItems[TEXTITEM_TITLE].Text = "January 2027";
    layout_->TextItems[TEXTITEM_SUBTITLE].Text = "Week Schedule";
    layout_->TextItems[TEXTITEM_FOOTER].Text = "Footer";
    TWDate monday(2027, 1, 4);
    AddEvent(monday, 9 * 60, 10 * 60 + 30, "Planning");
    AddShaded(monday, 10 * 60, 11 * 60, RGB(200, 230, 255))->Text = "Review";
    AddEvent(monday, 10 * 60 + 15, 10 * 60 + 45, "Call");
    AddEvent(TWDate(2027, 1, 6), 12 * 60, 13 * 60, "Lunch")->DisplayFlags = TWEvent::FLAG_FRAME;
    AddEvent(TWDate(2027, 1, 7), 16 * 60 + 30, 19 * 60, "Late");
    TWEvent* trip = AddEvent(TWDate(2027, 1, 5), TWEvent::UNTIMED, TWEvent::UNTIMED, "Trip");
    trip->EndDate.SetDate(2027, 1, 7);
    AddEvent(TWDate(2027, 1, 8), TWEvent::UNTIMED, TWEvent::UNTIMED, "Payday");
    for (int type : {LAYOUT_WEEKSCHEDULE, LAYOUT_WEEKVIEWER}) {
        Use(type);
        layout_->TimeIncrement = type == LAYOUT_WEEKSCHEDULE ? 1 : 4;
        layout_->UntimedRowMode = 1;
        layout_->ShowSmallCalendars = 1;
        ImageDC image(1100, 850);
        Build();
        Draw(calendar(), &image.dc);
        image.Keep(type == LAYOUT_WEEKSCHEDULE ? "week-schedule" : "week-viewer");
        EXPECT_FALSE(calendar().GetRedoRects());
    }
}

namespace {

class Plugin : public timelay::testing::Schedule {
protected:
    void SetUp() override {
        Schedule::SetUp();
        Install("timelay.dll");
    }
};

}  // namespace

TEST_F(Plugin, ServesBothTypesAndAPrinterLaysTheFormOutAgain) {
    for (int type : {LAYOUT_WEEKSCHEDULE, LAYOUT_WEEKVIEWER}) {
        Use(type);
        TWLayoutPlugin plugin;
        CString error;
        ASSERT_TRUE(plugin.Load(type, error)) << static_cast<LPCTSTR>(error);
        EXPECT_TRUE(plugin.OffCalendar(calendar(), TWDate(2027, 1, 2)));
        EXPECT_FALSE(plugin.OffCalendar(calendar(), TWDate(2027, 1, 3)));
        EXPECT_FALSE(plugin.OffCalendar(calendar(), TWDate(2027, 1, 9)));
        EXPECT_TRUE(plugin.OffCalendar(calendar(), TWDate(2027, 1, 10)));
        plugin.BuildCalendarCellTable(calendar());
        plugin.BuildCalendarOccurrenceTable(calendar());
        ImageDC image(1100, 850);
        plugin.DrawCalendar(calendar(), &image.dc);
        EXPECT_FALSE(calendar().GetRedoRects());
        CCalendarCell* cell = calendar().Cells().GetHead();
        CRect laidOut = cell->Rect;
        ASSERT_FALSE(laidOut.IsRectEmpty());
        cell->Rect.SetRectEmpty();
        plugin.DrawCalendar(calendar(), &image.dc);
        EXPECT_TRUE(cell->Rect.IsRectEmpty());  // the screen keeps its rectangles
        image.dc.m_bPrinting = TRUE;
        plugin.DrawCalendar(calendar(), &image.dc);
        EXPECT_EQ(cell->Rect, laidOut);
    }
}
