#include <twengine/plugin.h>
#include <twengine/document.h>

BOOL TWLayoutPlugin::Load(int layoutType, CString& error) {
    Unload();
    CString file = layoutType >= 0 && layoutType < LAYOUT_TYPES ? TWEngineString(IDS_LAYOUT_FILE_FIRST + layoutType)
                                                                 : CString();
    HMODULE module = file.IsEmpty() ? NULL : ::LoadLibrary(file);
    if (module) {
        m_buildOccurrences = reinterpret_cast<PFN_BuildCalendarOccurrenceTable>(
            ::GetProcAddress(module, "BuildCalendarOccurrenceTable"));
        m_draw = reinterpret_cast<PFN_DrawCalendar>(::GetProcAddress(module, "DrawCalendar"));
        m_buildCells = reinterpret_cast<PFN_BuildCalendarCellTable>(::GetProcAddress(module, "BuildCalendarCellTable"));
        m_off = reinterpret_cast<PFN_OffCalendar>(::GetProcAddress(module, "OffCalendar"));
        if (m_buildOccurrences && m_draw && m_buildCells && m_off) {
            m_module = module;
            return TRUE;
        }
        ::FreeLibrary(module);
    }
    m_buildOccurrences = nullptr;
    m_draw = nullptr;
    m_buildCells = nullptr;
    m_off = nullptr;
    error = TWEngineString(IDS_MISSING_LAYOUT);
    return FALSE;
}

void TWLayoutPlugin::Unload() {
    if (m_module) ::FreeLibrary(m_module);
    m_module = NULL;
}

namespace {
void DrawSilently(TWLayoutPlugin& plugin, CCalendar& calendar, CDC* dc, int form) {
    calendar.SetNoDisplay(TRUE);
    calendar.SetFormIndex(form);
    plugin.DrawCalendar(calendar, dc);
    calendar.SetNoDisplay(FALSE);
}
}  // namespace

int DrawCalendarForm(TWLayoutPlugin& plugin, CCalendar& calendar, CDC* dc, int form) {
    if (form > 1 && calendar.GetRedoRects()) DrawSilently(plugin, calendar, dc, 1);
    while (calendar.GetTotalFormsCal() < form - 1 && calendar.GetTotalFormsCal() < calendar.GetTotalFormsReq()) {
        int before = calendar.GetTotalFormsCal();
        DrawSilently(plugin, calendar, dc, before + 1);
        if (calendar.GetTotalFormsCal() == before) break;  // a plug-in that lays out no more
    }
    calendar.SetFormIndex(form);
    plugin.DrawCalendar(calendar, dc);
    return calendar.GetFormIndex();
}
