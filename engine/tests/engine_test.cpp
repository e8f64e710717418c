#include <twengine.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

TWEvent* AddEvent(CEventList& list, TWDate start, int from = TWEvent::UNTIMED, int to = TWEvent::UNTIMED,
                  TWDate end = TWDate(), const char* text = "Event") {
    auto* e = new TWEvent;
    e->StartDate = start;
    e->EndDate = end;
    e->StartMinute = static_cast<short>(from);
    e->EndMinute = static_cast<short>(to);
    e->Text = text;
    list.Add(e);
    return e;
}

CCalendarCell* AddCell(CCalendar& calendar, TWDate date, int slotStart = 0) {
    auto* cell = new CCalendarCell;
    cell->Date = date;
    cell->SlotStartMinute = static_cast<short>(slotStart);
    calendar.Cells().AddTail(cell);
    return cell;
}

struct Fixture {
    TWLayout layout;
    CEventList events;
    CCalendar calendar;
    Fixture(int type) {
        layout.SetDefaults(type);
        calendar.SetLayout(&layout);
        calendar.SetEvents(&events);
        calendar.SetViewRect(CRect(0, 0, 1050, 800));
    }
};

}  // namespace

TEST(FetchCellOccurrences, SlotsTakeTheTimedEventsOverlappingThemWithinTheVisibleHours) {
    Fixture f(LAYOUT_WEEKSCHEDULE);
    f.layout.FirstHour = 8;
    f.layout.LastHour = 17;
    TWDate day(2027, 3, 2);
    AddEvent(f.events, day, 9 * 60 + 30, 10 * 60 + 30);  // 9:30-10:30
    AddEvent(f.events, day, 7 * 60, 8 * 60 + 15);        // starts before the first hour
    AddEvent(f.events, day, 23 * 60, 1 * 60);            // runs past midnight, after the last hour
    AddEvent(f.events, day);                             // untimed: no slot takes it
    struct Case {
        int slotStart;
        int expected;
    } cases[] = {{8 * 60, 1}, {9 * 60, 1}, {10 * 60, 1}, {11 * 60, 0}, {17 * 60, 1}};
    for (const Case& c : cases) {
        CCalendarCell* cell = AddCell(f.calendar, day, c.slotStart);
        FetchCellOccurrences(cell, f.calendar, 60);
        EXPECT_EQ(cell->OccurrenceCount, c.expected) << "slot at " << c.slotStart;
    }
    CCalendarCell* untimed = AddCell(f.calendar, day);
    FetchCellOccurrences(untimed, f.calendar, -1);
    EXPECT_EQ(untimed->OccurrenceCount, 1);
}

TEST(FetchCellOccurrences, AMultiDayUntimedEventBecomesOneBanner) {
    Fixture f(LAYOUT_WEEK);
    f.layout.StartDate.SetDate(2027, 3, 1);  // a week: banners end with it
    AddEvent(f.events, TWDate(2027, 3, 1), TWEvent::UNTIMED, TWEvent::UNTIMED, TWDate(2027, 3, 3), "Trip");
    AddEvent(f.events, TWDate(2027, 3, 2), 9 * 60, 10 * 60);
    for (int d = 1; d <= 4; ++d) FetchCellOccurrences(AddCell(f.calendar, TWDate(2027, 3, d)), f.calendar, 0);
    ASSERT_EQ(f.calendar.Banners().GetCount(), 1);
    TWBanner* b = f.calendar.Banners().GetHead();
    EXPECT_EQ(b->DaySpan, 3);
    EXPECT_EQ(b->StartCell, f.calendar.Cells().GetHeadPosition());
    // The banner is no occurrence; the timed event is one, on its own day.
    int total = 0;
    POSITION pos = f.calendar.Cells().GetHeadPosition();
    while (pos) total += f.calendar.Cells().GetNext(pos)->OccurrenceCount;
    EXPECT_EQ(total, 1);
}

TEST(TextLayout, EachCallLaysOutOneMoreFormAndEntriesNeverOverlap) {
    Fixture f(LAYOUT_TEXT);
    f.calendar.SetUpperBound(100);
    f.calendar.SetLowerBound(400);
    for (int d = 1; d <= 31; ++d) {
        TWDate day(2027, 1, d);
        for (int i = 0; i < 3; ++i) AddEvent(f.events, day, 9 * 60 + i * 60, 10 * 60 + i * 60);
        AddCell(f.calendar, day);
    }
    POSITION pos = f.calendar.Cells().GetHeadPosition();
    while (pos) FetchCellOccurrences(f.calendar.Cells().GetNext(pos), f.calendar, 0);
    f.calendar.SetColCnt(2);
    f.calendar.SetTotalFormsCal(0);
    f.calendar.SetTotalFormsReq(9999);
    int forms = 0;
    while (f.calendar.GetTotalFormsCal() < f.calendar.GetTotalFormsReq() && forms < 100) {
        Text_ComputeCellRects(f.calendar, nullptr);
        ++forms;
        EXPECT_EQ(f.calendar.GetTotalFormsCal(), forms);
    }
    EXPECT_GT(forms, 1);
    EXPECT_EQ(f.calendar.GetTotalFormsReq(), forms);
    // Every day has its place inside the bounds, and no two on a form overlap.
    std::vector<CCalendarCell*> cells;
    pos = f.calendar.Cells().GetHeadPosition();
    while (pos) cells.push_back(f.calendar.Cells().GetNext(pos));
    for (size_t i = 0; i < cells.size(); ++i) {
        ASSERT_GE(cells[i]->Form, 1) << i;
        EXPECT_GE(cells[i]->Rect.top, 100);
        EXPECT_LE(cells[i]->Rect.bottom, 400);
        EXPECT_FALSE(cells[i]->Overflowed);
        for (size_t j = i + 1; j < cells.size(); ++j) {
            if (cells[i]->Form != cells[j]->Form) continue;
            CRect both;
            EXPECT_FALSE(both.IntersectRect(&cells[i]->Rect, &cells[j]->Rect)) << i << " and " << j;
        }
    }
}

TEST(TextLayout, ADayTooLongForAColumnGoesOnInTheNextColumnsAndFormsLosingNothing) {
    Fixture f(LAYOUT_TEXT);
    f.calendar.SetUpperBound(100);
    f.calendar.SetLowerBound(400);
    TWDate crowded(2027, 3, 9), next(2027, 3, 10);
    for (int i = 0; i < 100; ++i) AddEvent(f.events, crowded, 8 * 60 + i, 8 * 60 + i + 1);
    AddEvent(f.events, next, 9 * 60, 10 * 60);
    AddCell(f.calendar, TWDate(2027, 3, 8));  // no events: no entry
    AddCell(f.calendar, crowded);
    AddCell(f.calendar, next);
    POSITION pos = f.calendar.Cells().GetHeadPosition();
    while (pos) FetchCellOccurrences(f.calendar.Cells().GetNext(pos), f.calendar, 0);
    f.calendar.SetColCnt(2);
    f.calendar.SetTotalFormsCal(0);
    f.calendar.SetTotalFormsReq(9999);
    while (f.calendar.GetTotalFormsCal() < f.calendar.GetTotalFormsReq() && f.calendar.GetTotalFormsCal() < 100)
        Text_ComputeCellRects(f.calendar, nullptr);
    EXPECT_GT(f.calendar.GetTotalFormsReq(), 1);
    EXPECT_LT(f.calendar.GetTotalFormsReq(), 100);

    std::vector<const CCalendarCell::TextPart*> parts;
    int expectedLines[] = {0, 100, 1};
    int i = 0;
    pos = f.calendar.Cells().GetHeadPosition();
    while (pos) {
        const CCalendarCell* cell = f.calendar.Cells().GetNext(pos);
        // Every event line has its place, once, in order.
        int line = 0;
        for (const CCalendarCell::TextPart& part : cell->TextParts) {
            EXPECT_EQ(part.FirstLine, line);
            EXPECT_GE(part.Lines, 1);
            EXPECT_GE(part.Rect.top, 100);
            EXPECT_LE(part.Rect.bottom, 400);
            line += part.Lines;
            parts.push_back(&part);
        }
        EXPECT_EQ(line, expectedLines[i]) << i;
        EXPECT_FALSE(cell->Overflowed);
        ++i;
    }
    EXPECT_GT(parts.size(), 3u);
    for (size_t a = 0; a < parts.size(); ++a) {
        for (size_t b = a + 1; b < parts.size(); ++b) {
            if (parts[a]->Form != parts[b]->Form) continue;
            CRect both;
            EXPECT_FALSE(both.IntersectRect(&parts[a]->Rect, &parts[b]->Rect)) << a << " and " << b;
        }
    }
}

TEST(PageRects, TitleAndSubtitleFromTheTopFooterAtTheBottom) {
    Fixture f(LAYOUT_YEAR);
    f.calendar.SetViewRect(CRect(25, 25, 1075, 825));
    f.layout.TextItems[TEXTITEM_TITLE].Text = "2027";
    f.layout.TextItems[TEXTITEM_FOOTER].Text = "Footer";
    int top = ComputePageTopRects(f.calendar, nullptr, 0);
    ComputePageBottomRects(f.calendar, nullptr);
    CRect title = f.calendar.StockItemRect(TEXTITEM_TITLE);
    CRect footer = f.calendar.StockItemRect(TEXTITEM_FOOTER);
    EXPECT_EQ(title.top, 25);
    EXPECT_GT(top, title.bottom - 1);
    EXPECT_TRUE(f.calendar.StockItemRect(TEXTITEM_SUBTITLE).IsRectEmpty());  // no text, no room
    EXPECT_EQ(footer.bottom, 825);
    EXPECT_LT(f.calendar.GetLowerBound(), footer.top);
    // With small calendars the grid starts below their band too.
    EXPECT_GE(ComputePageTopRects(f.calendar, nullptr, 1), 25 + 80 + 8);
}

TEST(CellDisplay, TextTooFaintForItsGroundTakesTheFallbackColour) {
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    struct Case {
        COLORREF color, ground, expected;
    } cases[] = {
        {RGB(192, 192, 192), white, black},        // a light shade on the page
        {RGB(255, 255, 0), white, black},          // yellow
        {RGB(0, 0, 160), white, RGB(0, 0, 160)},   // the event colour
        {RGB(128, 128, 128), white, RGB(128, 128, 128)},
        {black, RGB(0, 0, 160), white},            // dark text on a dark fill
    };
    for (const Case& c : cases) {
        COLORREF fallback = c.ground == white ? black : white;
        EXPECT_EQ(ReadableTextColor(c.color, c.ground, fallback), c.expected) << std::hex << c.color;
    }
}

TEST(DayNames, LengthsAndCase) {
    struct Case {
        int day, length;
        BOOL flag;
        const char* name;
    } cases[] = {{0, 99, FALSE, "Sunday"}, {3, 3, FALSE, "Wed"}, {6, 1, TRUE, "S"}, {1, 0, FALSE, ""},
                 {2, 120, TRUE, "TUESDAY"}};
    for (const Case& c : cases) EXPECT_STREQ(FetchDayOfWeekString(c.day, c.length, c.flag), c.name) << c.day;
}

TEST(CellDisplay, OccurrencesBeyondTheAreaAreMarkedOverflowed) {
    Fixture f(LAYOUT_WEEK);
    f.calendar.SetNoDisplay(TRUE);  // measures only
    TWDate day(2027, 3, 2);
    for (int i = 0; i < 5; ++i) AddEvent(f.events, day, (9 + i) * 60, (10 + i) * 60);
    CCalendarCell* cell = AddCell(f.calendar, day);
    FetchCellOccurrences(cell, f.calendar, 0);
    int line = 13 + 13 / 5;  // the date-and-time font's line on an 800-unit view
    struct Case {
        int columns, shown;
    } cases[] = {{1, 2}, {2, 4}, {3, 5}};
    for (const Case& c : cases) {
        cell->Rect.SetRect(0, 0, 300, 2 * line + 1);
        cell->OccurrenceArea = cell->Rect;
        cell->OccurrenceColumns = c.columns;
        cell->Overflowed = FALSE;
        cell->DisplayCellOccurrences(f.calendar, nullptr);
        int shown = 0;
        cell->ForEachOccurrence(f.calendar.CellOccurrences(), [&](CCellOccurrence* o) {
            if (!o->Overflowed) {
                ++shown;
                EXPECT_TRUE(cell->Rect.PtInRect(o->Rect.TopLeft()));
            }
        });
        EXPECT_EQ(shown, c.shown) << c.columns << " columns";
        EXPECT_EQ(cell->Overflowed, c.shown < 5) << c.columns << " columns";
    }
}

TEST(Banners, OverlappingBannersStackAndTheCellsTextStartsBelowThem) {
    Fixture f(LAYOUT_WEEK);
    f.layout.StartDate.SetDate(2027, 3, 1);
    AddEvent(f.events, TWDate(2027, 3, 1), TWEvent::UNTIMED, TWEvent::UNTIMED, TWDate(2027, 3, 3), "Trip");
    AddEvent(f.events, TWDate(2027, 3, 2), TWEvent::UNTIMED, TWEvent::UNTIMED, TWDate(2027, 3, 4), "Fair");
    for (int d = 1; d <= 5; ++d) {
        CCalendarCell* cell = AddCell(f.calendar, TWDate(2027, 3, d));
        cell->Column = static_cast<short>(d - 1);
        cell->Rect.SetRect((d - 1) * 100, 0, d * 100, 200);
        cell->OccurrenceArea = cell->Rect;
        FetchCellOccurrences(cell, f.calendar, 0);
    }
    TWBanner::SortBannerOccurrences(f.calendar);
    TWBanner::CalculateHorzBanners(f.calendar, nullptr, f.calendar.Cells().GetHeadPosition(),
                                   f.calendar.Cells().GetTailPosition());
    ASSERT_EQ(f.calendar.Banners().GetCount(), 2);
    TWBanner* trip = f.calendar.Banners().GetHead();
    TWBanner* fair = f.calendar.Banners().GetTail();
    EXPECT_EQ(trip->GetFirstCol(), 0);
    EXPECT_EQ(trip->GetLastCol(), 2);
    EXPECT_EQ(fair->GetFirstCol(), 1);
    EXPECT_EQ(fair->GetLastCol(), 3);
    EXPECT_EQ(fair->Rect.top, trip->Rect.bottom);  // stacked below the banner it meets
    POSITION pos = f.calendar.Cells().GetHeadPosition();
    std::vector<int> limits;
    while (pos) limits.push_back(TWBanner::GetBannerUpperLimit(f.calendar, f.calendar.Cells().GetNext(pos)));
    EXPECT_EQ(limits[0], trip->Rect.bottom);
    EXPECT_EQ(limits[1], fair->Rect.bottom);
    EXPECT_EQ(limits[3], fair->Rect.bottom);
    EXPECT_EQ(limits[4], 0);  // no banner over the fifth day
}
