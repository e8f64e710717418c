#include "note_app.h"

#include "about_dlg.h"
#include "inplace_frame.h"
#include "main_frame.h"
#include "note_doc.h"
#include "note_frame.h"
#include "note_view.h"
#include "page_setup_dlg.h"
#include "resource.h"
#include "splash_dlg.h"

BEGIN_MESSAGE_MAP(CNoteApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
    ON_COMMAND(ID_PAGE_SETUP, OnPageSetup)
END_MESSAGE_MAP()

DWORD g_dwPlatformId = 0;

namespace {
// How long the splash stays at least, and the timer that keeps the idle
// check coming while it is up.
constexpr DWORD kSplashMilliseconds = 2500;
constexpr UINT kSplashTimer = 1;
constexpr UINT kSplashTimerMilliseconds = 500;
}  // namespace

CNoteApp::CNoteApp()
    : CWinApp(NULL), m_nBarFont(LOBYTE(LOWORD(::GetVersion())) < 4 ? ANSI_VAR_FONT : DEFAULT_GUI_FONT)
{
}
CNoteApp::~CNoteApp() = default;

// {7A3E51C2-94B8-4F0D-B1C6-2E5D8A9F0437}
const CLSID CNoteApp::clsid = {0x7A3E51C2, 0x94B8, 0x4F0D, {0xB1, 0xC6, 0x2E, 0x5D, 0x8A, 0x9F, 0x04, 0x37}};

BOOL CNoteApp::InitInstance()
{
    OSVERSIONINFO version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (::GetVersionEx(&version)) g_dwPlatformId = version.dwPlatformId;

    if (!AfxOleInit()) {
        AfxMessageBox(IDS_OLE_INIT_FAILED);
        return FALSE;
    }
    SetRegistryKey(IDS_REGISTRY_KEY);
    CNoteFrame::LoadShowCmd();

    auto* pDocTemplate = new CMultiDocTemplate(IDR_NOTETYPE, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CNoteFrame),
                                               RUNTIME_CLASS(CNoteView));
    pDocTemplate->SetServerInfo(IDR_NOTETYPE_SRVR_EMB, IDR_NOTETYPE_SRVR_IP, RUNTIME_CLASS(CInPlaceFrame));
    m_docManager.AddDocTemplate(pDocTemplate);
    m_pDocManager = &m_docManager;
    // One running program serves every note that containers make.
    m_server.ConnectTemplate(clsid, pDocTemplate, FALSE);

    auto* mainFrame = new CMainFrame;
    if (!mainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL)) return FALSE;
    m_pMainWnd = mainFrame;

    // Started by OLE as a local server: nothing shows until a container asks.
    const BOOL embedded = AfxOleRunEmbedded();
    const int show = embedded ? SW_HIDE : m_nCmdShow;
    m_nCmdShow = SW_HIDE;
    mainFrame->ShowWithSavedPlacement(show);
    const bool emptyCommandLine = m_lpCmdLine == NULL || m_lpCmdLine[0] == '\0';
    if (!embedded) {
        mainFrame->UpdateWindow();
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
        m_server.UpdateRegistry(OAT_INPLACE_SERVER);
        // Only the note type's own open verb: no shell conversation, and the
        // ".txt" extension stays with whoever owns it.
        AfxOleRegisterShellOpen(pDocTemplate);
    }

    // Notes dragged from the shell onto the main window open.
    m_pMainWnd->DragAcceptFiles();
    LoadStdProfileSettings(4);
    CNoteView::LoadSettings();
    thePageSetupDlg.LoadSettings();
    COleTemplateServer::RegisterAll();
    if (embedded) return TRUE;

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
    thePageSetupDlg.SaveSettings();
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

void CNoteApp::OnPageSetup() { thePageSetupDlg.DoModal(); }
