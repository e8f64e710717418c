// The rows of the week page: which day each row shows, how many rows stand
// on the first form, how high each row is, and where the small calendars go.
#pragma once

#include <twengine.h>

#include <array>
#include <optional>

namespace weeklay {

enum {
    HIDDEN_DAY = 99,   // day-to-row entry of a day the page does not show
    OVERFLOW_DAY = 7,  // row-to-day entry of the overflow row
    MIN_ROW_HEIGHT = 6
};

// DayWidthMode values.
enum { MODE_EQUAL = 0, MODE_WEEKDAYS = 1, MODE_WEEKDAYS_TALL = 2, MODE_WEEKEND_TALL = 3 };

struct RowMaps {
    std::array<int, 7> dayToRow{};
    std::array<int, 8> rowToDay{};
    int rows = 0;           // day rows (5 or 7), without the overflow row
    int overflowRow = -1;   // -1: none
};

// Rows from the week start; in weekday mode the weekend is hidden and the
// weekdays take the rows in their order from the week start.
RowMaps MakeRowMaps(int weekStart, int dayWidthMode, bool overflowRow);

// Rows on the first form (every row on a one-form layout).
int FirstFormRows(int dayWidthMode, bool twoForms, int weekStart, bool overflowRow);

struct RowHeights {
    int weekday = 0, weekend = 0, overflow = 0;
    // The height of a row showing day (0..6, or OVERFLOW_DAY).
    int For(int day) const { return day == OVERFLOW_DAY ? overflow : (day == 0 || day == 6 ? weekend : weekday); }
};

// Heights for grid height c, date margin m and r rows; nothing when a row
// would be lower than MIN_ROW_HEIGHT.
std::optional<RowHeights> ComputeRowHeights(int c, int m, int r, int dayWidthMode, bool twoForms, int weekStart,
                                            bool overflowRow);

struct SmallCalendarPlacement {
    int count = 0;
    CRect rects[3];
};

// Small calendars at the page top: one at the view's left on a one-form
// layout; on two forms up to three, shrinking in height (a ninth, tenth,
// eleventh of the view) and then in number until they fit across the view.
SmallCalendarPlacement PlaceSmallCalendars(const CRect& view, bool twoForms);

}  // namespace weeklay
