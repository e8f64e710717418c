// The calendar program's document and application object, as the SnapStyle
// library and the host reach them.
#pragma once

#include <afxwin.h>
#include <twengine/calendar.h>

#include <memory>

class TWCalDoc {
public:
    enum { LAYOUTS = 12 };
    TWCalDoc();
    TWCalDoc(const TWCalDoc&) = delete;
    TWCalDoc& operator=(const TWCalDoc&) = delete;
    ~TWCalDoc();

    // Layout 0..10 is the layout of that type, 11 the one for all layouts;
    // NULL outside 0..11.
    TWLayout* Layouts(int index);
    CCalendar* Calendar() { return m_calendar.get(); }
    CEventList& Events() { return m_events; }
    // Makes layout index the calendar's.
    void SelectLayout(int index);
    // The overflow page of the calendar: a calendar of the text layout whose
    // source is the calendar, over the events its cells could not show when
    // its forms were last drawn, in the calendar's view. Made afresh on each
    // call; the text plug-in draws it.
    CCalendar* OverflowCalendar();

private:
    std::unique_ptr<TWLayout> m_layouts[LAYOUTS];
    CEventList m_events;
    std::unique_ptr<CCalendar> m_calendar;
    std::unique_ptr<CCalendar> m_overflow;
};

// The calendar program's application object: one document, and the engine's
// strings joined to the resource chain.
class CTwwinApp : public CWinApp {
public:
    CTwwinApp();
    ~CTwwinApp() override;
    TWCalDoc* CurrentDoc() { return m_doc.get(); }

private:
    std::unique_ptr<TWCalDoc> m_doc;
    std::unique_ptr<CDynLinkLibrary> m_strings;
};

// The engine's own module (its strings: layout names 130..141, plug-in files
// 230..240, "To Do" 8064, 10380).
HINSTANCE TWEngineInstance();
CString TWEngineString(UINT id);

enum {
    IDS_LAYOUT_NAME_FIRST = 130,
    IDS_LAYOUT_ALL = 141,
    IDS_LAYOUT_FILE_FIRST = 230,
    IDS_TODO = 8064,
    IDS_MISSING_LAYOUT = 10380
};
