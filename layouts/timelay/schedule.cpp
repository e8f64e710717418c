// The week schedule's cell table, its occurrences, the font measures and the
// rectangle pass with the time-bar allocation that ends it.
#include "schedule.h"

#include <layouts/frame.h>

#include <algorithm>
#include <cstring>

namespace timelay {

namespace {

const Increment kIncrements[5] = {{1, 60, 15}, {2, 30, 15}, {3, 20, 20}, {4, 15, 15}, {6, 10, 10}};

bool IsWeekend(int day) { return day == 0 || day == 6; }

// The number of small calendars the layout shows at its page top.
int SmallCalendarCount(const TWLayout& layout) {
    if (!layout.ShowSmallCalendars) return 0;
    return layout.TwoForms ? 3 : 1;
}

void LayOutSmallCalendars(CCalendar& calendar, const TWLayout& layout) {
    for (int i = 0; i < CCalendar::SMALL_CALENDARS; ++i) calendar.SmallCalendarRect(i).SetRectEmpty();
    if (!layout.ShowSmallCalendars) return;
    calendar.FreeSmallCalendarBitmapBits();
    const CRect view = calendar.ViewRect();
    int h = view.Height() / 10;
    int w = (h / 2) * 3;
    int top = view.top + h / 10;
    calendar.SmallCalendarRect(0).SetRect(view.left, top, view.left + w, top + h);
    calendar.SetSmCalForm(0, CCalendar::FirstCalendarForm());
    if (!layout.TwoForms) return;
    int gap = (view.Width() - 3 * w) / 4;
    for (int i = 0; i < 3; ++i) {
        int left = view.left + gap + i * (w + gap);
        calendar.SmallCalendarRect(1 + i).SetRect(left, top, left + w, top + h);
        calendar.SetSmCalForm(1 + i, CCalendar::SecondCalendarForm());
    }
}

int TextHeight(CCalendar& calendar, CDC* dc, const CTextStyle& style) {
    return GetLogFontExtents(calendar, dc, style.Font, "").cy;
}

int FontDescent(CCalendar& calendar, CDC* dc, const CTextStyle& style) {
    CFont* old = SelectStockFont(calendar, dc, style);
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    dc->SelectObject(old);
    return tm.tmDescent;
}

int TextWidth(CCalendar& calendar, CDC* dc, const CTextStyle& style, const CString& text) {
    return GetLogFontExtents(calendar, dc, style.Font, text).cx;
}

}  // namespace

Schedule& State() {
    static Schedule schedule;
    return schedule;
}

const Increment& IncrementOf(int timeIncrement) {
    if (timeIncrement < 0 || timeIncrement > 4) timeIncrement = 0;
    return kIncrements[timeIncrement];
}

int LabelCount(const Increment& inc) { return inc.slotsPerHour <= 2 ? 4 : inc.slotsPerHour; }

int LabelStep(int labels, int band, int labelHeight) {
    for (int every = 1; every <= labels; ++every)
        if (labels % every == 0 && band * every >= labelHeight) return every;
    return 0;
}

CString IncrementLabel(const Increment& inc, int label) {
    if (label == 0) return ":00";
    CString text;
    text.Format(":%u", static_cast<unsigned>(label * inc.labelMinutes));
    return text;
}

int TimeBarStripWidth(LONG extent) { return MulDiv(static_cast<int>(extent / 13), 12, 100); }

int UntimedRowHeight(int mode, int gridHeight) {
    switch (mode) {
    case 1: return gridHeight / 12;
    case 2: return gridHeight / 4;
    case 3: return gridHeight / 3;
    case 4: return gridHeight / 2 + gridHeight / 20;
    default: return 0;
    }
}

void SlotBounds(int rowTop, int rowHeight, int slotsPerHour, int slot, int& top, int& bottom) {
    int n = std::max(1, slotsPerHour);
    int h = (rowHeight + n / 2) / n;
    top = std::min(rowTop + slot * h, rowTop + rowHeight);
    bottom = slot == n - 1 ? rowTop + rowHeight : std::min(top + h, rowTop + rowHeight);
}

bool VisibleMinutes(const TWEvent& e, int firstHour, int lastHour, int& start, int& end) {
    if (e.StartMinute == TWEvent::UNTIMED && e.EndMinute == TWEvent::UNTIMED) return false;
    start = e.StartMinute;
    // An event without an end time has no length to show.
    end = e.EndMinute == TWEvent::UNTIMED ? start : e.EndMinute;
    if (start == TWEvent::UNTIMED) start = end;
    if (end < start) end += 24 * 60;
    start = std::max(start, firstHour * 60);
    end = std::min(end, (lastHour + 1) * 60);
    return end > start;
}

ColumnLayout ColumnWidths(int mode, bool twoForms, int s, const std::vector<int>& columnToDay, int c) {
    ColumnLayout out;
    int n = static_cast<int>(columnToDay.size());
    out.widths.assign(static_cast<size_t>(n), 0);
    if (n == 0) return out;
    int dayColumns = static_cast<int>(std::count_if(columnToDay.begin(), columnToDay.end(), [](int d) { return d != TODO_DAY; }));
    int weekday = 0, weekend = 0, toDo = 0;
    if (!twoForms) {
        switch (mode) {
        case 2: weekday = c / 6; weekend = c / 12; break;
        case 3: weekday = c / 8; weekend = (c / 16) * 3; break;
        case 1: weekday = dayColumns ? c / dayColumns : 0; weekend = 0; break;
        default: weekday = weekend = dayColumns ? c / dayColumns : 0; break;
        }
        out.firstFormColumns = mode == 1 ? 5 : 7;
    } else {
        bool a = s == 0 || s == 3;
        switch (mode) {
        case 2:
            if (a) {
                weekday = (c / 7) * 2;
                weekend = c / 7;
                toDo = weekday;
            } else {
                weekday = c / 4;
                weekend = c / 8;
                toDo = 2 * (c / 4);
            }
            out.firstFormColumns = (s >= 4 && s <= 6) ? 5 : 4;
            break;
        case 3:
            if (s == 2) {
                weekday = c / 4;
                weekend = 5 * (c / 16);
                toDo = c / 4 / 2;
            } else if (s == 4) {
                weekday = 3 * (c / 16);
                weekend = 5 * (c / 16);
                toDo = 7 * (c / 16);
            } else {
                weekday = c / 5;
                weekend = 2 * (c / 5);
                toDo = c / 5;
            }
            out.firstFormColumns = s == 1 ? 5 : (s == 5 || s == 6) ? 3 : 4;
            break;
        default:
            weekday = weekend = toDo = 2 * c / (dayColumns + 1);
            out.firstFormColumns = mode == 1 ? 3 : 4;
            break;
        }
    }
    out.firstFormColumns = std::min(out.firstFormColumns, n);
    for (int i = 0; i < n; ++i) {
        int d = columnToDay[static_cast<size_t>(i)];
        out.widths[static_cast<size_t>(i)] = d == TODO_DAY ? toDo : IsWeekend(d) ? weekend : weekday;
    }
    // The last column of each form takes the rest of the width.
    auto rest = [&](int from, int last) {
        int used = 0;
        for (int i = from; i < last; ++i) used += out.widths[static_cast<size_t>(i)];
        out.widths[static_cast<size_t>(last)] = std::max(0, c - used);
    };
    rest(0, out.firstFormColumns - 1);
    if (n > out.firstFormColumns) rest(out.firstFormColumns, n - 1);
    return out;
}

void BuildCells(CCalendar& calendar) {
    TWLayout* layout = calendar.GetLayout();
    if (!layout) return;
    ScheduleMaps& m = State().maps;
    const Increment& inc = IncrementOf(layout->TimeIncrement);

    calendar.SetRowCnt(0);
    m.columns = layout->DayWidthMode == 1 ? 5 : 7;
    calendar.SetColCnt(m.columns);

    int row = 0;
    for (int h = 0; h < 24; ++h) {
        bool visible = h >= layout->FirstHour && h <= layout->LastHour;
        m.hourToRow[h] = visible ? row : HIDDEN;
        if (visible) m.rowToHour[row++] = h;
    }
    m.timedRows = row;
    for (int r = row; r < ROWS; ++r) m.rowToHour[r] = HIDDEN;
    m.untimedRow = HIDDEN;
    if (layout->UntimedRowMode != 0) {
        m.untimedRow = row;
        m.rowToHour[row] = UNTIMED_HOUR;
    }

    // Weekday mode numbers the weekdays from the first one at or after the
    // week start, so that a week from Sunday gives Monday column 0.
    int s = ((calendar.GetWeekStartDay() % 7) + 7) % 7;
    for (int c = 0; c < COLUMNS; ++c) {
        m.columnToDay[c] = HIDDEN;
        m.columnDate[c] = 0;
    }
    int next = 0;
    for (int i = 0; i < DAYS; ++i) {
        int d = (s + i) % DAYS;
        if (layout->DayWidthMode == 1 && IsWeekend(d)) {
            m.dayToColumn[d] = HIDDEN;
            continue;
        }
        m.dayToColumn[d] = next;
        m.columnToDay[next++] = d;
    }
    m.toDoColumn = HIDDEN;
    if (layout->TwoForms) {
        m.toDoColumn = m.columns;
        m.columnToDay[m.columns] = TODO_DAY;
    }

    calendar.Cells().DeleteAll();
    // The days with a column, from the layout's start.
    std::vector<TWDate> days;
    TWDate day(GetLayoutJulianStartDate(calendar));
    int previous = -1;
    for (int n = 0; static_cast<int>(days.size()) < m.columns && n < 2 * DAYS; ++n, day.IncDay()) {
        int col = m.dayToColumn[day.Weekday()];
        if (col == HIDDEN) continue;
        if (col < previous) calendar.IncRowCnt();
        previous = col;
        days.push_back(day);
        m.columnDate[col] = day.JulianDate();
        for (int h = 0; h < 24; ++h) {
            if (m.hourToRow[h] == HIDDEN) continue;
            for (int slot = 0; slot < inc.slotsPerHour; ++slot) {
                auto* cell = new CCalendarCell;
                cell->Form = static_cast<short>(CCalendar::FirstCalendarForm());
                cell->Row = static_cast<short>(m.hourToRow[h]);
                cell->Column = static_cast<short>(col);
                cell->Date = day;
                cell->SlotStartMinute = static_cast<short>(h * 60 + slot * inc.minutesPerSlot);
                calendar.Cells().AddTail(cell);
            }
        }
    }

    calendar.FirstOverflowCell = calendar.LastOverflowCell = calendar.ToDoCell = NULL;
    if (m.untimedRow != HIDDEN) {
        calendar.IncRowCnt();
        for (const TWDate& d : days) {
            auto* cell = new CCalendarCell;
            cell->Form = static_cast<short>(CCalendar::FirstCalendarForm());
            cell->IsOverflowCell = TRUE;
            cell->Row = static_cast<short>(m.untimedRow);
            cell->Column = static_cast<short>(m.dayToColumn[d.Weekday()]);
            cell->Date = d;
            cell->SlotStartMinute = TWEvent::UNTIMED;
            POSITION pos = calendar.Cells().AddTail(cell);
            if (!calendar.FirstOverflowCell) calendar.FirstOverflowCell = pos;
            calendar.LastOverflowCell = pos;
        }
    }
    if (layout->TwoForms) {
        auto* cell = new CCalendarCell;
        cell->Form = static_cast<short>(CCalendar::SecondCalendarForm());
        cell->Row = 0;
        cell->Column = static_cast<short>(m.toDoColumn);
        cell->SlotStartMinute = TWEvent::UNTIMED;
        calendar.ToDoCell = calendar.Cells().AddTail(cell);
    }
    calendar.SetRedoRects(TRUE);
}

void BuildOccurrences(CCalendar& calendar) {
    TWLayout* layout = calendar.GetLayout();
    if (!layout) return;
    const Increment& inc = IncrementOf(layout->TimeIncrement);
    // A rebuild starts from empty lists, so nothing is shown twice.
    calendar.RemoveAllOccurrences();
    calendar.RemoveAllBanners();
    POSITION pos = calendar.Cells().GetHeadPosition();
    while (pos) {
        POSITION here = pos;
        CCalendarCell* cell = calendar.Cells().GetNext(pos);
        if (here == calendar.ToDoCell || cell->Date.IsNull()) continue;
        if (cell->IsOverflowCell) FetchCellOccurrences(cell, calendar, -1);
        else if (cell->SlotStartMinute >= 0) FetchCellOccurrences(cell, calendar, inc.minutesPerSlot);
    }
    TWBanner::SortBannerOccurrences(calendar);
    calendar.SetRedoRects(TRUE);
}

void IndexCells(CCalendar& calendar, CellIndex& index) {
    index = CellIndex();
    TWLayout* layout = calendar.GetLayout();
    if (!layout) return;
    const Increment& inc = IncrementOf(layout->TimeIncrement);
    const ScheduleMaps& m = State().maps;
    POSITION pos = calendar.Cells().GetHeadPosition();
    while (pos) {
        POSITION here = pos;
        CCalendarCell* cell = calendar.Cells().GetNext(pos);
        if (cell->Column < 0 || cell->Column >= COLUMNS || cell->Row < 0 || cell->Row >= ROWS) continue;
        if (here == calendar.ToDoCell) {
            index.toDo = cell;
        } else if (cell->IsOverflowCell) {
            index.untimed[cell->Column] = cell;
            index.untimedPos[cell->Column] = here;
        } else if (cell->SlotStartMinute >= 0) {
            int hour = cell->SlotStartMinute / 60;
            int slot = (cell->SlotStartMinute % 60) / inc.minutesPerSlot;
            if (hour < 24 && m.hourToRow[hour] == cell->Row && slot < inc.slotsPerHour)
                index.slots[cell->Column][cell->Row][slot] = cell;
        }
    }
}

void TakeFontMeasures(CCalendar& calendar, CDC* dc) {
    FontMeasures& f = State().fonts;
    f.hour24 = TWTime::Is24HourFormat();
    CSize number = GetLogFontExtents(calendar, dc, calendar.DayHeadTextStyle().Font, "30");
    f.dateNumberWidth = MulDiv(number.cx, 120, 100);
    f.dateNumberHeight = number.cy;
    // The date number's descent: the day name's baseline is set against it.
    f.descent = FontDescent(calendar, dc, calendar.DayHeadTextStyle());
    f.columnHeaderHeight = TextHeight(calendar, dc, calendar.ColumnHeaderTextStyle());
    f.columnHeaderDescent = FontDescent(calendar, dc, calendar.ColumnHeaderTextStyle());
    f.ampmHeight = f.hour24 ? 0 : TextHeight(calendar, dc, calendar.AMPMTextStyle());
    f.rowHeaderHeight = TextHeight(calendar, dc, calendar.RowHeaderTextStyle());
    CSize increment = GetLogFontExtents(calendar, dc, calendar.IncrementTextStyle().Font, "XX:");
    f.incrementWidth = increment.cx;
    f.incrementHeight = increment.cy;
    TWTimeFormat format;
    TWTimeFormat::GetHourFormat(format);
    int pm = f.hour24 ? 0 : TextWidth(calendar, dc, calendar.ColumnHeaderTextStyle(), format.PM);
    int twelve = TextWidth(calendar, dc, calendar.RowHeaderTextStyle(), "12");
    int cap = calendar.ViewRect().Width() / 7 - f.incrementWidth;
    f.hourHeaderWidth = MulDiv(std::min(std::max(pm, twelve), cap), 120, 100);
    f.rowHeaderWidth = std::min(cap, f.incrementWidth + f.hourHeaderWidth);
}

namespace {

void LayOutColumnHeaders(CCalendar& calendar, CDC* dc, const std::vector<int>& left) {
    Schedule& st = State();
    const ScheduleMaps& m = st.maps;
    const FontMeasures& f = st.fonts;
    const CRect view = calendar.ViewRect();
    int height = MulDiv(std::max(f.dateNumberHeight, f.columnHeaderHeight), 120, 100);
    int top = calendar.GetUpperBound() + 1;
    int bottom = top + height;
    int length = DAY_NAME_FULL;
    const CTextStyle& style = calendar.ColumnHeaderTextStyle();
    for (int col = 0; col < static_cast<int>(left.size()); ++col) {
        CRect& header = st.grid[col].headerRect;
        int right = col == m.toDoColumn ? view.right : left[static_cast<size_t>(col)] + calendar.GetCellX(col);
        header.SetRect(left[static_cast<size_t>(col)], top, right, bottom);
        CRect inner = header;
        calendar.CalendarBorder().ShrinkRectByBorderWidth(inner, dc);
        CCalendarObj& number = calendar.DayHead(col);
        CCalendarObj& name = calendar.ColHead(col);
        if (col == m.toDoColumn) {
            calendar.SetCellX(col, view.right - header.left);
            number.Rect.SetRectEmpty();
            name.Rect = inner;
            continue;
        }
        number.Rect.SetRect(inner.left, inner.bottom - f.dateNumberHeight, inner.left + f.dateNumberWidth + 1,
                            inner.bottom);
        name.Rect.SetRect(number.Rect.right, inner.bottom - f.columnHeaderHeight, inner.right, inner.bottom);
        int day = m.columnToDay[col];
        auto fits = [&] {
            CString text = FetchDayOfWeekString(day, length, style.Flag);
            return TextWidth(calendar, dc, style, text) <= name.Rect.Width();
        };
        while (length > 0 && !fits()) length = length > 3 ? 3 : length - 1;
        // Baselines of the date number and the day name in line.
        int shift = f.columnHeaderDescent - f.descent;
        if (name.Rect.bottom >= number.Rect.bottom) {
            name.Rect.OffsetRect(0, number.Rect.bottom - shift - name.Rect.bottom);
        } else {
            number.Rect.OffsetRect(0, name.Rect.bottom + shift - number.Rect.bottom);
        }
    }
    calendar.SetColHeadLen(length);
    calendar.SetUpperBound(bottom);
}

}  // namespace

void ComputeRects(CCalendar& calendar, CDC* dc, const CellIndex& cells) {
    TWLayout* layout = calendar.GetLayout();
    if (!layout) return;
    Schedule& st = State();
    const ScheduleMaps& m = st.maps;
    const FontMeasures& f = st.fonts;
    const Increment& inc = IncrementOf(layout->TimeIncrement);
    const CRect view = calendar.ViewRect();

    for (ScheduleColumn& column : st.grid) column = ScheduleColumn();
    LayOutSmallCalendars(calendar, *layout);
    layouts::LayOutPageTopAndBottom(calendar, dc, SmallCalendarCount(*layout));

    int forms = layout->TwoForms ? 2 : 1;
    calendar.SetTotalFormsCal(forms);
    calendar.SetTotalFormsReq(forms);

    // Columns and their forms.
    int columnCount = std::min<int>(calendar.GetColCnt(), DAYS) + (m.toDoColumn != HIDDEN ? 1 : 0);
    std::vector<int> days;
    for (int col = 0; col < columnCount && col < COLUMNS; ++col) days.push_back(m.columnToDay[col]);
    int c = view.Width() - f.rowHeaderWidth;
    ColumnLayout widths = ColumnWidths(layout->DayWidthMode, layout->TwoForms != 0, calendar.GetWeekStartDay(), days, c);
    std::vector<int> left(days.size(), 0);
    int x = view.left + f.rowHeaderWidth;
    for (size_t col = 0; col < days.size(); ++col) {
        int form = static_cast<int>(col) < widths.firstFormColumns ? CCalendar::FirstCalendarForm()
                                                                     : CCalendar::SecondCalendarForm();
        if (static_cast<int>(col) == widths.firstFormColumns) x = view.left + f.rowHeaderWidth;
        calendar.SetColForm(static_cast<int>(col), form);
        calendar.SetCellX(static_cast<int>(col), widths.widths[col]);
        left[col] = x;
        x += widths.widths[col];
        for (ScheduleRow& row : st.grid[col].rows) row.form = form;
    }
    LayOutColumnHeaders(calendar, dc, left);

    // Rows.
    int gridHeight = calendar.GetLowerBound() - calendar.GetUpperBound();
    calendar.SetCalendarViewY(gridHeight);
    int untimedHeight = m.untimedRow != HIDDEN ? UntimedRowHeight(layout->UntimedRowMode, gridHeight) : 0;
    int rowHeight = m.timedRows > 0 ? (gridHeight - untimedHeight) / m.timedRows : 0;
    std::vector<int> rowTop(ROWS, 0);
    int y = calendar.GetUpperBound();
    for (int r = 0; r < m.timedRows; ++r) {
        rowTop[static_cast<size_t>(r)] = y;
        calendar.SetCellY(r, rowHeight);
        int block = f.rowHeaderHeight + f.ampmHeight;
        int top = y + (rowHeight - block) / 2;
        calendar.HourHead(r).Rect.SetRect(view.left, top, view.left + f.hourHeaderWidth - 1, top + f.rowHeaderHeight);
        if (f.hour24) calendar.AMPMHead(r).Rect.SetRectEmpty();
        else
            calendar.AMPMHead(r).Rect.SetRect(view.left, top + f.rowHeaderHeight, view.left + f.hourHeaderWidth - 1,
                                              top + block);
        y += rowHeight;
    }
    int untimedTop = y;
    if (m.untimedRow != HIDDEN) {
        rowTop[static_cast<size_t>(m.untimedRow)] = untimedTop;
        calendar.SetCellY(m.untimedRow, untimedHeight);
        calendar.HourHead(m.untimedRow).Rect.SetRectEmpty();
        calendar.AMPMHead(m.untimedRow).Rect.SetRectEmpty();
    }

    int strip = TimeBarStripWidth(layout->PaperStock.Extent);
    int labels = LabelCount(inc);
    for (size_t col = 0; col < days.size(); ++col) {
        int cx = left[col], cw = calendar.GetCellX(static_cast<int>(col));
        bool firstOfForm = col == 0 || static_cast<int>(col) == widths.firstFormColumns;
        int form = calendar.GetColForm(static_cast<int>(col));
        for (int r = 0; r < m.timedRows; ++r) {
            ScheduleRow& row = st.grid[col].rows[r];
            int top = rowTop[static_cast<size_t>(r)];
            row.rect.SetRect(cx, top, cx + cw, top + rowHeight);
            if (firstOfForm) {
                row.headerRect.SetRect(view.left, top, view.left + f.rowHeaderWidth, top + rowHeight);
                calendar.RowHeaderBorder().ShrinkRectByBorderWidth(row.headerRect, dc);
                row.labelRect.SetRect(view.left + f.hourHeaderWidth, top,
                                      view.left + f.hourHeaderWidth + f.incrementWidth, top + rowHeight);
                int band = rowHeight / labels;
                int offset = f.incrementHeight < band ? (band - f.incrementHeight) / 2 : 0;
                int every = LabelStep(labels, band, f.incrementHeight);
                for (int i = 0; i < labels && i < MAX_SLOTS; ++i) {
                    int ly = top + i * band + offset;
                    if (every == 0 || i % every != 0) row.slots[i].labelRect.SetRectEmpty();
                    else row.slots[i].labelRect.SetRect(row.labelRect.left, ly, row.labelRect.right, ly + f.incrementHeight);
                }
            }
            for (int s = 0; s < inc.slotsPerHour; ++s) {
                int st0, st1;
                SlotBounds(top, rowHeight, inc.slotsPerHour, s, st0, st1);
                row.slots[s].barRect.SetRect(cx, st0, cx + std::min(strip, cw), st1);
                CCalendarCell* cell = cells.slots[col][r][s];
                if (!cell) continue;
                if (cell->Form == calendar.GetFormIndex()) cell->InitializeCellOccurrences(calendar);
                cell->Form = static_cast<short>(form);
                cell->Rect.SetRect(cx + std::min(strip, cw), st0, cx + cw, st1);
            }
        }
        if (m.untimedRow != HIDDEN) {
            ScheduleRow& row = st.grid[col].rows[m.untimedRow];
            row.rect.SetRect(cx, untimedTop, cx + cw, calendar.GetLowerBound());
            if (firstOfForm) {
                row.headerRect.SetRect(view.left, untimedTop, view.left + f.rowHeaderWidth, calendar.GetLowerBound());
                calendar.RowHeaderBorder().ShrinkRectByBorderWidth(row.headerRect, dc);
            }
            if (CCalendarCell* cell = cells.untimed[col]) {
                if (cell->Form == calendar.GetFormIndex()) cell->InitializeCellOccurrences(calendar);
                cell->Form = static_cast<short>(form);
                cell->Rect = row.rect;
            }
        }
    }
    if (cells.toDo && m.toDoColumn != HIDDEN && m.toDoColumn < static_cast<int>(left.size())) {
        CCalendarCell* cell = cells.toDo;
        if (cell->Form == calendar.GetFormIndex()) cell->InitializeCellOccurrences(calendar);
        cell->Rect.SetRect(left[static_cast<size_t>(m.toDoColumn)], calendar.GetUpperBound(), view.right,
                           calendar.GetLowerBound());
    }
    AllocateTimeBars(calendar, cells);
}

namespace {

struct Allocation {
    int offset, endOffset;  // in the first and in the last slot
    bool oneSlot;
    COLORREF color;
};

bool Overlaps(const ScheduleSlot& slot, int offset, int endOffset) {
    return (offset >= slot.lowestStart && offset < slot.highestEnd) ||
           (endOffset >= slot.lowestStart && endOffset <= slot.highestEnd);
}

// Not overlapping: an empty slot takes the event, one with events stays.
void TakeAlone(ScheduleSlot& slot, COLORREF color, int end) {
    if (slot.count != 0) return;
    slot.colors[0] = color;
    slot.count = 1;
    slot.overlapEnd = static_cast<short>(end);
}

// Overlapping: counted, its colour kept while fewer than two are.
void TakeOverlapping(ScheduleSlot& slot, COLORREF color) {
    if (slot.count < 2) slot.colors[slot.count] = color;
    ++slot.count;
}

void AllocateFirst(ScheduleSlot& slot, const Allocation& a, int minutesPerSlot) {
    int end = a.oneSlot ? a.endOffset : minutesPerSlot;
    if (!Overlaps(slot, a.offset, a.endOffset)) {
        TakeAlone(slot, a.color, end);
    } else {
        TakeOverlapping(slot, a.color);
        slot.overlapStart = static_cast<short>(std::min<int>(slot.overlapStart, a.offset));
        slot.overlapEnd = static_cast<short>(a.oneSlot ? std::min<int>(slot.highestEnd, a.endOffset) : slot.highestEnd);
    }
    slot.lowestStart = static_cast<short>(std::min<int>(slot.lowestStart, a.offset));
    slot.highestEnd = static_cast<short>(std::max<int>(slot.highestEnd, end));
}

void AllocateFollowing(ScheduleSlot& slot, const Allocation& a, int ownEnd, bool last) {
    bool overlapping = (!last && slot.count > 0) || Overlaps(slot, a.offset, a.endOffset);
    if (!overlapping) {
        TakeAlone(slot, a.color, ownEnd);
    } else {
        TakeOverlapping(slot, a.color);
        slot.overlapStart = 0;
        slot.overlapEnd = static_cast<short>(std::min<int>(slot.overlapEnd, ownEnd));
    }
    slot.lowestStart = 0;
    slot.highestEnd = static_cast<short>(last ? std::max<int>(slot.highestEnd, a.endOffset) : ownEnd);
}

// One event in the slots of a column, from the slot cell it starts in.
void AllocateEvent(CCalendar& calendar, int col, const CCalendarCell& cell, const TWEvent& e) {
    if (e.StartMinute == TWEvent::UNTIMED || e.EndMinute == TWEvent::UNTIMED) return;
    TWLayout& layout = *calendar.GetLayout();
    const Increment& inc = IncrementOf(layout.TimeIncrement);
    const ScheduleMaps& m = State().maps;
    int first = layout.FirstHour * 60, limit = (layout.LastHour + 1) * 60;
    int start = e.StartMinute, end = e.EndMinute;
    if (end > 0 && end < start) end = limit;
    start = std::max(start, first);
    end = std::min(std::max(end, start), limit);
    if (start < cell.SlotStartMinute || start >= cell.SlotStartMinute + inc.minutesPerSlot) return;

    int hour = cell.SlotStartMinute / 60;
    int row = m.hourToRow[hour];
    int slot = (cell.SlotStartMinute % 60) / inc.minutesPerSlot;
    Allocation a;
    a.offset = start - cell.SlotStartMinute;
    int duration = end - start;
    a.oneSlot = a.offset + duration <= inc.minutesPerSlot;
    int lastSlots = (a.offset + duration) / inc.minutesPerSlot;  // slots after the first one
    int tail = (a.offset + duration) % inc.minutesPerSlot;
    if (!a.oneSlot && tail == 0) {
        --lastSlots;
        tail = inc.minutesPerSlot;
    }
    a.endOffset = a.oneSlot ? a.offset + duration : tail;
    a.color = CEventStyle::EventStyle(calendar, &e).Color;

    ScheduleColumn& column = State().grid[col];
    AllocateFirst(column.rows[row].slots[slot], a, inc.minutesPerSlot);
    if (a.oneSlot) return;
    for (int k = 1; k <= lastSlots; ++k) {
        if (++slot == inc.slotsPerHour) {
            slot = 0;
            if (++row >= m.timedRows) return;
        }
        bool last = k == lastSlots;
        AllocateFollowing(column.rows[row].slots[slot], a, last ? tail : inc.minutesPerSlot, last);
    }
}

}  // namespace

void AllocateTimeBars(CCalendar& calendar, const CellIndex& cells) {
    TWLayout* layout = calendar.GetLayout();
    if (!layout) return;
    const Increment& inc = IncrementOf(layout->TimeIncrement);
    const ScheduleMaps& m = State().maps;
    for (ScheduleColumn& column : State().grid) {
        for (ScheduleRow& row : column.rows) {
            for (ScheduleSlot& slot : row.slots) {
                slot.count = 0;
                slot.overlapStart = static_cast<short>(inc.minutesPerSlot);
                slot.overlapEnd = slot.lowestStart = slot.highestEnd = 0;
                slot.colors[0] = slot.colors[1] = 0;
            }
        }
    }
    for (int col = 0; col < COLUMNS; ++col) {
        for (int r = 0; r < m.timedRows; ++r) {
            for (int s = 0; s < inc.slotsPerHour; ++s) {
                const CCalendarCell* cell = cells.slots[col][r][s];
                if (!cell) continue;
                cell->ForEachOccurrence(calendar.CellOccurrences(), [&](CCellOccurrence* o) {
                    if (o->IsEventDeleted() || o->Event->Hidden) return;
                    AllocateEvent(calendar, col, *cell, *o->Event);
                });
            }
        }
    }
}

}  // namespace timelay
