// CNoteApp: the notes application's start-up and exit.
#pragma once

#include <afxole.h>

#include <vector>

class CNoteApp : public CWinApp {
public:
    CNoteApp();
    ~CNoteApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    CDocManager m_docManager;
    COleTemplateServer m_server;
    // The note document's class id, stored by containers with every note.
    static const CLSID clsid;

    // The stock font of the format bar's boxes, and the bars that exist.
    int m_nBarFont;
    std::vector<HWND> m_formatBars;

protected:
    afx_msg void OnFileNew();
    afx_msg void OnPageSetup();
    DECLARE_MESSAGE_MAP()
};

extern CNoteApp theApp;

// The running application, whichever object it is.
inline CNoteApp& NoteApp() { return *static_cast<CNoteApp*>(AfxGetApp()); }
