// The overflow page of a calendar: one entry per day for the occurrences and
// banners that did not fit into the cells of its source calendar.
#pragma once

#include <twengine.h>

namespace textlay {

// A date of years 100 to 3000 with a real month and day; a date known only
// by its Julian number is completed first.
bool IsValidDate(TWDate& date);
// Whether both dates are valid and the same day.
bool SameValidDay(TWDate a, TWDate b);

// The cells of the overflow calendar, emptied first: one per overflowed
// occurrence and per day of an overflowed banner, the first of them dated by
// the source's overflowed cells (row 1, columns from 1).
void BuildOverflowCells(CCalendar& calendar);
// The source's overflowed occurrences copied into the cells of their day,
// and its overflowed banners into row 1, each banner once.
void CollectOverflow(CCalendar& calendar);

}  // namespace textlay
