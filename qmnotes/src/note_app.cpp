#include "note_app.h"

#include "about_dlg.h"
#include "main_frame.h"
#include "note_doc.h"
#include "note_frame.h"
#include "note_view.h"
#include "resource.h"
#include "splash_dlg.h"

BEGIN_MESSAGE_MAP(CNoteApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

DWORD g_dwPlatformId = 0;

namespace {
// How long the splash stays at least, and the timer that keeps the idle
// check coming while it is up.
constexpr DWORD kSplashMilliseconds = 2500;
constexpr UINT kSplashTimer = 1;
constexpr UINT kSplashTimerMilliseconds = 500;
}  // namespace

CNoteApp::CNoteApp() : CWinApp(NULL) {}
CNoteApp::~CNoteApp() = default;

BOOL CNoteApp::InitInstance()
{
    OSVERSIONINFO version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (::GetVersionEx(&version)) g_dwPlatformId = version.dwPlatformId;

    SetRegistryKey(IDS_REGISTRY_KEY);
    CNoteFrame::LoadShowCmd();

    m_docManager.AddDocTemplate(new CMultiDocTemplate(IDR_NOTETYPE, RUNTIME_CLASS(CNoteDoc),
                                                      RUNTIME_CLASS(CNoteFrame), RUNTIME_CLASS(CNoteView)));

    auto* mainFrame = new CMainFrame;
    if (!mainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL)) return FALSE;
    m_pMainWnd = mainFrame;

    const int show = m_nCmdShow;
    m_nCmdShow = SW_HIDE;
    mainFrame->ShowWithSavedPlacement(show);
    mainFrame->UpdateWindow();

    const bool emptyCommandLine = m_lpCmdLine == NULL || m_lpCmdLine[0] == '\0';
    // No splash over a minimised window or a note named on the command line.
    if (!mainFrame->IsIconic() && emptyCommandLine) {
        auto* splash = new CSplashDlg;
        if (splash->Create(mainFrame)) {
            m_pSplash = splash;
            splash->ShowWindow(SW_SHOW);
            splash->UpdateWindow();
            splash->SetTimer(kSplashTimer, kSplashTimerMilliseconds, NULL);
        } else {
            delete splash;
        }
    }
    m_dwSplashTick = ::GetTickCount();

    CNoteView::LoadSettings();

    // The whole command line names one note, blanks and quotes included.
    if (emptyCommandLine) {
        OnFileNew();
    } else {
        m_docManager.OpenDocumentFile(m_lpCmdLine);
    }
    m_nCmdShow = show;
    mainFrame->UpdateWindow();
    return TRUE;
}

int CNoteApp::ExitInstance()
{
    CNoteView::SaveSettings();
    CNoteFrame::SaveShowCmd();
    return CWinApp::ExitInstance();
}

void CNoteApp::RemoveSplash()
{
    if (m_pSplash == NULL) return;
    CSplashDlg* splash = m_pSplash;
    m_pSplash = NULL;
    splash->DestroyWindow();
    if (m_pMainWnd != NULL && m_pMainWnd->m_hWnd != NULL) m_pMainWnd->UpdateWindow();
}

BOOL CNoteApp::OnIdle(LONG lCount)
{
    const BOOL more = CWinApp::OnIdle(lCount);
    if (m_pSplash == NULL) return more;
    // While the splash is young the idle work stops as usual: its timer
    // brings the next check, so that idle time is never spent spinning.
    if (::GetTickCount() - m_dwSplashTick <= kSplashMilliseconds) return more;
    RemoveSplash();
    return more;
}

BOOL CNoteApp::PreTranslateMessage(MSG* pMsg)
{
    const BOOL handled = CWinApp::PreTranslateMessage(pMsg);
    if (m_pSplash != NULL) {
        switch (pMsg->message) {
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: RemoveSplash(); break;
        default: break;
        }
    }
    return handled;
}

void CNoteApp::OnFileNew() { m_docManager.OnFileNew(); }
void CNoteApp::OnFileOpen() { m_docManager.OnFileOpen(); }

// Exit closes the main window as its close box does, notes asking first.
void CNoteApp::OnAppExit()
{
    if (m_pMainWnd != NULL) m_pMainWnd->SendMessage(WM_CLOSE);
}

void CNoteApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}
