#include "note_app.h"

#include "inplace_frame.h"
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

CNoteApp::CNoteApp() : CWinApp(NULL) {}
CNoteApp::~CNoteApp() = default;

// {7A3E51C2-94B8-4F0D-B1C6-2E5D8A9F0437}
const CLSID CNoteApp::clsid = {0x7A3E51C2, 0x94B8, 0x4F0D, {0xB1, 0xC6, 0x2E, 0x5D, 0x8A, 0x9F, 0x04, 0x37}};

BOOL CNoteApp::InitInstance()
{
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
    if (!embedded) {
        mainFrame->UpdateWindow();
        m_server.UpdateRegistry(OAT_INPLACE_SERVER);
        // Only the note type's own open verb: no shell conversation, and the
        // ".txt" extension stays with whoever owns it.
        AfxOleRegisterShellOpen(pDocTemplate);
    }

    CNoteView::LoadSettings();
    thePageSetupDlg.LoadSettings();
    COleTemplateServer::RegisterAll();
    if (embedded) return TRUE;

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
