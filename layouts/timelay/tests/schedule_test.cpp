// The week schedule's cell table, maps, geometry rules and time-bar
// allocation.
#include "fixture.h"

using namespace timelay;
using timelay::testing::ImageDC;

namespace {

class CellTable : public timelay::testing::Schedule {};

}  // namespace

TEST_F(CellTable, TwoFormsOfTenHoursInTenMinuteSlotsWithAnUntimedRow) {
    layout_->FirstHour = 8;
    layout_->LastHour = 17;
    layout_->TimeIncrement = 4;
    layout_->UntimedRowMode = 1;
    layout_->TwoForms = 1;
    layout_->WeekStartDay = 0;
    Build();

    const ScheduleMaps& m = State().maps;
    EXPECT_EQ(m.timedRows, 10);
    EXPECT_EQ(m.untimedRow, 10);
    EXPECT_EQ(m.rowToHour[10], UNTIMED_HOUR);
    EXPECT_EQ(m.hourToRow[7], HIDDEN);
    EXPECT_EQ(m.hourToRow[8], 0);
    EXPECT_EQ(m.hourToRow[17], 9);
    EXPECT_EQ(m.hourToRow[18], HIDDEN);
    EXPECT_EQ(m.toDoColumn, 7);
    EXPECT_EQ(m.columnToDay[7], TODO_DAY);

    int slots = 0, untimed = 0, toDo = 0;
    std::vector<CCalendarCell*> cells = CellList();
    for (CCalendarCell* c : cells) {
        if (c->IsOverflowCell) {
            ++untimed;
            EXPECT_EQ(c->Row, 10);
            EXPECT_EQ(c->SlotStartMinute, TWEvent::UNTIMED);
        } else if (c->Date.IsNull()) {
            ++toDo;
            EXPECT_EQ(c->Form, CCalendar::SecondCalendarForm());
            EXPECT_EQ(c->Column, 7);
        } else {
            // Cells run day by day, hour by hour, slot by slot.
            int day = slots / 60, hour = 8 + (slots % 60) / 6, slot = slots % 6;
            EXPECT_EQ(c->Date.JulianDate(), TWDate(2027, 1, 3).JulianDate() + day);
            EXPECT_EQ(c->Column, day);
            EXPECT_EQ(c->Row, hour - 8);
            EXPECT_EQ(c->SlotStartMinute, hour * 60 + slot * 10) << slots;
            ++slots;
        }
    }
    EXPECT_EQ(slots, 420);
    EXPECT_EQ(untimed, 7);
    EXPECT_EQ(toDo, 1);
    EXPECT_EQ(calendar().Cells().GetAt(calendar().FirstOverflowCell), cells[420]);
    EXPECT_EQ(calendar().Cells().GetAt(calendar().LastOverflowCell), cells[426]);
    EXPECT_EQ(calendar().Cells().GetAt(calendar().ToDoCell), cells[427]);
}

TEST_F(CellTable, WeekdayModeGivesTheWeekdaysFiveColumnsFromTheWeekStart) {
    layout_->DayWidthMode = 1;
    struct Case {
        int weekStart;
        int columnOfDay[7];  // Sunday .. Saturday
    } cases[] = {
        {1, {HIDDEN, 0, 1, 2, 3, 4, HIDDEN}},
        {0, {HIDDEN, 0, 1, 2, 3, 4, HIDDEN}},  // a week from Sunday: Monday first
        {3, {HIDDEN, 3, 4, 0, 1, 2, HIDDEN}},
        {6, {HIDDEN, 0, 1, 2, 3, 4, HIDDEN}},
    };
    for (const Case& c : cases) {
        layout_->WeekStartDay = c.weekStart;
        Build();
        for (int d = 0; d < 7; ++d) EXPECT_EQ(State().maps.dayToColumn[d], c.columnOfDay[d]) << c.weekStart << " " << d;
        EXPECT_EQ(calendar().GetColCnt(), 5);
        for (CCalendarCell* cell : CellList()) {
            int day = cell->Date.Weekday();
            EXPECT_NE(day, 0);
            EXPECT_NE(day, 6);
            EXPECT_EQ(cell->Column, c.columnOfDay[day]);
        }
        EXPECT_EQ(CellList().size(), 5u * 10u);
    }
}

TEST_F(CellTable, NoVisibleHoursMeansNoTimedRowsAndNoSlotCells) {
    struct Case {
        short first, last;
    } cases[] = {{18, 8}, {30, 40}, {-5, -1}};
    for (const Case& c : cases) {
        layout_->FirstHour = c.first;
        layout_->LastHour = c.last;
        layout_->UntimedRowMode = 2;
        AddEvent(TWDate(2027, 1, 4), 9 * 60, 10 * 60);
        Build();
        EXPECT_EQ(State().maps.timedRows, 0);
        EXPECT_EQ(State().maps.untimedRow, 0);
        EXPECT_EQ(CellList().size(), 7u);  // the untimed cells alone
        ImageDC image(1100, 850);
        Draw(calendar(), &image.dc);  // no division by zero
        CCalendarCell* untimed = CellList().front();
        EXPECT_EQ(untimed->Rect.bottom, calendar().GetLowerBound());
        EXPECT_GT(untimed->Rect.Height(), 0);
    }
}

TEST_F(CellTable, ARebuildOfTheOccurrencesNeverDuplicatesBannersOrOccurrences) {
    layout_->UntimedRowMode = 1;
    TWEvent* trip = AddEvent(TWDate(2027, 1, 4), TWEvent::UNTIMED, TWEvent::UNTIMED, "Trip");
    trip->EndDate.SetDate(2027, 1, 6);
    AddEvent(TWDate(2027, 1, 5), 9 * 60, 10 * 60);
    Build();
    ASSERT_EQ(calendar().Banners().GetCount(), 1);
    INT_PTR occurrences = calendar().CellOccurrences().GetCount();
    BuildOccurrences(calendar());
    EXPECT_EQ(calendar().Banners().GetCount(), 1);
    EXPECT_EQ(calendar().CellOccurrences().GetCount(), occurrences);
}

TEST(ScheduleGeometry, ColumnWidthsByDayWidthMode) {
    const std::vector<int> week = {0, 1, 2, 3, 4, 5, 6};
    const std::vector<int> weekTodo = {0, 1, 2, 3, 4, 5, 6, TODO_DAY};
    const std::vector<int> fromMonday = {1, 2, 3, 4, 5, 6, 0, TODO_DAY};
    const std::vector<int> fromThursday = {4, 5, 6, 0, 1, 2, 3, TODO_DAY};
    const std::vector<int> weekdays = {1, 2, 3, 4, 5};
    struct Case {
        int mode;
        bool twoForms;
        int weekStart;
        const std::vector<int>* days;
        int c;
        std::vector<int> widths;
        int firstForm;
    } cases[] = {
        {0, false, 0, &week, 740, {105, 105, 105, 105, 105, 105, 110}, 7},
        {1, false, 1, &weekdays, 740, {148, 148, 148, 148, 148}, 5},
        {2, false, 0, &week, 744, {62, 124, 124, 124, 124, 124, 62}, 7},
        {3, false, 0, &week, 800, {150, 100, 100, 100, 100, 100, 150}, 7},
        // Two forms: four columns, then three and the to-do column.
        {0, true, 0, &weekTodo, 800, {200, 200, 200, 200, 200, 200, 200, 200}, 4},
        {2, true, 0, &weekTodo, 700, {100, 200, 200, 200, 200, 200, 100, 200}, 4},
        {2, true, 1, &fromMonday, 800, {200, 200, 200, 200, 200, 100, 100, 400}, 4},
        {3, true, 1, &fromMonday, 800, {160, 160, 160, 160, 160, 320, 320, 160}, 5},
        {3, true, 4, &fromThursday, 800, {150, 150, 250, 250, 150, 150, 150, 350}, 4},
    };
    for (const Case& c : cases) {
        ColumnLayout got = ColumnWidths(c.mode, c.twoForms, c.weekStart, *c.days, c.c);
        EXPECT_EQ(got.widths, c.widths) << "mode " << c.mode << " two forms " << c.twoForms << " start " << c.weekStart;
        EXPECT_EQ(got.firstFormColumns, c.firstForm) << "mode " << c.mode;
    }
    EXPECT_TRUE(ColumnWidths(0, false, 0, {}, 740).widths.empty());
}

TEST(ScheduleGeometry, UntimedRowsSlotsAndIncrementLabels) {
    struct RowCase {
        int mode, grid, untimed;
    } rows[] = {{0, 600, 0}, {1, 600, 50}, {2, 600, 150}, {3, 600, 200}, {4, 600, 330}, {4, 610, 335}};
    for (const RowCase& r : rows) EXPECT_EQ(UntimedRowHeight(r.mode, r.grid), r.untimed) << r.mode;
    EXPECT_EQ((600 - UntimedRowHeight(4, 600)) / 10, 27);

    // Slots of a row 58 high in 4 and 6: rounded heights, the last to the bottom.
    struct SlotCase {
        int slots;
        std::vector<int> bottoms;
    } slots[] = {{4, {15, 30, 45, 58}}, {6, {10, 20, 30, 40, 50, 58}}, {1, {58}}, {3, {19, 38, 58}}};
    for (const SlotCase& s : slots) {
        for (int i = 0; i < s.slots; ++i) {
            int top, bottom;
            SlotBounds(100, 58, s.slots, i, top, bottom);
            EXPECT_EQ(bottom - 100, s.bottoms[static_cast<size_t>(i)]) << s.slots << " slot " << i;
            EXPECT_EQ(top - 100, i == 0 ? 0 : s.bottoms[static_cast<size_t>(i - 1)]);
        }
    }

    struct LabelCase {
        int increment;
        std::vector<const char*> labels;
    } labels[] = {
        {0, {":00", ":15", ":30", ":45"}},
        {1, {":00", ":15", ":30", ":45"}},
        {2, {":00", ":20", ":40"}},
        {3, {":00", ":15", ":30", ":45"}},
        {4, {":00", ":10", ":20", ":30", ":40", ":50"}},
        {9, {":00", ":15", ":30", ":45"}},  // unknown: as 0
    };
    for (const LabelCase& l : labels) {
        const Increment& inc = IncrementOf(l.increment);
        ASSERT_EQ(LabelCount(inc), static_cast<int>(l.labels.size())) << l.increment;
        for (size_t i = 0; i < l.labels.size(); ++i)
            EXPECT_STREQ(IncrementLabel(inc, static_cast<int>(i)), l.labels[i]) << l.increment;
    }
    EXPECT_EQ(IncrementOf(1).slotsPerHour, 2);
    EXPECT_EQ(TimeBarStripWidth(1050), 10);  // MulDiv rounds 9.6
}

namespace {

class Rectangles : public timelay::testing::Schedule {};

}  // namespace

TEST_F(Rectangles, OneFormOfSevenColumnsOverTheViewWithSlotsAndStrips) {
    layout_->TimeIncrement = 1;
    Build();
    ImageDC image(1100, 850);
    Draw(calendar(), &image.dc);
    const FontMeasures& f = State().fonts;
    const CRect view = calendar().ViewRect();
    int x = view.left + f.rowHeaderWidth;
    int strip = TimeBarStripWidth(layout_->PaperStock.Extent);
    CellIndex cells = Index();
    for (int col = 0; col < 7; ++col) {
        EXPECT_EQ(calendar().GetColForm(col), 1);
        EXPECT_EQ(State().grid[col].headerRect.left, x);
        for (int r = 0; r < 10; ++r) {
            const ScheduleRow& row = State().grid[col].rows[r];
            CCalendarCell* first = cells.slots[col][r][0];
            CCalendarCell* second = cells.slots[col][r][1];
            ASSERT_TRUE(first && second);
            EXPECT_EQ(first->Rect.left, x + strip);
            EXPECT_EQ(first->Rect.top, row.rect.top);
            EXPECT_EQ(second->Rect.top, first->Rect.bottom);
            EXPECT_EQ(second->Rect.bottom, row.rect.bottom);
            EXPECT_EQ(row.slots[0].barRect, CRect(x, first->Rect.top, x + strip, first->Rect.bottom));
        }
        x += calendar().GetCellX(col);
    }
    EXPECT_EQ(x, view.right);  // the last column takes the rest
    EXPECT_EQ(State().grid[6].rows[9].rect.bottom,
              calendar().GetUpperBound() + 10 * ((calendar().GetLowerBound() - calendar().GetUpperBound()) / 10));
    // Four labels a row, each in its band of the label column.
    const ScheduleRow& row0 = State().grid[0].rows[0];
    int band = row0.rect.Height() / 4;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(row0.slots[i].labelRect.left, view.left + f.hourHeaderWidth);
        EXPECT_EQ(row0.slots[i].labelRect.Height(), f.incrementHeight);
        EXPECT_EQ(row0.slots[i].labelRect.top, row0.rect.top + i * band + (band - f.incrementHeight) / 2);
    }
}

TEST_F(Rectangles, IncrementLabelsThatWouldOverlapOrRunOutOfTheirRowAreLeftOut) {
    struct Case {
        int increment, firstHour, lastHour, viewHeight;
        int expectedStep;  // every n-th label shown; 0: none
    } cases[] = {
        {1, 8, 17, 800, 1},   // four labels in a tall row: all
        {4, 8, 17, 800, 1},   // six, just fitting
        {1, 0, 23, 800, 2},   // a whole day: ":00" and ":30"
        {4, 0, 23, 800, 2},   // ":00", ":20" and ":40" of six
    };
    for (const Case& c : cases) {
        layout_->TimeIncrement = static_cast<short>(c.increment);
        layout_->FirstHour = static_cast<short>(c.firstHour);
        layout_->LastHour = static_cast<short>(c.lastHour);
        calendar().SetViewRect(CRect(25, 25, 1075, 25 + c.viewHeight));
        Build();
        ImageDC image(1100, 850);
        Draw(calendar(), &image.dc);
        const Increment& inc = IncrementOf(c.increment);
        int labels = LabelCount(inc);
        for (int r = 0; r < State().maps.timedRows; ++r) {
            const ScheduleRow& row = State().grid[0].rows[r];
            const CRect* previous = nullptr;
            for (int i = 0; i < labels; ++i) {
                const CRect& label = row.slots[i].labelRect;
                bool shown = c.expectedStep != 0 && i % c.expectedStep == 0;
                ASSERT_EQ(!label.IsRectEmpty(), shown) << c.increment << " " << c.lastHour << " row " << r << " label " << i;
                if (!shown) continue;
                EXPECT_GE(label.top, row.rect.top);
                EXPECT_LE(label.bottom, row.rect.bottom);
                if (previous) {
                    EXPECT_LE(previous->bottom, label.top);
                }
                previous = &label;
            }
        }
    }
    EXPECT_EQ(LabelStep(6, 9, 10), 2);
    EXPECT_EQ(LabelStep(6, 4, 10), 3);
    EXPECT_EQ(LabelStep(3, 4, 10), 3);
    EXPECT_EQ(LabelStep(4, 2, 10), 0);
}

TEST_F(Rectangles, TheSmallCalendarCountIsTheCurrentLayouts) {
    struct Case {
        LONG show, twoForms;
        int count;
    } cases[] = {{1, 1, 3}, {0, 0, 0}, {1, 0, 1}, {0, 1, 0}};
    ImageDC image(1100, 850);
    for (const Case& c : cases) {
        layout_->ShowSmallCalendars = c.show;
        layout_->TwoForms = c.twoForms;
        Build();
        Draw(calendar(), &image.dc);
        int top = State().grid[0].headerRect.top - 1;
        EXPECT_EQ(top, ComputePageTopRects(calendar(), &image.dc, c.count)) << c.show << c.twoForms;
        EXPECT_EQ(calendar().GetTotalFormsReq(), c.twoForms ? 2 : 1);
    }
}

TEST_F(Rectangles, TwoFormsSplitTheColumnsAndEndWithTheToDoColumn) {
    layout_->TwoForms = 1;
    Build();
    ImageDC image(1100, 850);
    Draw(calendar(), &image.dc);
    const CRect view = calendar().ViewRect();
    for (int col = 0; col < 8; ++col) EXPECT_EQ(calendar().GetColForm(col), col < 4 ? 1 : 2) << col;
    int left = view.left + State().fonts.rowHeaderWidth;
    EXPECT_EQ(State().grid[0].headerRect.left, left);
    EXPECT_EQ(State().grid[4].headerRect.left, left);  // the second form starts again
    EXPECT_EQ(State().grid[3].headerRect.right, view.right);
    CellIndex cells = Index();
    ASSERT_TRUE(cells.toDo);
    EXPECT_EQ(cells.toDo->Rect.right, view.right);
    EXPECT_EQ(cells.toDo->Rect.bottom, calendar().GetLowerBound());
    for (CCalendarCell* c : CellList()) {
        if (!c->Date.IsNull()) {
            EXPECT_EQ(c->Form, c->Column < 4 ? 1 : 2);
        }
    }
}

TEST_F(Rectangles, HourHeadersOnBothClocks) {
    ImageDC image(1100, 850);
    Build();
    Draw(calendar(), &image.dc);
    EXPECT_STREQ(calendar().HourHead(1).Text, "9");
    EXPECT_STREQ(calendar().AMPMHead(1).Text, "AM");
    EXPECT_STREQ(calendar().AMPMHead(4).Text, "PM");
    EXPECT_EQ(calendar().AMPMHead(1).Rect.top, calendar().HourHead(1).Rect.bottom);
    TWTime::Set24HourFormat(TRUE);
    calendar().SetRedoRects(TRUE);
    Draw(calendar(), &image.dc);
    TWTime::Set24HourFormat(FALSE);
    EXPECT_STREQ(calendar().HourHead(1).Text, "09");
    EXPECT_TRUE(calendar().AMPMHead(1).Rect.IsRectEmpty());
    EXPECT_EQ(State().fonts.ampmHeight, 0);
    // The hour label is centred on its row.
    const CRect& row = State().grid[0].rows[1].rect;
    const CRect& label = calendar().HourHead(1).Rect;
    EXPECT_LE(std::abs((label.top - row.top) - (row.bottom - label.bottom)), 1);
}

TEST_F(Rectangles, ADayNameTooLongIsCutToThreeLettersThenFewer) {
    ImageDC image(1100, 850);
    Build();
    Draw(calendar(), &image.dc);
    EXPECT_EQ(calendar().GetColHeadLen(), 99);  // whole names fit a wide page
    // A narrow view leaves no room for "Wednesday".
    calendar().SetViewRect(CRect(25, 25, 525, 825));
    Draw(calendar(), &image.dc);
    EXPECT_EQ(calendar().GetColHeadLen(), 3);
    calendar().SetViewRect(CRect(25, 25, 165, 825));
    Draw(calendar(), &image.dc);
    EXPECT_LT(calendar().GetColHeadLen(), 3);
}

namespace {

class Allocation : public timelay::testing::Schedule {
protected:
    const ScheduleSlot& Slot(int col, int row, int slot) { return State().grid[col].rows[row].slots[slot]; }
    void Lay() {
        Build();
        ImageDC image(1100, 850);
        Draw(calendar(), &image.dc);
    }
};

}  // namespace

TEST_F(Allocation, ThreeOverlappingEventsKeepTheFirstTwoColours) {
    layout_->TimeIncrement = 4;  // 10-minute slots
    AddThreeOverlapping();
    Lay();
    const ScheduleSlot& s = Slot(1, 1, 0);
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.colors[0], RGB(255, 0, 0));
    EXPECT_EQ(s.colors[1], RGB(0, 160, 0));
    EXPECT_EQ(s.overlapStart, 2);
    EXPECT_EQ(s.overlapEnd, 7);
    EXPECT_EQ(Slot(1, 1, 1).count, 0);
}

TEST_F(Allocation, ALongEventRunsOnIntoTheNextHourAndMeetsTheEventsThere) {
    layout_->TimeIncrement = 1;  // 30-minute slots
    TWDate monday(2027, 1, 4);
    AddShaded(monday, 9 * 60 + 10, 10 * 60 + 20, RGB(255, 0, 0));  // 9:10 .. 10:20
    AddShaded(monday, 10 * 60, 10 * 60 + 15, RGB(0, 0, 255));       // 10:00 .. 10:15
    AddShaded(monday, 12 * 60, 12 * 60 + 30, RGB(0, 160, 0));       // apart
    Lay();
    // 9:00 slot: alone, from offset 10 to its end.
    EXPECT_EQ(Slot(1, 1, 0).count, 1);
    EXPECT_EQ(Slot(1, 1, 0).overlapEnd, 30);
    EXPECT_EQ(Slot(1, 1, 1).count, 1);  // 9:30, passed through
    // 10:00: the long event's last slot (to offset 20) and the short one.
    const ScheduleSlot& ten = Slot(1, 2, 0);
    EXPECT_EQ(ten.count, 2);
    EXPECT_EQ(ten.colors[0], RGB(255, 0, 0));
    EXPECT_EQ(ten.colors[1], RGB(0, 0, 255));
    EXPECT_EQ(ten.overlapStart, 0);
    EXPECT_EQ(ten.overlapEnd, 15);
    EXPECT_EQ(Slot(1, 4, 0).count, 1);
    EXPECT_EQ(Slot(1, 4, 1).count, 0);
}

TEST_F(Allocation, HiddenAndDeletedEventsTakeNoSlot) {
    TWDate monday(2027, 1, 4);
    AddEvent(monday, 9 * 60, 10 * 60)->Hidden = TRUE;
    Lay();
    EXPECT_EQ(Slot(1, 1, 0).count, 0);
}
