// The calendar program's date library: dates on the proleptic Gregorian
// calendar with Julian day numbers, times of the day and the hour format.
#pragma once

#include <afx.h>

// A date: its Julian day number and its broken-down day, month and year. A
// null date has Julian number 0 and year 0; a date whose year is 0 but whose
// Julian number is set is completed by JulianToDate.
class TWDate {
public:
    long Julian = 0;
    short Day = 0;
    short Month = 0;
    short Year = 0;

    TWDate() = default;
    TWDate(int year, int month, int day) { SetDate(year, month, day); }
    explicit TWDate(long julian) { SetDate(julian); }

    // The Julian day number; from the broken-down date when only that is set.
    long JulianDate() const;
    void SetDate(int year, int month, int day);
    void SetDate(long julian);
    void IncDay(long days = 1) { SetDate(JulianDate() + days); }
    // 0 Sunday .. 6 Saturday.
    int Weekday() const;
    int DaysInMonth() const { return DaysInMonth(Year, Month); }
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);
    // Fills day, month and year from the Julian number.
    void JulianToDate();
    void SetDateNull() { *this = TWDate(); }
    BOOL IsNull() const { return Julian == 0 && Year == 0; }
    // The first day of the month count months after this date's month.
    TWDate AddMonths(int count) const;

    static long ToJulian(int year, int month, int day);
    static void FromJulian(long julian, int& year, int& month, int& day);
};

// The hour format's designators, as the program's settings give them.
class TWTimeFormat {
public:
    CString AM = "AM";
    CString PM = "PM";
    BOOL Hour24 = FALSE;

    static void GetHourFormat(TWTimeFormat& format);
};

// Times of the day in minutes from midnight.
class TWTime {
public:
    // Hour texts: MODE 0 the hour on the 12-hour clock ("9"), MODE 3 the hour
    // on the 24-hour clock ("09"); MODE 1 and 2 add the minutes ("9:30",
    // "09:30").
    enum MODE { HOUR12 = 0, TIME12 = 1, TIME24 = 2, HOUR24 = 3 };

    static BOOL Is24HourFormat();
    // The program's setting; the default is the 12-hour clock.
    static void Set24HourFormat(BOOL on);
    static CString TimeToHourString(int minutes, int mode);
    // A time as the program shows it: "9:30 AM" or "09:30".
    static CString TimeToString(int minutes);
};
