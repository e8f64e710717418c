// The four exports every layout plug-in has, by plain name; the ordinals
// (2 to 5, then the array element functions at 6 to 9) name them as well.
#pragma once

#include <afxwin.h>
#include <twengine.h>
#include <elements/array_elements.h>

#define TW_LAYOUT_EXPORT extern "C" __attribute__((visibility("default")))

TW_LAYOUT_EXPORT void BuildCalendarOccurrenceTable(CCalendar& calendar);
TW_LAYOUT_EXPORT void DrawCalendar(CCalendar& calendar, CDC* dc);
TW_LAYOUT_EXPORT void BuildCalendarCellTable(CCalendar& calendar);
TW_LAYOUT_EXPORT BOOL OffCalendar(CCalendar& calendar, const TWDate& date);

// In each plug-in's source, once (the table is exported like the functions).
#define TW_LAYOUT_ORDINALS()                                                                      \
    _Pragma("GCC visibility push(default)")                                                       \
    TW_EXPORT_ORDINALS({2, "BuildCalendarOccurrenceTable"}, {3, "DrawCalendar"},                  \
                       {4, "BuildCalendarCellTable"}, {5, "OffCalendar"}, TW_ELEMENTS_ORDINALS(6)); \
    _Pragma("GCC visibility pop")
