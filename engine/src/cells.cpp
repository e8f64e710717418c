#include <twengine/calendar.h>

#include <algorithm>
#include <vector>

CCalendarObj::~CCalendarObj() = default;
CCellOccurrence::~CCellOccurrence() = default;
CCalendarCell::~CCalendarCell() = default;
TWBanner::~TWBanner() = default;

void CCellOccurrence::SetEqual(const CCellOccurrence& other) {
    POSITION keep = Position;
    static_cast<CCellOccurrence&>(*this) = other;
    Position = keep;
}

void CCalendarCell::InitializeCellOccurrences(CCalendar& calendar) {
    ForEachOccurrence(calendar.CellOccurrences(), [](CCellOccurrence* o) {
        o->Rect.SetRectEmpty();
        o->Rect2.SetRectEmpty();
    });
    Overflowed = FALSE;
}

void TWCells::DeleteAll() {
    while (!IsEmpty()) delete RemoveHead();
}

void TWBanners::DeleteAll() {
    while (!IsEmpty()) delete RemoveHead();
}

void TWBanner::SortBannerOccurrences(CCalendar& calendar) {
    TWBanners& banners = calendar.Banners();
    std::vector<TWBanner*> all;
    while (!banners.IsEmpty()) all.push_back(banners.RemoveHead());
    std::stable_sort(all.begin(), all.end(), [](const TWBanner* a, const TWBanner* b) {
        if (a->Row != b->Row) return a->Row < b->Row;
        long sa = a->Date.JulianDate(), sb = b->Date.JulianDate();
        if (sa != sb) return sa < sb;
        return a->DaySpan > b->DaySpan;
    });
    for (int r = 0; r < CCalendar::BANNER_ROWS; ++r) {
        calendar.SetBannersInRow(r, 0);
        calendar.SetFirstBannerInRow(r, NULL);
    }
    for (TWBanner* b : all) {
        POSITION pos = banners.AddTail(b);
        b->SetPosition(pos);
        if (calendar.BannersInRow(b->Row) == 0) calendar.SetFirstBannerInRow(b->Row, pos);
        calendar.SetBannersInRow(b->Row, calendar.BannersInRow(b->Row) + 1);
    }
}
