// The settings of one layout of the document.
#pragma once

#include <twengine/styles.h>
#include <twdate.h>

// Layout types (the name string is 130 + type, the plug-in file 230 + type).
enum TWLayoutType {
    LAYOUT_YEAR = 0,
    LAYOUT_MULTIMONTH = 1,
    LAYOUT_MONTH = 2,
    LAYOUT_MULTIWEEK = 3,
    LAYOUT_WEEK = 4,
    LAYOUT_WEEKSCHEDULE = 5,
    LAYOUT_DAY = 6,
    LAYOUT_TEXT = 7,
    LAYOUT_MONTHVIEWER = 8,
    LAYOUT_WEEKVIEWER = 9,
    LAYOUT_DAYVIEWER = 10,
    LAYOUT_TYPES = 11
};

enum { TEXTITEM_TITLE = 0, TEXTITEM_SUBTITLE = 1, TEXTITEM_FOOTER = 2, TEXTITEM_COUNT = 3 };

enum {
    TEXTSTYLE_SMALLCAL = 0,
    TEXTSTYLE_DATETIME = 1,
    TEXTSTYLE_COLHEAD = 2,
    TEXTSTYLE_DAYHEAD = 3,
    TEXTSTYLE_ROWHEAD = 4,
    TEXTSTYLE_AMPMHEAD = 5,
    TEXTSTYLE_INCREMENT = 6,
    TEXTSTYLE_COUNT = 7
};

class TWLayout {
public:
    TWLayout() { ApplyStockStyles(); }
    // The stock settings of a layout of that type.
    void SetDefaults(int type) {
        *this = TWLayout();
        LayoutType = type;
    }

    int LayoutType = LAYOUT_YEAR;
    CTextItem TextItems[TEXTITEM_COUNT];
    CTextStyle TextStyles[TEXTSTYLE_COUNT];
    CBorder CellBorder;
    CBorder CalendarBorder;
    CPaperStock PaperStock;

    // The range: the start date, and the end date (null: the type's own span
    // from the start, a year for a year layout, a week for the week layouts).
    TWDate StartDate;
    TWDate EndDate;
    int WeekStartDay = 0;  // 0 Sunday

    short FirstHour = 8;
    short LastHour = 17;
    short TimeIncrement = 0;
    short UntimedRowMode = 0;
    short DayWidthMode = 0;
    short IncrementShrinkPercent = 0;
    LONG TwoForms = 0;
    LONG ShowSmallCalendars = 0;
    LONG FullWidthMonths = 0;

private:
    void ApplyStockStyles();
};
