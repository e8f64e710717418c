// The week schedule: one column per day, one row per visible hour split into
// time slots, an optional row of untimed events and an optional to-do column
// on two-form layouts. The tables here are the plug-in's own and live from
// one call to the next; everything else lands in the calendar.
#pragma once

#include <twengine.h>

#include <vector>

namespace timelay {

enum {
    DAYS = 7,
    COLUMNS = 8,           // 7 day columns and the to-do column
    ROWS = 25,             // hours 0..23 and the untimed row
    MAX_SLOTS = 6,         // slots of an hour at the finest increment
    HIDDEN = 99,           // the row of a hidden hour, the column of a hidden day
    UNTIMED_HOUR = 24,     // row to hour: the untimed row
    TODO_DAY = 7,          // column to day: the to-do column
    DAY_NAME_FULL = 99
};

// One time increment: slots per hour, minutes per slot, minutes between the
// increment labels.
struct Increment {
    int slotsPerHour;
    int minutesPerSlot;
    int labelMinutes;
};
// Any value outside 0..4 behaves as 0.
const Increment& IncrementOf(int timeIncrement);

// One time slot of an hour row of a column.
struct ScheduleSlot {
    CRect labelRect;   // its increment label (first column of a form only)
    CRect barRect;     // the time-bar strip beside the slot cell
    short count = 0;   // events overlapping in it
    COLORREF colors[2] = {0, 0};
    short overlapStart = 0, overlapEnd = 0;  // the band the overlap marks cover
    short lowestStart = 0, highestEnd = 0;   // of all its events
};

struct ScheduleRow {
    int form = 0;
    CRect rect;         // the hour row within the column
    CRect headerRect;   // the hour-label column (first column of a form)
    CRect labelRect;    // the increment labels' part of it
    ScheduleSlot slots[MAX_SLOTS];
};

struct ScheduleColumn {
    CRect headerRect;
    ScheduleRow rows[ROWS];
};

// The hour and day maps the cell build makes.
struct ScheduleMaps {
    int hourToRow[24];
    int rowToHour[ROWS];
    int timedRows = 0;
    int untimedRow = HIDDEN;  // HIDDEN: no untimed row
    int dayToColumn[DAYS];
    int columnToDay[COLUMNS];
    long columnDate[COLUMNS];  // Julian date of each day column's cells (0: none)
    int columns = 0;           // day columns
    int toDoColumn = HIDDEN;   // HIDDEN: no to-do column
};

// Measures of the layout's fonts on the DC drawn into, taken on every draw.
struct FontMeasures {
    BOOL hour24 = FALSE;
    int dateNumberWidth = 0, dateNumberHeight = 0;
    int descent = 0;          // of the date-number font
    int columnHeaderHeight = 0, columnHeaderDescent = 0;
    int ampmHeight = 0;
    int rowHeaderHeight = 0;
    int incrementWidth = 0, incrementHeight = 0;
    int hourHeaderWidth = 0;
    int rowHeaderWidth = 0;
};

struct Schedule {
    ScheduleMaps maps;
    ScheduleColumn grid[COLUMNS];
    FontMeasures fonts;
};
// The plug-in's tables.
Schedule& State();

// The cells of the calendar by place, found again on every draw.
struct CellIndex {
    CCalendarCell* slots[COLUMNS][ROWS][MAX_SLOTS] = {};
    CCalendarCell* untimed[COLUMNS] = {};
    CCalendarCell* toDo = nullptr;
    POSITION untimedPos[COLUMNS] = {};
};
void IndexCells(CCalendar& calendar, CellIndex& index);

// DrawCalendar: the font measures, the rectangle pass when asked (always on
// a printer) and the current form.
void Draw(CCalendar& calendar, CDC* dc);

// Passes of the plug-in.
void BuildCells(CCalendar& calendar);
void BuildOccurrences(CCalendar& calendar);
void TakeFontMeasures(CCalendar& calendar, CDC* dc);
void ComputeRects(CCalendar& calendar, CDC* dc, const CellIndex& cells);
void AllocateTimeBars(CCalendar& calendar, const CellIndex& cells);
void DrawSchedule(CCalendar& calendar, CDC* dc, CellIndex& cells, BOOL rectsRedone);

// The geometry rules, on their own.
struct ColumnLayout {
    std::vector<int> widths;  // by column, the to-do column last when there is one
    int firstFormColumns = 0;
};
// Column widths for c units of day columns (the view less the row-header
// column): columnToDay gives each column's day (TODO_DAY for the to-do).
ColumnLayout ColumnWidths(int mode, bool twoForms, int weekStart, const std::vector<int>& columnToDay, int c);
int UntimedRowHeight(int mode, int gridHeight);
// Top and bottom of slot `slot` in an hour row: heights rounded to nearest,
// the last slot ending at the row's bottom.
void SlotBounds(int rowTop, int rowHeight, int slotsPerHour, int slot, int& top, int& bottom);
// Number of increment labels of an hour row.
int LabelCount(const Increment& inc);
CString IncrementLabel(const Increment& inc, int label);
// Which labels of an hour row are shown, when each has a band of its own but
// may be taller than it: every n-th (n dividing the count), the smallest n
// whose bands hold a label, so that none overlaps the next or runs out of
// the row; 0 when the row is too low for any.
int LabelStep(int labels, int band, int labelHeight);
// Width of the time-bar strip for a paper form's extent.
int TimeBarStripWidth(LONG extent);
// The visible minutes of an event in the schedule's hours; false when none
// (both untimed, or a clamped end not after the start).
bool VisibleMinutes(const TWEvent& e, int firstHour, int lastHour, int& start, int& end);

}  // namespace timelay
