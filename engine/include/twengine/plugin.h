// A layout plug-in as the engine loads it: by the file name of its layout
// type, through the machine's library search, with its four exports.
#pragma once

#include <afxwin.h>
#include <twengine/calendar.h>

extern "C" {
typedef void (*PFN_BuildCalendarOccurrenceTable)(CCalendar&);
typedef void (*PFN_DrawCalendar)(CCalendar&, CDC*);
typedef void (*PFN_BuildCalendarCellTable)(CCalendar&);
typedef BOOL (*PFN_OffCalendar)(CCalendar&, const TWDate&);
}

class TWLayoutPlugin {
public:
    TWLayoutPlugin() = default;
    TWLayoutPlugin(const TWLayoutPlugin&) = delete;
    TWLayoutPlugin& operator=(const TWLayoutPlugin&) = delete;
    ~TWLayoutPlugin() { Unload(); }

    // Loads the plug-in of the layout type; on failure error is the engine's
    // message 10380 and FALSE is returned.
    BOOL Load(int layoutType, CString& error);
    void Unload();
    BOOL IsLoaded() const { return m_module != NULL; }
    HMODULE Module() const { return m_module; }

    void BuildCalendarCellTable(CCalendar& calendar) { m_buildCells(calendar); }
    void BuildCalendarOccurrenceTable(CCalendar& calendar) { m_buildOccurrences(calendar); }
    void DrawCalendar(CCalendar& calendar, CDC* dc) { m_draw(calendar, dc); }
    BOOL OffCalendar(CCalendar& calendar, const TWDate& date) { return m_off(calendar, date); }

private:
    HMODULE m_module = NULL;
    PFN_BuildCalendarOccurrenceTable m_buildOccurrences = nullptr;
    PFN_DrawCalendar m_draw = nullptr;
    PFN_BuildCalendarCellTable m_buildCells = nullptr;
    PFN_OffCalendar m_off = nullptr;
};

// The host's drawing of one form: the forms before it are laid out without
// display when they are not yet, then form is drawn. Gives the form index
// the plug-in left (the form drawn).
int DrawCalendarForm(TWLayoutPlugin& plugin, CCalendar& calendar, CDC* dc, int form);
