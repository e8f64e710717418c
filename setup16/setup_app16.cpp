#include "setup_app16.h"

#include <path.h>

#include <iterator>

#include "file_group.h"
#include "path_check16.h"
#include "program_item_work.h"
#include "setup16_ids.h"
#include "setup_ids.h"

namespace {

// Win32s goes into the Windows directory along with the program.
const LONG kWin32sSpace = 6000000;

}  // namespace

LONG CSetupApp16::SubsystemSpace() const { return m_bWin32sAbsent ? kWin32sSpace : 0; }

int CSetupApp16::WorkAfterCopy(CCopyProgressPage&, const CString&, const CStringArray&, const CStringArray&)
{
    if (!IsGroupSelected(PROGRAM_GROUP) && !m_bRunFromSource)
        return IDD_SUBSYSTEMS;
    TheProgramItemWork().CreateAll();
    // Program Manager's items include the uninstaller's own, which the
    // targets section written before does not name yet.
    if (m_bWriteLog)
        WriteTargetsSection(*m_pLogPath);
    return IDD_FILE_TYPES;
}

const LONG* CSetupApp16::ProgramGroupSpace() const
{
    static const LONG kSpace[3] = {10943235, 8713947, 2229288};
    return kSpace;
}

const CSetupApp::Billboard* CSetupApp16::Billboards(int& nCount) const
{
    static const Billboard kBillboards[] = {
        {IDB_BILLBOARD16_0, IDS_BILLBOARD16_0}, {IDB_BILLBOARD16_1, IDS_BILLBOARD16_1},
        {IDB_BILLBOARD16_2, IDS_BILLBOARD16_2}, {IDB_BILLBOARD16_3, IDS_BILLBOARD16_3},
        {IDB_BILLBOARD16_4, IDS_BILLBOARD16_4}, {IDB_BILLBOARD16_5, IDS_BILLBOARD16_5},
    };
    nCount = int(std::size(kBillboards));
    return kBillboards;
}

UINT CSetupApp16::BillboardTemplate() const { return IDD_BILLBOARD16; }

const CSetupApp::BuildIds& CSetupApp16::Ids() const
{
    static const BuildIds kIds = {
        .noSpacePage = IDD_NO_SPACE16,
        .summaryPage = IDD_SUMMARY16,
        .compuServePage = IDD_COMPUSERVE16,
        .spaceRequired = IDS_SPACE_REQUIRED16,
        .schedulerItem = IDS_SCHEDULER_ITEM16,
        .startupGroup = IDS_STARTUP_GROUP16,
        .compuServeRunSetup = IDS_COMPUSERVE_RUN_SETUP16,
        .uninstallItem = IDS_UNINSTALL_ITEM16,
        .typeMinimal = IDS_TYPE_MINIMAL16,
        .typeTypical = IDS_TYPE_TYPICAL16,
        .typeCustom = IDS_TYPE_CUSTOM16,
    };
    return kIds;
}

int CSetupApp16::NotCompletedPage() const { return IDD_NOT_INSTALLED; }

BOOL CSetupApp16::CheckTargetPath(const CPath& path, BOOL bNothingTicked) const
{
    CString strDir;
    path.GetDriveDir(strDir);
    if (UINT nError = CheckInstallPath16(strDir)) {
        AfxMessageBox(nError, MB_OK);
        return FALSE;
    }
    if (bNothingTicked) {
        AfxMessageBox(IDS_NO_FILES_SELECTED, MB_OK);
        return FALSE;
    }
    return TRUE;
}

int CSetupApp16::ExitInstance()
{
    if (m_filesNotReplaced.GetSize() > 0) {
        CString text;
        text.LoadString(IDS_FILES_NOT_REPLACED);
        for (INT_PTR i = 0; i < m_filesNotReplaced.GetSize(); ++i)
            text += "\n" + m_filesNotReplaced[i];
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
    // /T names a task there, and an uninstall leaves its files to the user.
    FreeAll();
    if (m_nNotifyThread != 0)
        ::PostAppMessage(reinterpret_cast<HTASK>(UINT_PTR(m_nNotifyThread)), WM_SETUP_FINISHED, 0, 0);
    return CWinApp::ExitInstance();
}
