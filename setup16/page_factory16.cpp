// The 16-bit page table: its own pages, no restart page and none of the
// 32-bit build's other extras; the pages both builds share come from the
// shared table with the 16-bit next page.
#include "file_types_page.h"
#include "setup16_ids.h"
#include "setup_app16.h"
#include "setup_ids.h"
#include "splash_page16.h"
#include "subsystems_page.h"
#include "warning_pages16.h"
#include "wizard_page.h"

namespace {

// The next page of a shared page in the 16-bit chain, or 0 to keep the shared one.
int NextPage16(int nPage)
{
    CSetupApp* pApp = GetSetupApp();
    switch (nPage) {
    case IDD_WELCOME: return pApp->m_bRunFromSource ? IDD_PROGRAM_GROUP : IDD_LICENSE;
    case IDD_DESTINATION: return IDD_SETUP_TYPE;
    case IDD_PROGRAM_GROUP: return pApp->m_bRunFromSource ? IDD_COPY_PROGRESS : IDD_SUMMARY16;
    case IDD_COPY_PROGRESS: return IDD_SUBSYSTEMS;
    case IDD_COMPUSERVE16: return IDD_SUBSYSTEMS;
    case IDD_READ_UNINSTALL_INFO: return pApp->m_bUninstall ? IDD_UNINSTALL : IDD_CONDITIONS;
    case IDD_SETUP_TYPE: return IDD_PROGRAM_GROUP;
    case IDD_CUSTOM_OPTIONS: return IDD_PROGRAM_GROUP;
    case IDD_LICENSE: return pApp->m_bUninstall ? IDD_UNINSTALL : IDD_DESTINATION;
    case IDD_CONDITIONS: return IDD_DESTINATION;
    case IDD_REMOVE_CONFIRM: return IDD_READ_UNINSTALL_INFO;
    case IDD_UNINSTALL: return IDD_REMOVED;
    case IDD_FINISH:
    case IDD_NOT_INSTALLED:
    case IDD_REMOVED: return kEndOfSetup;
    default: return 0;
    }
}

}  // namespace

CWizardPage* CSetupApp16::CreatePage(int nPage)
{
    switch (nPage) {
    case IDD_SPLASH: return new CSplashPage16;
    case IDD_SHARE_WARNING: return new CShareWarningPage16;
    case IDD_OLD_WIN32S: return new COldWin32sPage16;
    case IDD_SUBSYSTEMS: return new CSubsystemsPage;
    case IDD_FILE_TYPES: return new CFileTypesPage;
    // Pages of the 32-bit build only.
    case IDD_RESTART:
    case IDD_NOT_UNINSTALLED: return NULL;
    default: break;
    }
    CWizardPage* pPage = PageFactory32(nPage);
    if (pPage != NULL)
        if (int next = NextPage16(nPage))
            pPage->SetNextPage(next);
    return pPage;
}
