#include "note_app.h"

#include "main_frame.h"
#include "note_doc.h"
#include "note_frame.h"
#include "note_view.h"
#include "page_setup_dlg.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CNoteApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
    ON_COMMAND(ID_PAGE_SETUP, OnPageSetup)
END_MESSAGE_MAP()

CNoteApp::CNoteApp()
    : CWinApp(NULL), m_nBarFont(LOBYTE(LOWORD(::GetVersion())) < 4 ? ANSI_VAR_FONT : DEFAULT_GUI_FONT)
{
}
CNoteApp::~CNoteApp() = default;

BOOL CNoteApp::InitInstance()
{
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

    CNoteView::LoadSettings();
    thePageSetupDlg.LoadSettings();

    // The whole command line names one note, blanks and quotes included.
    const bool empty = m_lpCmdLine == NULL || m_lpCmdLine[0] == '\0';
    if (empty) {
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
    thePageSetupDlg.SaveSettings();
    CNoteFrame::SaveShowCmd();
    return CWinApp::ExitInstance();
}

void CNoteApp::OnFileNew() { m_docManager.OnFileNew(); }

void CNoteApp::OnPageSetup() { thePageSetupDlg.DoModal(); }
