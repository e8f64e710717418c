// The page table: one line per page, each page's constructor giving its
// template and its next page. The application object chooses the table; the
// 16-bit one (setup16/) hands this one the pages the builds share.
#include "closing_pages.h"
#include "copy_progress_page.h"
#include "custom_options_page.h"
#include "destination_page.h"
#include "opening_pages.h"
#include "program_group_page.h"
#include "setup_app.h"
#include "setup_type_page.h"
#include "small_pages.h"
#include "summary_page.h"
#include "uninstall_pages.h"
#include "wizard_page.h"

#include "setup_ids.h"

CWizardPage* PageFactory(int nPage) { return GetSetupApp()->CreatePage(nPage); }

CWizardPage* PageFactory32(int nPage)
{
    // The pages the builds number differently, by this build's numbers.
    const CSetupApp::BuildIds& ids = GetSetupApp()->Ids();
    if (nPage == ids.compuServePage)
        return new CCompuServePage;
    if (nPage == ids.noSpacePage)
        return new CNoSpacePage;
    if (nPage == ids.summaryPage)
        return new CSummaryPage(IDD_COPY_PROGRESS);
    switch (nPage) {
    case IDD_FINISH: return new CFinishPage;
    case IDD_NOT_INSTALLED: return new CNotInstalledPage;
    case IDD_SPLASH: return new CSplashPage;
    case IDD_SHARE_WARNING: return new CShareWarningPage;
    case IDD_OLD_WIN32S: return new COldWin32sPage;
    case IDD_RESTART: return new CRestartPage;
    case IDD_NOT_UNINSTALLED: return new CNotUninstalledPage;
    case IDD_REMOVE_CONFIRM: return new CRemoveConfirmPage;
    case IDD_REMOVED: return new CRemovedPage;
    case IDD_COPY_PROGRESS: return new CCopyProgressPage(GetSetupApp()->m_bRestartNotNeeded ? IDD_FINISH : IDD_RESTART);
    case IDD_READ_UNINSTALL_INFO: return new CReadUninstallInfoPage;
    case IDD_UNINSTALL: return new CUninstallPage;
    case IDD_WELCOME: return new CWelcomePage;
    case IDD_LICENSE: return new CLicenseAgreementPage;
    case IDD_CONDITIONS: return new CConditionsPage;
    case IDD_DESTINATION: return new CDestinationPage;
    case IDD_SETUP_TYPE: return new CSetupTypePage;
    case IDD_CUSTOM_OPTIONS: return new CCustomOptionsPage;
    case IDD_PROGRAM_GROUP: return new CProgramGroupPage;
    default: return NULL;
    }
}
