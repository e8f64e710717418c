#include "opening_pages.h"

#include "removal_guard.h"

#include <pump.h>

#include "destination.h"
#include "file_group.h"
#include "program_item.h"
#include "setup_app.h"
#include "setup_ids.h"
#include "source_item.h"
#include "wait_seconds.h"

// ---------------------------------------------------------------------------
// The splash page.

BEGIN_MESSAGE_MAP(CSplashPage, CWizardPage)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CSplashPage::CSplashPage() : CWizardPage(IDD_SPLASH, IDD_WELCOME) {}

BOOL CSplashPage::OnInitDialog()
{
    BOOL result = CWizardPage::OnInitDialog();
    m_splash.LoadBitmap(IDB_SPLASH);
    return result;
}

void CSplashPage::OnPaint()
{
    ValidateRect(NULL);
    SendDlgItemMessage(IDC_SPLASH_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_splash.m_hObject));
}

// Every program item's program file is in the source directory.
static BOOL ProgramsLieInSource(CSetupApp& app)
{
    for (POSITION pos = app.m_pProgramItems->GetStartPosition(); pos != NULL;) {
        CString strKey;
        CProgramItem* pItem = app.m_pProgramItems->GetNextItem(pos, strKey);
        CPath program = *app.m_pSourcePath;
        program.SetFileName(pItem->m_strKey);
        if (!program.Exists())
            return FALSE;
    }
    return TRUE;
}

int CSplashPage::DoPageWork()
{
    CSetupApp* pApp = GetSetupApp();
    CString strProfile = static_cast<LPCTSTR>(*pApp->m_pProfilePath);
    // A reader that throws ends the work here: the error report shows and the
    // splash stays.
    pApp->m_pDestinations->ReadFromProfile(strProfile);
    PumpMessages();
    pApp->m_pGroups->ReadFromProfile(strProfile);
    PumpMessages();
    pApp->m_pProgramItems->ReadFromProfile(strProfile);
    PumpMessages();
    pApp->m_pSources->ReadFromProfile(strProfile);
    PumpMessages();
    pApp->m_pDiskettes->ReadFromProfile(strProfile);
    PumpMessages();
    // Before anything is installed: a registry key that the log would
    // record as another key is a profile error.
    CheckLoggableKeys(*pApp->m_pRegistry);
    CheckLoggableKeys(*pApp->m_pFileTypes);

    if (pApp->m_bRunFromSource) {
        // Running from the source needs the programs there as plain files;
        // media that carry them packed cannot, and the user hears it now.
        if (!ProgramsLieInSource(*pApp)) {
            AfxMessageBox(IDS_CANNOT_RUN_FROM_SOURCE, MB_OK | MB_ICONEXCLAMATION);
            pApp->SetAborted();
            return IDD_NOT_INSTALLED;
        }
        // Everything below destination 0 then lies in the source directory.
        pApp->m_pDestinations->SetPath(0, *pApp->m_pSourcePath);
        pApp->m_pDestinations->ResolveAll();
    }

    static const LONG kSpace[9] = {12637460, 10409172, 2228288, 34519758, 32291470,
                                   2228288,  46655694, 44427406, 2228288};
    for (int i = 0; i < 9; ++i)
        pApp->m_aSpace[i] = kSpace[i];
    WaitSeconds(3);
    return GetNextPage();
}

// ---------------------------------------------------------------------------
// The welcome and licence pages.

CWelcomePage::CWelcomePage()
    : CWizardPage(IDD_WELCOME, GetSetupApp()->m_bRunFromSource ? IDD_PROGRAM_GROUP : IDD_LICENSE)
{
}

BOOL CWelcomePage::OnInitDialog()
{
    BOOL result = CWizardPage::OnInitDialog();
    LoadWizardPicture();
    return result;
}

BEGIN_MESSAGE_MAP(CLicenseAgreementPage, CWizardPage)
    ON_BN_CLICKED(IDC_BACK, OnBack)
END_MESSAGE_MAP()

CLicenseAgreementPage::CLicenseAgreementPage()
    : CWizardPage(IDD_LICENSE, GetSetupApp()->m_bUninstall ? IDD_UNINSTALL : IDD_DESTINATION)
{
}

BOOL CLicenseAgreementPage::OnInitDialog()
{
    LoadWizardPicture();
    CWizardPage::OnInitDialog();
    CPath path = *GetSetupApp()->m_pSourcePath;
    path.SetName("agree");
    path.SetExt("txt");
    CString strFull;
    path.GetFullPath(strFull);
    // The bytes stand as they are: the file's line breaks are CR LF.
    CFile file(strFull, CFile::modeRead | CFile::shareExclusive);
    auto length = static_cast<UINT>(file.GetLength());
    CString strText;
    if (length > 0) {
        LPTSTR buffer = strText.GetBuffer(static_cast<int>(length));
        UINT read = file.Read(buffer, length);
        strText.ReleaseBuffer(static_cast<int>(read));
    }
    SetDlgItemText(IDC_LICENSE_TEXT, strText);
    return TRUE;
}

void CLicenseAgreementPage::OnBack()
{
    SetNextPage(IDD_WELCOME);
    CWizardPage::OnOK();
}

// ---------------------------------------------------------------------------
// The install-conditions page.

CConditionsPage::CConditionsPage() : CWizardPage(IDD_CONDITIONS, IDD_DESTINATION) {}

BOOL CConditionsPage::OnInitDialog()
{
    BOOL result = CWizardPage::OnInitDialog();
    if (!GetSetupApp()->m_bIgnoreConditions)
        SetNextPage(IDD_NOT_INSTALLED);
    return result;
}

void CConditionsPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CONDITIONS_TEXT, m_strConditions);
}
