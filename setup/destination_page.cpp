#include "destination_page.h"

#include <drive_enum.h>
#include <path.h>

#include "browse_dir_dialog.h"
#include "destination.h"
#include "path_checks.h"
#include "setup_app.h"
#include "setup_ids.h"
#include "setup_type_page.h"


BEGIN_MESSAGE_MAP(CDestinationPage, CWizardPage)
    ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_BACK, OnBack)
    ON_BN_CLICKED(IDC_DRIVE_SPACE, OnDriveSpace)
END_MESSAGE_MAP()

CDestinationPage::CDestinationPage() : CWizardPage(IDD_DESTINATION, IDD_SETUP_TYPE) {}

CString DestinationDriveDir()
{
    CString strDriveDir;
    CPath path = static_cast<LPCTSTR>(GetSetupApp()->m_pDestinations->GetPathString(0));
    path.GetDriveDir(strDriveDir);
    return strDriveDir;
}

BOOL CDestinationPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    LoadWizardPicture();
    CDestinationMap* pDestinations = GetSetupApp()->m_pDestinations;
    CString strText = pDestinations->GetPathString(0);
    CPath path;
    if (strText.IsEmpty()) {
        CDriveEnum drives;
        TCHAR chDrive = drives.NextFixed() ? drives.GetLetter() : 'C';
        path.SetDrive(chDrive);
        path.SetDir(pDestinations->GetName(0));
    } else {
        path = static_cast<LPCTSTR>(strText);
    }
    path.GetDriveDir(m_strPath);
    UpdateData(FALSE);
    return TRUE;
}

void CDestinationPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PATH, m_strPath);
}

BOOL CheckTargetPath(const CPath& path, BOOL bNothingTicked)
{
    return GetSetupApp()->CheckTargetPath(path, bNothingTicked);
}

BOOL CSetupApp::CheckTargetPath(const CPath& path, BOOL bNothingTicked) const
{
    if (IsFloppyTarget(path)) {
        AfxMessageBox(IDS_FLOPPY, MB_OK);
        return FALSE;
    }
    if (bNothingTicked) {
        AfxMessageBox(IDS_NOTHING_SELECTED, MB_OK);
        return FALSE;
    }
    if (!ValidatePath(path))
        return FALSE;
    if (FreeBytesOf(path) <= 0) {
        AfxMessageBox(IDS_NO_SPACE, MB_OK);
        return FALSE;
    }
    return TRUE;
}

BOOL DestinationsFitPathLimit(CDestinationMap& destinations)
{
    // Each directory of the product holds files with names up to 8.3.
    const int kLongestFileName = 12;
    for (POSITION pos = destinations.GetStartPosition(); pos != NULL;) {
        CDestination* pDestination = destinations.GetNextDestination(pos);
        if (pDestination->GetId() >= 0 && pDestination->GetPath().GetLength() + kLongestFileName > MAX_PATH - 1)
            return FALSE;
    }
    return TRUE;
}

void CDestinationPage::OnOK()
{
    UpdateData(TRUE);
    CPath path;
    path.SetDriveDir(m_strPath);
    if (!CheckTargetPath(path))
        return;
    CDestinationMap* pDestinations = GetSetupApp()->m_pDestinations;
    CString strBefore = pDestinations->GetPathString(0);
    pDestinations->ClearPaths();
    pDestinations->SetPath(0, QualifiedDir(path));
    pDestinations->ResolveAll();
    if (!DestinationsFitPathLimit(*pDestinations)) {
        // Nothing is made under a path whose files the platform cannot name.
        pDestinations->ClearPaths();
        if (!strBefore.IsEmpty())
            pDestinations->SetPath(0, strBefore);
        pDestinations->ResolveAll();
        AfxMessageBox(IDS_PATH_TOO_LONG, MB_OK);
        return;
    }
    CWizardPage::OnOK();
}

void CDestinationPage::OnBack()
{
    SetNextPage(IDD_LICENSE);
    CWizardPage::OnOK();
}

void CDestinationPage::OnBrowse()
{
    UpdateData(TRUE);
    CPath path;
    path.SetDriveDir(m_strPath);
    CBrowseDirDialog dialog(this);
    if (dialog.Browse(path, 0)) {
        path.GetDriveDir(m_strPath);
        UpdateData(FALSE);
    }
}

void CDestinationPage::OnDriveSpace()
{
    UpdateData(TRUE);
    CPath path = static_cast<LPCTSTR>(m_strPath);
    CDriveSpaceDialog dialog(m_strPath, this);
    CString strDrive;
    if (dialog.Run(strDrive) && !strDrive.IsEmpty()) {
        path.SetDrive(strDrive[0]);
        m_strPath = static_cast<LPCTSTR>(path);
        UpdateData(FALSE);
    }
}
