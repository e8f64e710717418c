// A small framework program for the shell: a frame, a modeless page with data
// exchange, a handler that throws, a message box, and an exit code from
// ExitInstance. Its entry is the framework's main().
#include <afxwin.h>

#include "afx_sample_ids.h"

namespace {

class CSamplePage : public CDialog {
public:
    CString m_name;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_SAMPLE_NAME, m_name);
    }
    void OnOK() override
    {
        if (!UpdateData(TRUE)) return;
        if (AfxMessageBox("Hello, " + m_name, MB_OKCANCEL) == IDOK) AfxGetMainWnd()->DestroyWindow();
    }
    void OnCancel() override { AfxGetMainWnd()->DestroyWindow(); }
    // The page goes with its window: it is owned by the frame.
    void PostNcDestroy() override { delete this; }
    afx_msg void OnFail() { AfxThrowNotSupportedException(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSamplePage, CDialog)
    ON_BN_CLICKED(IDC_SAMPLE_FAIL, OnFail)
END_MESSAGE_MAP()

class CSampleApp : public CWinApp {
public:
    CSampleApp() : CWinApp("Afx Sample") {}

    BOOL InitInstance() override
    {
        auto* frame = new CFrameWnd;
        if (!frame->Create(NULL, "Sample Frame")) return FALSE;
        m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOWMAXIMIZED);
        auto* page = new CSamplePage;
        if (!page->Create(IDD_SAMPLE_PAGE, frame)) return FALSE;
        page->ShowWindow(SW_SHOW);
        return TRUE;
    }
    // The program's own exit code, after the framework's.
    int ExitInstance() override { return CWinApp::ExitInstance() + 3; }
};

CSampleApp theApp;

}  // namespace
