// What the plug-ins share: the date test, the page top and bottom, the day
// cells of the text-based pages and their paging over several forms.
#pragma once

#include <afxwin.h>
#include <twengine.h>

namespace layouts {

// Whether date lies outside the layout's range (both ends belong to it).
BOOL IsOffCalendar(CCalendar& calendar, const TWDate& date);

// Upper bound below the title, subtitle and small-calendar band; lower bound
// above the footer.
void LayOutPageTopAndBottom(CCalendar& calendar, CDC* dc, int smallCalendars);

// Header pictures (unless the calendar shows none), title and subtitle.
void DrawPageHeader(CCalendar& calendar, CDC* dc);

// One cell per day of the range, in a fresh list: column = the day's index,
// date = the day; the row count is the number of days and the last date the
// range's end.
void BuildDayCells(CCalendar& calendar);

// Paging start, in a rectangle pass: the text columns for textWidth, no form
// laid out, as many wanted as there are, the first one laid out.
void StartTextPaging(CCalendar& calendar, CDC* dc, int textWidth);
// On a later call: a form asked for beyond those laid out lays out exactly
// one more, which becomes the current form.
void LayOutRequestedForm(CCalendar& calendar, CDC* dc);
// The text entries of the current form; a facing-page picture takes the
// first page, so the index is lowered by one around the drawing.
void DrawTextForm(CCalendar& calendar, CDC* dc);

}  // namespace layouts
