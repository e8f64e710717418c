// timelay.dll: the week schedule and the week viewer (layout types 5 and 9).
#include <layouts/contract.h>
#include <layouts/frame.h>

#include "schedule.h"

TW_LAYOUT_ORDINALS();

void BuildCalendarCellTable(CCalendar& calendar) { timelay::BuildCells(calendar); }

void BuildCalendarOccurrenceTable(CCalendar& calendar) { timelay::BuildOccurrences(calendar); }

BOOL OffCalendar(CCalendar& calendar, const TWDate& date) { return layouts::IsOffCalendar(calendar, date); }

void DrawCalendar(CCalendar& calendar, CDC* dc) { timelay::Draw(calendar, dc); }
