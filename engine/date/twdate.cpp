#include <twdate.h>

namespace {
bool g24Hour = false;

long FloorDiv(long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

bool TWDate::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int TWDate::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Julian day numbers of the proleptic Gregorian calendar (1 January 2000 is
// 2451545), counted from 1 March so that the leap day ends a year.
long TWDate::ToJulian(int year, int month, int day) {
    long y = year - (month <= 2 ? 1 : 0);
    long m = month <= 2 ? month + 9 : month - 3;
    long era = FloorDiv(y, 400);
    long yoe = y - era * 400;
    long doy = (153 * m + 2) / 5 + day - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe + 1721120;
}

void TWDate::FromJulian(long julian, int& year, int& month, int& day) {
    long z = julian - 1721120;
    long era = FloorDiv(z, 146097);
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

long TWDate::JulianDate() const {
    if (Julian != 0 || Year == 0) return Julian;
    return ToJulian(Year, Month, Day);
}

void TWDate::SetDate(int year, int month, int day) {
    Julian = ToJulian(year, month, day);
    JulianToDate();
}

void TWDate::SetDate(long julian) {
    Julian = julian;
    JulianToDate();
}

void TWDate::JulianToDate() {
    if (Julian == 0) return;
    int y, m, d;
    FromJulian(Julian, y, m, d);
    Year = static_cast<short>(y);
    Month = static_cast<short>(m);
    Day = static_cast<short>(d);
}

int TWDate::Weekday() const {
    long j = JulianDate();
    return static_cast<int>(((j + 1) % 7 + 7) % 7);
}

TWDate TWDate::AddMonths(int count) const {
    TWDate d = *this;
    if (d.Year == 0) d.JulianToDate();
    int index = d.Year * 12 + (d.Month - 1) + count;
    return TWDate(index / 12, index % 12 + 1, 1);
}

void TWTimeFormat::GetHourFormat(TWTimeFormat& format) {
    format = TWTimeFormat();
    format.Hour24 = TWTime::Is24HourFormat();
}

BOOL TWTime::Is24HourFormat() { return g24Hour; }
void TWTime::Set24HourFormat(BOOL on) { g24Hour = on != FALSE; }

CString TWTime::TimeToHourString(int minutes, int mode) {
    int hour = (minutes / 60) % 24;
    int minute = minutes % 60;
    int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    CString s;
    switch (mode) {
    case HOUR12: s.Format("%d", hour12); break;
    case TIME12: s.Format("%d:%02d", hour12, minute); break;
    case TIME24: s.Format("%02d:%02d", hour, minute); break;
    default: s.Format("%02d", hour); break;
    }
    return s;
}

CString TWTime::TimeToString(int minutes) {
    if (Is24HourFormat()) return TimeToHourString(minutes, TIME24);
    TWTimeFormat f;
    TWTimeFormat::GetHourFormat(f);
    return TimeToHourString(minutes, TIME12) + " " + ((minutes / 60) % 24 < 12 ? f.AM : f.PM);
}
