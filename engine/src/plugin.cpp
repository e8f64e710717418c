#include <twengine/plugin.h>
#include <twengine/document.h>

#include <gdi/dib.h>

#include <optional>
#include <vector>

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

BOOL CCalendar::SaveCalendarAsBitmapFile(LPCSTR file, int width, int height) {
    if (!file || width <= 0 || height <= 0) return FALSE;
    TWLayoutPlugin plugin;
    CString error;
    if (!plugin.Load(GetLayoutType(), error)) return FALSE;

    CDC screen;
    screen.Attach(::CreateDC("DISPLAY", NULL, NULL, NULL));
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&screen, width, height);
    CBitmap* old = dc.SelectObject(&picture);
    CRect whole(0, 0, width, height);
    dc.FillSolidRect(&whole, RGB(255, 255, 255));

    CRect view = m_viewRect;
    int form = m_formIndex;
    SetViewRect(whole);
    plugin.BuildCalendarCellTable(*this);
    plugin.BuildCalendarOccurrenceTable(*this);
    DrawCalendarForm(plugin, *this, &dc, FirstCalendarForm());
    dc.SelectObject(old);
    ::DeleteDC(screen.Detach());

    SetViewRect(view);
    m_formIndex = form;
    plugin.BuildCalendarCellTable(*this);
    plugin.BuildCalendarOccurrenceTable(*this);

    std::optional<platform::gdi::Dib> dib = platform::gdi::DibFromBitmap(picture, 24);
    if (!dib) return FALSE;
    std::vector<uint8_t> bytes = platform::gdi::WriteBmp(*dib);
    HANDLE out = ::CreateFile(file, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (out == INVALID_HANDLE_VALUE) return FALSE;
    DWORD written = 0;
    BOOL ok = ::WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, NULL) &&
              written == bytes.size();
    ::CloseHandle(out);
    return ok;
}
