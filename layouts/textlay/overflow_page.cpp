#include "overflow_page.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace textlay {

namespace {

enum { MIN_YEAR = 100, MAX_YEAR = 3000, BANNER_SOURCE_ROWS = 31, OVERFLOW_ROW = 1 };

bool IsScheduleSource(const CCalendar& source) {
    // The week viewer is drawn by the same plug-in as the week schedule, with
    // the same cells: its overflow is found the same way.
    int type = source.GetLayoutType();
    return type == LAYOUT_WEEKSCHEDULE || type == LAYOUT_WEEKVIEWER || type == LAYOUT_DAY;
}

template <class F>
void ForEachCell(CCalendar& calendar, F f) {
    POSITION pos = calendar.Cells().GetHeadPosition();
    while (pos) f(calendar.Cells().GetNext(pos));
}

// The overflowed banners of the source's rows 0 to 30.
template <class F>
void ForEachOverflowedBanner(CCalendar& source, F f) {
    int rows = std::min(source.GetRowCnt(), static_cast<int>(BANNER_SOURCE_ROWS));
    for (int row = 0; row < rows; ++row) {
        POSITION pos = source.GetFirstBannerInRow(row);
        for (int i = 0; i < source.BannersInRow(row) && pos; ++i) {
            TWBanner* banner = source.Banners().GetNext(pos);
            if (banner->Overflowed) f(row, banner);
        }
    }
}

bool HoldsOverflowedOccurrence(CCalendar& source, const CCalendarCell& cell) {
    bool found = false;
    cell.ForEachOccurrence(source.CellOccurrences(), [&](CCellOccurrence* o) { found = found || o->Overflowed; });
    return found;
}

bool InOverflowedBannerColumn(CCalendar& source, const CCalendarCell& cell) {
    bool found = false;
    ForEachOverflowedBanner(source, [&](int row, TWBanner* b) {
        if (row == cell.Row && cell.Column >= b->GetFirstCol() && cell.Column <= b->GetLastCol()) found = true;
    });
    return found;
}

// Whether a timed occurrence of the cell's day overflowed its slot.
bool DayHasOverflowedTimedEvent(CCalendar& source, const CCalendarCell& cell) {
    bool found = false;
    ForEachCell(source, [&](CCalendarCell* c) {
        if (found || c->IsUntimedCell() || !SameValidDay(c->Date, cell.Date)) return;
        found = HoldsOverflowedOccurrence(source, *c);
    });
    return found;
}

bool HoldsEvent(CCalendar& calendar, const CCalendarCell& cell, const TWEvent* event) {
    bool found = false;
    cell.ForEachOccurrence(calendar.CellOccurrences(), [&](CCellOccurrence* o) { found = found || o->GetEvent() == event; });
    return found;
}

void CopyOccurrence(CCalendar& calendar, CCalendarCell* cell, const CCellOccurrence& from) {
    auto* copy = new CCellOccurrence;
    *copy = from;
    POSITION pos = calendar.CellOccurrences().AddTail(copy);
    copy->SetPosition(pos);
    if (cell->OccurrenceCount == 0) cell->Occurrences = pos;
    ++cell->OccurrenceCount;
    copy->Rect.SetRectEmpty();
    copy->Rect2.SetRectEmpty();
    copy->Overflowed = FALSE;
    copy->LayoutMark1 = copy->LayoutMark2 = 0;
    copy->SetSelected(FALSE);
}

// The banners already copied, by event and the source's mark: the copies
// have their mark cleared, so it is kept here to know a banner met again.
using CopiedBanners = std::vector<std::pair<const TWEvent*, short>>;

void AddBanner(CCalendar& calendar, CCalendar& source, const TWBanner& from, CopiedBanners& copied) {
    std::pair<const TWEvent*, short> key(from.GetEvent(), from.Mark);
    if (std::find(copied.begin(), copied.end(), key) != copied.end()) return;
    copied.push_back(key);

    auto* banner = new TWBanner;
    banner->SetEqual(from);
    banner->StartCell = from.StartCell;
    banner->Mark = from.Mark;
    banner->DaySpan = from.DaySpan;
    banner->Row = OVERFLOW_ROW;
    POSITION pos = calendar.Banners().AddTail(banner);
    banner->SetPosition(pos);
    if (calendar.BannersInRow(OVERFLOW_ROW) == 0) calendar.SetFirstBannerInRow(OVERFLOW_ROW, pos);
    calendar.SetBannersInRow(OVERFLOW_ROW, calendar.BannersInRow(OVERFLOW_ROW) + 1);
    banner->Overflowed = FALSE;
    banner->Rect.SetRectEmpty();
    banner->LayoutMark1 = 0;
    banner->Mark = 0;

    if (!from.StartCell) return;
    TWDate start = source.Cells().GetAt(from.StartCell)->Date;
    POSITION cellPos = calendar.Cells().GetHeadPosition();
    while (cellPos) {
        POSITION here = cellPos;
        if (SameValidDay(calendar.Cells().GetNext(cellPos)->Date, start)) {
            banner->StartCell = here;
            return;
        }
    }
}

}  // namespace

bool IsValidDate(TWDate& date) {
    if (date.Year == 0 && date.Julian != 0) date.JulianToDate();
    return date.Year >= MIN_YEAR && date.Year <= MAX_YEAR && date.Month >= 1 && date.Month <= 12 && date.Day >= 1 &&
           date.Day <= TWDate::DaysInMonth(date.Year, date.Month);
}

bool SameValidDay(TWDate a, TWDate b) {
    return IsValidDate(a) && IsValidDate(b) && a.JulianDate() == b.JulianDate();
}

void BuildOverflowCells(CCalendar& calendar) {
    CCalendar* source = calendar.OverflowSource;
    // A fresh list each time: the page is built again on every redraw.
    calendar.RemoveAllOccurrences();
    calendar.RemoveAllBanners();
    calendar.Cells().DeleteAll();
    calendar.SetRowCnt(0);
    if (!source) return;

    int count = 0;
    auto append = [&] {
        auto* cell = new CCalendarCell;
        cell->Reset();
        calendar.Cells().AddTail(cell);
        ++count;
    };
    ForEachCell(*source, [&](CCalendarCell* cell) {
        cell->ForEachOccurrence(source->CellOccurrences(), [&](CCellOccurrence* o) {
            if (o->Overflowed) append();
        });
    });
    ForEachOverflowedBanner(*source, [&](int, TWBanner* b) {
        for (int i = 0; i < b->DaySpan; ++i) append();
    });
    if (count == 0) return;
    calendar.SetRowCnt(count);
    if (!source->IsOverflowOnAnyForm()) return;

    bool schedule = IsScheduleSource(*source);
    bool untimedRow = source->FirstOverflowCell != NULL;
    POSITION next = calendar.Cells().GetHeadPosition();
    int column = 0;
    const CCalendarCell* previous = nullptr;
    POSITION pos = source->Cells().GetHeadPosition();
    while (pos && next) {
        CCalendarCell* cell = source->Cells().GetNext(pos);
        if (!cell->Overflowed) continue;
        bool qualifies;
        if (!schedule) {
            qualifies = cell->OccurrenceCount > 0 &&
                        (HoldsOverflowedOccurrence(*source, *cell) || InOverflowedBannerColumn(*source, *cell));
        } else if (untimedRow) {
            // The untimed cell stands for its day: for its own events, and for
            // the timed ones of the day it had no room to list.
            qualifies = cell->IsUntimedCell() && (cell->OccurrenceCount > 0 || DayHasOverflowedTimedEvent(*source, *cell));
        } else {
            // Without an untimed row the day's slots stand for it.
            qualifies = HoldsOverflowedOccurrence(*source, *cell);
        }
        if (!qualifies) continue;
        bool repeat = !cell->IsUntimedCell() && previous && SameValidDay(cell->Date, previous->Date);
        previous = cell;
        if (repeat) continue;
        CCalendarCell* dated = calendar.Cells().GetNext(next);
        dated->Date = cell->Date;
        dated->Row = OVERFLOW_ROW;
        dated->Column = static_cast<short>(++column);
    }
}

void CollectOverflow(CCalendar& calendar) {
    CCalendar* source = calendar.OverflowSource;
    ForEachCell(calendar, [](CCalendarCell* cell) {
        cell->OccurrenceCount = 0;
        cell->Occurrences = NULL;
    });
    if (!source || !source->IsOverflowOnAnyForm()) return;
    bool schedule = IsScheduleSource(*source);
    bool week = source->GetLayoutType() == LAYOUT_WEEK;
    TWOccurrences& from = source->CellOccurrences();

    ForEachCell(calendar, [&](CCalendarCell* cell) {
        POSITION pos = source->Cells().GetHeadPosition();
        while (pos) {
            CCalendarCell* src = source->Cells().GetNext(pos);
            if (!src->Overflowed || !SameValidDay(src->Date, cell->Date)) continue;
            if (schedule) {
                src->ForEachOccurrence(from, [&](CCellOccurrence* o) {
                    if (!o->Overflowed || o->IsEventDeleted()) return;
                    if (!src->IsUntimedCell() && o->IsInOverflowCell()) return;  // shown in the overflow cell
                    // An event over several slots is listed once for its day.
                    if (!src->IsUntimedCell() && HoldsEvent(calendar, *cell, o->GetEvent())) return;
                    CopyOccurrence(calendar, cell, *o);
                });
                continue;
            }
            if (src->IsUntimedCell()) continue;
            src->ForEachOccurrence(from, [&](CCellOccurrence* o) {
                if (!o->Overflowed || o->IsEventDeleted()) return;
                if (week && o->IsInOverflowCell()) return;  // the week's overflow row shows it
                CopyOccurrence(calendar, cell, *o);
            });
            break;  // the first such cell of the day
        }
    });
    if (schedule) return;
    CopiedBanners copied;
    ForEachOverflowedBanner(*source, [&](int, TWBanner* b) { AddBanner(calendar, *source, *b, copied); });
}

}  // namespace textlay
