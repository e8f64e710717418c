// CNoteApp: the notes application's start-up and exit.
#pragma once

#include <afxwin.h>

class CNoteApp : public CWinApp {
public:
    CNoteApp();
    ~CNoteApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    CDocManager m_docManager;

protected:
    afx_msg void OnFileNew();
    afx_msg void OnPageSetup();
    DECLARE_MESSAGE_MAP()
};

extern CNoteApp theApp;
