// CNoteApp: the notes application's start-up and exit.
#pragma once

#include <afxole.h>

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

protected:
    afx_msg void OnFileNew();
    afx_msg void OnPageSetup();
    DECLARE_MESSAGE_MAP()
};

extern CNoteApp theApp;
