#include <twengine/document.h>

#include <dlfcn.h>

HINSTANCE TWEngineInstance() {
    static HINSTANCE self = [] {
        Dl_info info{};
        return dladdr(reinterpret_cast<void*>(&TWEngineInstance), &info) ? static_cast<HINSTANCE>(info.dli_fbase)
                                                                          : HINSTANCE(NULL);
    }();
    return self;
}

CString TWEngineString(UINT id) {
    char buf[256];
    int n = ::LoadString(TWEngineInstance(), id, buf, sizeof buf);
    return n > 0 ? CString(buf) : CString();
}

TWCalDoc::TWCalDoc() : m_calendar(std::make_unique<CCalendar>()) {
    for (int i = 0; i < LAYOUTS; ++i) {
        m_layouts[i] = std::make_unique<TWLayout>();
        m_layouts[i]->SetDefaults(i < LAYOUT_TYPES ? i : LAYOUT_YEAR);
    }
    m_calendar->SetEvents(&m_events);
    SelectLayout(LAYOUT_YEAR);
}

TWCalDoc::~TWCalDoc() = default;

TWLayout* TWCalDoc::Layouts(int index) { return index >= 0 && index < LAYOUTS ? m_layouts[index].get() : NULL; }

void TWCalDoc::SelectLayout(int index) {
    if (TWLayout* layout = Layouts(index)) {
        m_calendar->SetLayout(layout);
        m_calendar->SetRedoRects(TRUE);
    }
}

CCalendar* TWCalDoc::OverflowCalendar() {
    m_overflow = std::make_unique<CCalendar>();
    m_overflow->SetLayout(Layouts(LAYOUT_TEXT));
    m_overflow->SetEvents(&m_events);
    m_overflow->SetKeyDate(m_calendar->GetKeyDate());
    m_overflow->SetViewRect(m_calendar->ViewRect());
    m_overflow->OverflowSource = m_calendar.get();
    return m_overflow.get();
}

CTwwinApp::CTwwinApp()
    : m_doc(std::make_unique<TWCalDoc>()),
      m_strings(std::make_unique<CDynLinkLibrary>(TWEngineInstance(), TWEngineInstance())) {}

CTwwinApp::~CTwwinApp() = default;
