#include <twengine/calendar.h>

#include <cstring>
#include <string>

CCalendar::CCalendar() = default;

CCalendar::~CCalendar() {
    RemoveAllOccurrences();
    RemoveAllBanners();
    m_cells.DeleteAll();
}

void CCalendar::SetViewRect(const CRect& rect) {
    m_viewRect = rect;
    if (m_layout) m_layout->PaperStock.Extent = rect.Width();
    m_fonts.clear();
    m_redoRects = TRUE;
}

void CCalendar::RemoveAllOccurrences() {
    while (!m_occurrences.IsEmpty()) delete m_occurrences.RemoveHead();
    POSITION pos = m_cells.GetHeadPosition();
    while (pos) {
        CCalendarCell* cell = m_cells.GetNext(pos);
        cell->Occurrences = NULL;
        cell->OccurrenceCount = 0;
    }
}

void CCalendar::RemoveAllBanners() {
    m_banners.DeleteAll();
    for (int r = 0; r < BANNER_ROWS; ++r) {
        m_bannersInRow[r] = 0;
        m_firstBanner[r] = NULL;
    }
}

BOOL CCalendar::IsOverflowOnAnyForm() const {
    POSITION pos = m_cells.GetHeadPosition();
    while (pos) {
        if (m_cells.GetNext(pos)->Overflowed) return TRUE;
    }
    return FALSE;
}

BOOL CCalendar::IsVisible(const CRect& rect, CDC* dc) const {
    if (rect.IsRectEmpty()) return FALSE;
    if (!dc || dc->IsPrinting()) return TRUE;
    return dc->RectVisible(&rect);
}

COLORREF CCalendar::ColorOrBW(COLORREF color, BOOL printing) const {
    if (!(printing && m_monochrome)) return color;
    int grey = (GetRValue(color) * 30 + GetGValue(color) * 59 + GetBValue(color) * 11) / 100;
    return grey < 128 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

const void* CCalendar::GetSmallCalendarBitmapBits(int index) const {
    return m_smallCalPicture[Clamp(index, SMALL_CALENDARS)] ? &m_smallCal[Clamp(index, SMALL_CALENDARS)] : nullptr;
}

void CCalendar::FreeSmallCalendarBitmapBits() {
    for (BOOL& present : m_smallCalPicture) present = FALSE;
}

int CCalendar::ScaleFontHeight(LONG height) const {
    LONG base = m_layout ? m_layout->PaperStock.ViewHeight() : 800;
    if (base <= 0) base = 800;
    int h = MulDiv(static_cast<int>(height), m_viewRect.Height(), static_cast<int>(base));
    if (h == 0) h = height < 0 ? -1 : 1;
    return h;
}

CFont* CCalendar::StockFont(const LOGFONT& font) {
    LOGFONT scaled = font;
    scaled.lfHeight = ScaleFontHeight(font.lfHeight);
    scaled.lfWidth = font.lfWidth ? ScaleFontHeight(font.lfWidth) : 0;
    std::string key(reinterpret_cast<const char*>(&scaled), sizeof scaled);
    auto& slot = m_fonts[key];
    if (!slot) {
        slot = std::make_unique<CFont>();
        slot->CreateFontIndirect(&scaled);
    }
    return slot.get();
}
