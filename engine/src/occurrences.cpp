// Occurrences of the calendar's events in its cells, and banners for the
// untimed events that span several days.
#include <twengine/drawing.h>

#include <algorithm>
#include <vector>

namespace {

void AddOccurrence(CCalendar& calendar, CCalendarCell* cell, TWEvent* event) {
    auto* o = new CCellOccurrence;
    o->Event = event;
    o->Date = cell->Date;
    o->InOverflowCell = cell->IsOverflowCell;
    POSITION pos = calendar.CellOccurrences().AddTail(o);
    o->SetPosition(pos);
    if (cell->OccurrenceCount == 0) cell->Occurrences = pos;
    ++cell->OccurrenceCount;
}

POSITION FindCell(CCalendar& calendar, const CCalendarCell* cell) {
    return calendar.Cells().Find(const_cast<CCalendarCell*>(cell));
}

bool HasBanner(CCalendar& calendar, const TWEvent* event) {
    POSITION pos = calendar.Banners().GetHeadPosition();
    while (pos) {
        if (calendar.Banners().GetNext(pos)->Event == event) return true;
    }
    return false;
}

void AddBanner(CCalendar& calendar, CCalendarCell* cell, TWEvent* event) {
    if (HasBanner(calendar, event)) return;
    long day = cell->Date.JulianDate();
    long last = std::min(event->LastJulian(), GetLayoutJulianEndDate(calendar, calendar.GetLayout(),
                                                                      calendar.GetLayoutType()));
    auto* b = new TWBanner;
    b->Event = event;
    b->Date = cell->Date;
    b->StartCell = FindCell(calendar, cell);
    b->DaySpan = static_cast<short>(std::max(1L, last - day + 1));
    b->Row = cell->Row;
    b->FirstCol = cell->Column;
    b->LastCol = static_cast<short>(cell->Column + b->DaySpan - 1);
    b->SetPosition(calendar.Banners().AddTail(b));
}

// Whether a timed event overlaps [slotStart, slotStart + slot) within the
// visible hours.
bool OverlapsSlot(const TWEvent& e, const TWLayout& layout, int slotStart, int slot) {
    int s = e.StartMinute;
    int end = e.EndMinute == TWEvent::UNTIMED ? s + 1 : e.EndMinute;
    if (end < s) end += 24 * 60;
    if (end == s) end = s + 1;
    s = std::max(s, layout.FirstHour * 60);
    end = std::min(end, (layout.LastHour + 1) * 60);
    if (end <= s) {
        // An event wholly outside the hours shows in the nearest slot.
        if (e.StartMinute < layout.FirstHour * 60) s = layout.FirstHour * 60;
        else s = (layout.LastHour + 1) * 60 - 1;
        end = s + 1;
    }
    return s < slotStart + slot && end > slotStart;
}

}  // namespace

void FetchCellOccurrences(CCalendarCell* cell, CCalendar& calendar, int slotMinutes) {
    CEventList* events = calendar.GetEvents();
    TWLayout* layout = calendar.GetLayout();
    if (!cell || !events || !layout || cell->Date.IsNull()) return;
    long day = cell->Date.JulianDate();
    std::vector<TWEvent*> found;
    POSITION pos = events->Events.GetHeadPosition();
    while (pos) {
        TWEvent* e = events->Events.GetNext(pos);
        if (e->Deleted || !e->OccursOn(day)) continue;
        if (!e->IsTimed() && e->IsMultiDay()) {
            if (slotMinutes <= 0) AddBanner(calendar, cell, e);
            continue;
        }
        if (slotMinutes > 0) {
            if (!e->IsTimed() || !OverlapsSlot(*e, *layout, cell->SlotStartMinute, slotMinutes)) continue;
        } else if (slotMinutes < 0 && e->IsTimed()) {
            continue;
        }
        found.push_back(e);
    }
    // Untimed events first, then by their start.
    std::stable_sort(found.begin(), found.end(), [](const TWEvent* a, const TWEvent* b) {
        return (a->IsTimed() ? a->StartMinute : -1) < (b->IsTimed() ? b->StartMinute : -1);
    });
    for (TWEvent* e : found) AddOccurrence(calendar, cell, e);
}

void FetchYearlyCellOccurrences(CCalendar& calendar, int rows) {
    // A year's fetch starts a fresh occurrence list.
    calendar.RemoveAllOccurrences();
    int n = 0;
    POSITION pos = calendar.Cells().GetHeadPosition();
    while (pos && n++ < rows) FetchCellOccurrences(calendar.Cells().GetNext(pos), calendar, 0);
}
