#include "browse_dir_dialog.h"

#include <path.h>

#include "setup_ids.h"

BEGIN_MESSAGE_MAP(CBrowseDirDialog, CFileDialog)
    ON_EN_CHANGE(IDC_NEW_SUBDIR, OnChangeNewDir)
END_MESSAGE_MAP()

// A name that matches no real file, so that only directories matter.
static const char kNoFile[] = "jet31415.926";

CBrowseDirDialog::CBrowseDirDialog(CWnd* pParentWnd)
    : CFileDialog(FALSE, NULL, kNoFile, OFN_ENABLETEMPLATE | OFN_SHOWHELP | OFN_HIDEREADONLY, NULL, pParentWnd)
{
    m_ofn.Flags &= ~static_cast<DWORD>(OFN_EXPLORER);
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_BROWSE_DIR);
}

CBrowseDirDialog::~CBrowseDirDialog() = default;

BOOL CBrowseDirDialog::Browse(CPath& path, int)
{
    m_strDirectory = static_cast<LPCTSTR>(path);
    CPath start = path;
    if (start.ChangeDir()) {
        m_strNewSubdir.Empty();
    } else {
        start.UpDir(&m_strNewSubdir);
        start.ChangeDir();
    }
    m_strInitialDir = static_cast<LPCTSTR>(start);
    m_strCurrentDir = m_strInitialDir;
    m_ofn.lpstrInitialDir = m_strInitialDir;
    if (DoModal() != IDOK)
        return FALSE;
    path.SetDriveDir(m_strDirectory);
    return TRUE;
}

void CBrowseDirDialog::DoDataExchange(CDataExchange* pDX)
{
    if (!m_bInitialised)
        return;
    CFileDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NEW_SUBDIR, m_strNewSubdir);
    DDX_Text(pDX, IDC_BROWSE_DIRECTORY, m_strDirectory);
    DDX_Text(pDX, stc1, m_strCurrentDir);
}

BOOL CBrowseDirDialog::OnInitDialog()
{
    CFileDialog::OnInitDialog();
    m_wizardPicture.AutoLoad(IDC_WIZARD_PICTURE, this);
    CenterWindow(CWnd::GetDesktopWindow());
    m_bInitialised = TRUE;
    // The common dialog shows its own current directory; the new
    // subdirectory and the directory come from Browse.
    CString strShown;
    GetDlgItemText(stc1, strShown);
    if (!strShown.IsEmpty())
        m_strCurrentDir = strShown;
    SetDlgItemText(IDC_NEW_SUBDIR, m_strNewSubdir);
    UpdateDirectory();
    return TRUE;
}

void CBrowseDirDialog::UpdateDirectory()
{
    if (!m_bInitialised)
        return;
    UpdateData(TRUE);
    CPath dir;
    dir.SetDriveDir(m_strCurrentDir);
    if (!m_strNewSubdir.IsEmpty())
        dir.AppendDir(m_strNewSubdir);
    CString strDriveDir;
    dir.GetDriveDir(strDriveDir);
    m_strDirectory = strDriveDir;
    SetDlgItemText(IDC_BROWSE_DIRECTORY, m_strDirectory);
}

void CBrowseDirDialog::OnChangeNewDir() { UpdateDirectory(); }

void CBrowseDirDialog::OnLBSelChangedNotify(UINT, UINT, UINT) { UpdateDirectory(); }

void CBrowseDirDialog::OnOK()
{
    UpdateDirectory();
    // The common dialog's own file-name check is not run; the directory is
    // made later, by the installation.
    if (IsDirectoryAcceptable())
        CDialog::OnOK();
}
