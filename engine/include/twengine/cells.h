// The objects of a calendar view: cells, occurrences of events in cells and
// banners (occurrences over several days), with the lists that hold them.
#pragma once

#include <afxwin.h>
#include <afxtempl.h>
#include <twengine/event.h>
#include <twengine/styles.h>

#include <vector>

class CCalendar;

// What every selectable object of a calendar view has: its rectangle and
// selection state.
// The destructors are the engine's (out of line), so that the objects' tables
// live in the engine: a plug-in may make cells and be unloaded before the
// calendar deletes them.
class CCalendarObj {
public:
    virtual ~CCalendarObj();
    CRect Rect;
    BOOL Selected = FALSE;
    CString Text;       // a header's text (a date number, a day name)
    LONG FitHeight = 0;  // font height SizeToRectangle chose (device units), 0: the style's
    BOOL IsSelected() const { return Selected; }
    void SetSelected(BOOL selected) { Selected = selected; }
    // Text in Rect in the style (its alignment), with the selection state.
    void DisplayItem(CCalendar& calendar, CDC* dc, const CTextStyle& style);
    // The largest font of the style's face whose Text fits Rect.
    void SizeToRectangle(CCalendar& calendar, CDC* dc, const CTextStyle& style);
};

// One event in one cell.
class CCellOccurrence : public CCalendarObj {
public:
    ~CCellOccurrence() override;
    TWEvent* Event = NULL;
    TWDate Date;           // the day of the cell it lies in
    CRect Rect2;           // second rectangle (time bar, text line)
    BOOL Overflowed = FALSE;
    WORD LayoutMark1 = 0;
    WORD LayoutMark2 = 0;
    BOOL InOverflowCell = FALSE;
    POSITION Position = NULL;  // its place in the calendar's occurrence list

    TWEvent* GetEvent() const { return Event; }
    BOOL IsEventDeleted() const { return Event == NULL || Event->Deleted; }
    BOOL IsInOverflowCell() const { return InOverflowCell; }
    void SetPosition(POSITION pos) { Position = pos; }
    POSITION GetPosition() const { return Position; }
    // The occurrence part of another (or of a banner), without its position.
    void SetEqual(const CCellOccurrence& other);
};

typedef CTypedPtrList<CPtrList, CCellOccurrence*> TWOccurrences;

// A cell of the view: a day, or a time slot of a day.
class CCalendarCell : public CCalendarObj {
public:
    ~CCalendarCell() override;
    TWDate Date;
    short Row = 0;
    short Column = 0;
    short Form = 0;  // 0: not laid out on any form yet
    POSITION Occurrences = NULL;  // first entry in CCalendar::CellOccurrences
    int OccurrenceCount = 0;
    CRect OccurrenceArea;
    int OccurrenceColumns = 1;
    BOOL Overflowed = FALSE;
    BOOL IsOverflowCell = FALSE;
    BOOL Drawn = FALSE;
    short SlotStartMinute = 0;  // TWEvent::UNTIMED: a cell of a schedule's untimed row
    short FillMode = 0;
    COLORREF ShadeColor = 0;
    short ShadePattern = 0;
    BOOL WeekendMark = FALSE;
    // The text layout's parts of the cell's day entry, first to last: an
    // entry too long for the rest of its column goes on in the next column or
    // on the next form, so that no event of it is lost. Form and Rect are
    // those of the first part.
    struct TextPart {
        short Form = 0;
        CRect Rect;
        int FirstLine = 0;  // its first event line, counted over the entry
        int Lines = 0;
    };
    std::vector<TextPart> TextParts;

    // Forgets the occurrences' places before the rectangle changes.
    void InitializeCellOccurrences(CCalendar& calendar);
    // The cell's border (none for border type 0).
    void DrawCell(CCalendar& calendar, CDC* dc, const CBorder& border);
    // The occurrences as lines (times, then text) down the occurrence area's
    // columns; those that do not fit are marked Overflowed, and so is the
    // cell; with an overflow cell given they are also marked as belonging to
    // it (InOverflowCell), for the plug-in to show there.
    void DisplayCellOccurrences(CCalendar& calendar, CDC* dc, CCalendarCell* overflowCell = NULL);
    // The overflow cell: in a schedule's untimed row, the timed occurrences of
    // its day that did not fit the cells sending them here, once per event (each
    // line in the occurrence's Rect2; the occurrence area's top then lies below
    // them); otherwise the occurrences other cells gave it (InOverflowCell),
    // each with its day; those that do not fit here either lose the mark (for
    // an overflow page to show) and the cell is marked Overflowed.
    void DisplayOverflowCellOccurrences(CCalendar& calendar, CDC* dc);
    void DisplayScheduleOverflow(CCalendar& calendar, CDC* dc);
    // A small mark in the lower right corner: more than the cell shows.
    void DisplayOverflowSymbol(CCalendar& calendar, CDC* dc);
    // A frame when the cell holds the key date and the host highlights it.
    void HighlightKeyDateCell(CCalendar& calendar, CDC* dc);
    void Reset() { *this = CCalendarCell(); }
    BOOL IsUntimedCell() const { return SlotStartMinute == TWEvent::UNTIMED; }
    // The cell's occurrences in order.
    template <class F>
    void ForEachOccurrence(TWOccurrences& list, F f) const {
        POSITION pos = Occurrences;
        for (int i = 0; i < OccurrenceCount && pos; ++i) f(list.GetNext(pos));
    }
};

class TWCells : public CTypedPtrList<CPtrList, CCalendarCell*> {
public:
    ~TWCells() override { DeleteAll(); }
    // Every cell deleted and the list emptied.
    void DeleteAll();
};

// An occurrence over several days, laid out as one bar.
class TWBanner : public CCellOccurrence {
public:
    ~TWBanner() override;
    POSITION StartCell = NULL;  // the cell it starts in
    short Mark = 0;
    short DaySpan = 1;  // the day cells it covers
    short Row = 0;
    short FirstCol = 0;
    short LastCol = 0;

    int GetFirstCol() const { return FirstCol; }
    int GetLastCol() const { return LastCol; }

    // Banner bars over a run of cells of one row (first to last, in list
    // order; a cell's Column is its place in the run): each banner spans the
    // cells of its columns, stacked from the top of their occurrence areas.
    static void CalculateHorzBanners(CCalendar& calendar, CDC* dc, POSITION firstCell, POSITION lastCell);
    static void OutputHorzBanners(CCalendar& calendar, CDC* dc, POSITION firstCell, POSITION lastCell);
    // The y below the banners laid over the cell (its occurrence area's top
    // when none).
    static int GetBannerUpperLimit(CCalendar& calendar, const CCalendarCell* cell);
    // Banners by start date, then longest first; rows' first banners and
    // counts follow.
    static void SortBannerOccurrences(CCalendar& calendar);
};

class TWBanners : public CTypedPtrList<CPtrList, TWBanner*> {
public:
    ~TWBanners() override { DeleteAll(); }
    void DeleteAll();
};
