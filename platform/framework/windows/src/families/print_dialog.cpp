// CPrintDialog, CPrintInfo and the application's printer: its defaults, kept
// from the first print on, and the Print Setup command.
#include <afxwin.h>
#include <afxwin/print_dialog.h>

IMPLEMENT_DYNAMIC(CPrintDialog, CObject)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
{
    m_pd.lStructSize = sizeof m_pd;
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.hwndOwner = pParentWnd != NULL ? pParentWnd->m_hWnd : NULL;
    m_pd.nFromPage = m_pd.nToPage = 1;
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
    m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog()
{
    if (m_pd.hDC != NULL) ::DeleteDC(m_pd.hDC);
}

INT_PTR CPrintDialog::DoModal()
{
    if (m_pd.hwndOwner == NULL && AfxGetMainWnd() != NULL) m_pd.hwndOwner = AfxGetMainWnd()->m_hWnd;
    if (m_pd.hDC != NULL) {
        ::DeleteDC(m_pd.hDC);
        m_pd.hDC = NULL;
    }
    return ::PrintDlg(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    const DWORD flags = m_pd.Flags;
    m_pd.Flags |= PD_RETURNDEFAULT;
    const BOOL ok = ::PrintDlg(&m_pd);
    m_pd.Flags = flags;
    return ok;
}

LPDEVMODE CPrintDialog::GetDevMode() const
{
    return m_pd.hDevMode != NULL ? static_cast<LPDEVMODE>(::GlobalLock(m_pd.hDevMode)) : NULL;
}

CString CPrintDialog::Name(WORD DEVNAMES::*offset) const
{
    if (m_pd.hDevNames == NULL) return CString();
    auto* names = static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
    if (names == NULL) return CString();
    CString name(reinterpret_cast<const char*>(names) + names->*offset);
    ::GlobalUnlock(m_pd.hDevNames);
    return name;
}

CString CPrintDialog::GetDeviceName() const { return Name(&DEVNAMES::wDeviceOffset); }
CString CPrintDialog::GetDriverName() const { return Name(&DEVNAMES::wDriverOffset); }
CString CPrintDialog::GetPortName() const { return Name(&DEVNAMES::wOutputOffset); }

HDC CPrintDialog::CreatePrinterDC()
{
    LPDEVMODE mode = GetDevMode();
    m_pd.hDC = ::CreateDC(GetDriverName(), GetDeviceName(), GetPortName(), mode);
    if (mode != NULL) ::GlobalUnlock(m_pd.hDevMode);
    return m_pd.hDC;
}

int CPrintDialog::GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
int CPrintDialog::GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }

int CPrintDialog::GetCopies() const
{
    if (m_pd.Flags & PD_USEDEVMODECOPIES) {
        LPDEVMODE mode = GetDevMode();
        const int copies = mode != NULL ? mode->dmCopies : 1;
        if (mode != NULL) ::GlobalUnlock(m_pd.hDevMode);
        return copies;
    }
    return m_pd.nCopies;
}

CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION))
{
    SetMinPage(1);
    SetMaxPage(0xFFFF);
    m_pPD->m_pd.nFromPage = 1;
    m_pPD->m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo() { delete m_pPD; }

// ---------------------------------------------------------------------------
// The application's printer (one application a process).

namespace {
HGLOBAL gDevMode = NULL;
HGLOBAL gDevNames = NULL;
}  // namespace

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    if (gDevNames == NULL) {
        PRINTDLG pd{};
        pd.lStructSize = sizeof pd;
        pd.Flags = PD_RETURNDEFAULT;
        if (!::PrintDlg(&pd)) return FALSE;
        gDevMode = pd.hDevMode;
        gDevNames = pd.hDevNames;
    }
    pPrintDlg->hDevMode = gDevMode;
    pPrintDlg->hDevNames = gDevNames;
    return TRUE;
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    PRINTDLG defaults{};
    if (GetPrinterDeviceDefaults(&defaults)) {
        pPD->m_pd.hDevMode = defaults.hDevMode;
        pPD->m_pd.hDevNames = defaults.hDevNames;
    }
    const INT_PTR result = pPD->DoModal();
    // The choice is the application's from now on.
    gDevMode = pPD->m_pd.hDevMode;
    gDevNames = pPD->m_pd.hDevNames;
    return result;
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog dialog(TRUE);
    DoPrintDialog(&dialog);
}
