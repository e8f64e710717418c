#include "week_rows.h"

namespace weeklay {

namespace {
bool IsWeekend(int day) { return day == 0 || day == 6; }
}  // namespace

RowMaps MakeRowMaps(int weekStart, int dayWidthMode, bool overflowRow) {
    RowMaps maps;
    bool weekdaysOnly = dayWidthMode == MODE_WEEKDAYS;
    maps.rows = weekdaysOnly ? 5 : 7;
    maps.rowToDay.fill(OVERFLOW_DAY);
    int s = ((weekStart % 7) + 7) % 7;
    int row = 0;
    // Walking the week from its start gives every shown day the next row;
    // a week starting on Sunday in weekday mode starts with Monday in row 0.
    for (int i = 0; i < 7; ++i) {
        int day = (s + i) % 7;
        if (weekdaysOnly && IsWeekend(day)) {
            maps.dayToRow[static_cast<size_t>(day)] = HIDDEN_DAY;
            continue;
        }
        maps.dayToRow[static_cast<size_t>(day)] = row;
        maps.rowToDay[static_cast<size_t>(row)] = day;
        ++row;
    }
    if (overflowRow) {
        maps.overflowRow = maps.rows;
        maps.rowToDay[static_cast<size_t>(maps.rows)] = OVERFLOW_DAY;
    }
    return maps;
}

int FirstFormRows(int dayWidthMode, bool twoForms, int weekStart, bool overflowRow) {
    if (!twoForms) return (dayWidthMode == MODE_WEEKDAYS ? 5 : 7) + (overflowRow ? 1 : 0);
    switch (dayWidthMode) {
    case MODE_WEEKDAYS: return 3;
    case MODE_WEEKDAYS_TALL: return weekStart >= 4 ? 5 : 4;
    case MODE_WEEKEND_TALL: return weekStart == 1 ? 5 : (weekStart >= 5 ? 3 : 4);
    default: return 4;
    }
}

std::optional<RowHeights> ComputeRowHeights(int c, int m, int r, int mode, bool twoForms, int s, bool overflowRow) {
    if (r <= 0) return std::nullopt;
    RowHeights h;
    if (!twoForms) {
        int a = c - r * m;
        if (a < r) return std::nullopt;
        int even = a / r;
        int weekday2 = overflowRow ? a / 7 - m : a / 6 - m;
        int weekend2 = overflowRow ? a / 14 - m : a / 12 - m;
        int weekday3 = overflowRow ? a / 10 - m : a / 8 - m;
        int weekend3 = overflowRow ? a / 5 - m : (a / 16) * 3 - m;
        // Every mode's heights must hold, so that switching modes never
        // breaks a page that works.
        for (int v : {even, weekday2, weekend2, weekday3, weekend3}) {
            if (v < MIN_ROW_HEIGHT) return std::nullopt;
        }
        switch (mode) {
        case MODE_WEEKDAYS_TALL: h = {weekday2, weekend2, even}; break;
        case MODE_WEEKEND_TALL: h = {weekday3, weekend3, even}; break;
        default: h = {even, even, even}; break;
        }
        return h;
    }
    int b = c - m * (r / 2 + 1);
    if (b < r) return std::nullopt;
    switch (mode) {
    case MODE_WEEKDAYS_TALL:
        if (s == 0 || s == 3) h = {(b / 24) * 7, b / 8, (b / 24) * 7};
        else h = {b / 4, b / 8, 2 * (b / 4)};
        break;
    case MODE_WEEKEND_TALL:
        if (s == 2) h = {b / 4, 5 * (b / 16), b / 4 / 2};
        else if (s == 4) h = {3 * (b / 16), 5 * (b / 16), 7 * (b / 16)};
        else h = {b / 5, 2 * (b / 5), b / 5};
        break;
    default: h = {2 * b / r, 2 * b / r, 2 * b / r}; break;
    }
    if (h.weekday < MIN_ROW_HEIGHT || h.weekend < MIN_ROW_HEIGHT || (overflowRow && h.overflow < MIN_ROW_HEIGHT))
        return std::nullopt;
    return h;
}

SmallCalendarPlacement PlaceSmallCalendars(const CRect& view, bool twoForms) {
    SmallCalendarPlacement p;
    int viewH = view.Height(), viewW = view.Width();
    if (!twoForms) {
        int h = viewH / 10, w = (h / 2) * 3;
        int top = view.top + h / 10;
        p.count = 1;
        p.rects[0].SetRect(view.left, top, view.left + w, top + h);
        return p;
    }
    for (int count = 3; count > 0; --count) {
        for (int d : {9, 10, 11}) {
            int h = viewH / d, w = (h / 2) * 3;
            if (count * w >= viewW) continue;
            int gap = (viewW - count * w) / (count + 1);
            int top = view.top + h / 10;
            p.count = count;
            for (int i = 0; i < count; ++i) {
                int left = view.left + gap + i * (w + gap);
                p.rects[i].SetRect(left, top, left + w, top + h);
            }
            return p;
        }
    }
    return p;  // none fits
}

}  // namespace weeklay
