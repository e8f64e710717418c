// The engine's functions that plug-ins call: the layout's range, the page
// top and bottom, stock text items, small month calendars, occurrences and
// the text layout of day entries.
#pragma once

#include <twengine/calendar.h>

// The layout's range (both ends belong to it).
TWDate GetLayoutStartDate(CCalendar& calendar);
long GetLayoutJulianStartDate(CCalendar& calendar);
long GetLayoutJulianEndDate(CCalendar& calendar, TWLayout* layout, int layoutType);

// Lays out the title and subtitle from the view's top and returns the y below
// them and below the band of small calendars (when there are any).
int ComputePageTopRects(CCalendar& calendar, CDC* dc, int smallCalendars);
// Puts the footer at the view's bottom and the lower bound above it.
void ComputePageBottomRects(CCalendar& calendar, CDC* dc);
// Header pictures: the stand-in has none, so nothing is drawn.
void DisplayHeaderGraphics(CCalendar& calendar, CDC* dc);
// 0 title, 1 subtitle, 2 footer, in the rectangle the page pass gave it.
void DrawStockTextItem(CCalendar& calendar, CDC* dc, int item);

// The month shown by small calendar index: for a year layout the start month
// plus index; otherwise the start month, with three calendars the months
// before and after it too.
TWDate SmallCalendarMonth(CCalendar& calendar, int index, int count);
// A month in SmallCalendarRect(index): its name and year, weekday initials
// from the layout's week start, the dates in a 7-column grid.
void DisplaySmallCalendar(CCalendar& calendar, CDC* dc, int index, const TWDate& month);

// Selects the layout's font of a style, scaled to the view; returns the font
// it replaced.
CFont* SelectStockFont(CCalendar& calendar, CDC* dc, const CTextStyle& style);
// text in rect in the style (alignment 0 left, 1 centre, 2 right), on one
// line, shortened with an ellipsis when too long.
void FitTextInRect(CCalendar& calendar, CDC* dc, const CString& text, const CRect& rect,
                   const CTextStyle& style, int alignment);
// The extent of text in a layout font scaled to the view.
CSize GetLogFontExtents(CCalendar& calendar, CDC* dc, const LOGFONT& font, const CString& text);
// The name of weekday day (0 Sunday): the whole name for length 99 or more,
// else its first length letters ("" for 0); upper case when flag is set.
CString FetchDayOfWeekString(int day, int length, BOOL flag);
// A dotted frame around rect when selected.
void DisplaySelectionRect(CDC* dc, const CRect& rect, BOOL selected);
// Ruled lines for writing in a to-do area.
void GridToDoArea(CCalendar& calendar, CDC* dc, const CRect& rect, COLORREF color);

// A rectangle in the given pen and brush (either may be NULL: kept as is).
void DrawCalendarRect(CDC* dc, const CRect& rect, CPen* pen, CBrush* brush);
// Pattern 0 none (hollow), 1 solid in color, 2..7 monochrome patterns of the
// hatches 0..5 that draw, as such brushes do, their lines in the DC's text
// colour and the rest in its background colour (color is not used for them).
CBrush* GetShadeBrush(int pattern, COLORREF color);

// The colour to draw text in on ground: color, unless it stands out too
// little from ground to be read (a contrast ratio below 3 to 1), then
// fallback.
COLORREF ReadableTextColor(COLORREF color, COLORREF ground, COLORREF fallback);

// How an event is shown: its colour (the shade colour of a shaded event,
// else the engine's event colour).
class CEventStyle {
public:
    COLORREF Color = RGB(0, 0, 160);
    static CEventStyle EventStyle(CCalendar& calendar, const TWEvent* event);
};

// Occurrences of the calendar's events in one cell. slotMinutes > 0: the
// timed events overlapping the slot [SlotStartMinute, + slotMinutes), clamped
// to the layout's visible hours; 0: every event of the cell's day; -1: the
// untimed events of the day. Multi-day untimed events become banners (once
// each, from the first cell they meet) instead of occurrences.
void FetchCellOccurrences(CCalendarCell* cell, CCalendar& calendar, int slotMinutes);
// The same for the day cells of a year (rows = the number of day cells).
void FetchYearlyCellOccurrences(CCalendar& calendar, int rows);

// Text layout of day entries (a date line, then one line per event) in
// GetColCnt() columns between the upper and lower bounds; on a year layout
// between the small-calendar left and right, else over the view's width.
int Text_GetNumberOfColumns(CCalendar& calendar, CDC* dc, int width);
// Lays out one more form (GetTotalFormsCal() + 1) and counts it; once every
// entry has its place the forms wanted become the forms laid out.
void Text_ComputeCellRects(CCalendar& calendar, CDC* dc);
// The entries of the current form (GetFormIndex()).
void Text_DrawCells(CCalendar& calendar, CDC* dc);
