// CNoteApp: the notes application's start-up, splash and exit.
#pragma once

#include <afxole.h>

class CSplashDlg;
#include <vector>

class CNoteApp : public CWinApp {
public:
    CNoteApp();
    ~CNoteApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // The splash goes at the first idle moment after it has been up 2.5 s,
    // or at once on a key or mouse-button press, which still goes on.
    BOOL OnIdle(LONG lCount) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CDocManager m_docManager;
    COleTemplateServer m_server;
    // The note document's class id, stored by containers with every note.
    static const CLSID clsid;
    CSplashDlg* m_pSplash = NULL;  // owns itself; NULL once its window went
    DWORD m_dwSplashTick = 0;
    void RemoveSplash();

    // The stock font of the format bar's boxes, and the bars that exist.
    int m_nBarFont;
    std::vector<HWND> m_formatBars;

protected:
    afx_msg void OnFileNew();
    afx_msg void OnAppAbout();
    afx_msg void OnFileOpen();
    afx_msg void OnAppExit();
    afx_msg void OnPageSetup();
    DECLARE_MESSAGE_MAP()
};

extern CNoteApp theApp;
// The platform the program runs on (GetVersionEx), kept at start-up.
extern DWORD g_dwPlatformId;

// The running application, whichever object it is.
inline CNoteApp& NoteApp() { return *static_cast<CNoteApp*>(AfxGetApp()); }
