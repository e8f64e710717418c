// Events of the calendar, the engine's arrays of event pointers and lists of
// events.
#pragma once

#include <afxtempl.h>
#include <twdate.h>

// How an event repeats. The stand-in knows single events and their date
// range only; Reset makes a single event.
class TWEventRule {
public:
    short Kind = 0;
    short Interval = 0;
    void Reset() { Kind = 0; Interval = 0; }
};

// One event: its dates, its times (minutes of the day, -2 untimed), its text
// and how a cell shows it (DisplayFlags 2 frame the cell, 4 shade the cell).
class TWEvent {
public:
    enum { UNTIMED = -2, FLAG_FRAME = 2, FLAG_SHADE = 4 };

    TWEvent() { Reset(); ++s_live; }
    TWEvent(const TWEvent&) = delete;
    TWEvent& operator=(const TWEvent&) = delete;
    virtual ~TWEvent() { --s_live; }

    TWDate StartDate;
    TWDate EndDate;  // null: a one-day event
    TWEventRule Rule;
    short StartMinute = UNTIMED;
    short EndMinute = UNTIMED;
    WORD DisplayFlags = 0;
    BOOL Hidden = FALSE;
    COLORREF ShadeColor = 0;
    short ShadePattern = 0;
    BOOL Deleted = FALSE;
    CString Text;

    void Reset();
    BOOL IsTimed() const { return StartMinute != UNTIMED; }
    long FirstJulian() const { return StartDate.JulianDate(); }
    long LastJulian() const;
    BOOL IsMultiDay() const { return LastJulian() > FirstJulian(); }
    BOOL OccursOn(long julian) const { return julian >= FirstJulian() && julian <= LastJulian(); }

    // Events alive in the process (the engine's own count, for leak checks).
    static int LiveCount() { return s_live; }

private:
    static inline int s_live = 0;
};

// An element of the engine's arrays of event pointers: the first field is the
// engine's, the second points to an event the element owns.
struct strEventPointer {
    DWORD Engine;
    TWEvent* Event;
};

// A list of events that owns them.
class CEventList {
public:
    CEventList() = default;
    CEventList(const CEventList&) = delete;
    CEventList& operator=(const CEventList&) = delete;
    ~CEventList() { RemoveAll(); }

    POSITION Add(TWEvent* event) { return Events.AddTail(event); }
    int GetCount() const { return static_cast<int>(Events.GetCount()); }
    void RemoveAll();

    CTypedPtrList<CPtrList, TWEvent*> Events;
};
