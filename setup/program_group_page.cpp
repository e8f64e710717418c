#include "program_group_page.h"

#include <dialog_items.h>

#include "program_item.h"
#include "program_manager_dde.h"
#include "setup_app.h"
#include "setup_ids.h"
#include "uninstall_log.h"

namespace {

// The pages on either side.
const int kWelcomePage = IDD_WELCOME;
const int kSetupTypePage = IDD_SETUP_TYPE;
const int kCopyPage = IDD_COPY_PROGRESS;

}  // namespace

BEGIN_MESSAGE_MAP(CProgramGroupPage, CWizardPage)
    ON_LBN_SELCHANGE(IDC_EXISTING_FOLDERS, OnSelChangeFolders)
    ON_BN_CLICKED(IDC_BACK, OnBack)
END_MESSAGE_MAP()

CProgramGroupPage::CProgramGroupPage()
    : CWizardPage(IDD_PROGRAM_GROUP, GetSetupApp()->m_bRunFromSource ? kCopyPage : GetSetupApp()->Ids().summaryPage)
{
}

CProgramGroupPage::~CProgramGroupPage() = default;

void CProgramGroupPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EXISTING_FOLDERS, m_folders);
}

BOOL CProgramGroupPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    LoadWizardPicture();
    CSetupApp* pApp = GetSetupApp();
    if (!pApp->m_bBatch) {
        if (!UseShortcuts()) {
            CProgramManagerDde progman;
            progman.ListGroups(&m_folders);
        } else {
            ListProgramFolders();
        }
    }
    SetDlgItemText(IDC_PROGRAM_FOLDER, pApp->m_strCompany);
    return TRUE;
}

void CProgramGroupPage::ListProgramFolders()
{
    CString strPrograms = GetShellFolder("Programs");
    CString strPattern = strPrograms + "\\*";
    WIN32_FIND_DATA data;
    HANDLE hFind = ::FindFirstFile(strPattern, &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do {
        // A plain folder only: hidden, system or read-only ones are not offered.
        if (data.dwFileAttributes == FILE_ATTRIBUTE_DIRECTORY && strcmp(data.cFileName, ".") != 0 &&
            strcmp(data.cFileName, "..") != 0)
            m_folders.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(data.cFileName));
    } while (::FindNextFile(hFind, &data));
    ::FindClose(hFind);
}

void CProgramGroupPage::OnSelChangeFolders()
{
    CString strFolder;
    GetListSelText(this, IDC_EXISTING_FOLDERS, strFolder);
    SetDlgItemText(IDC_PROGRAM_FOLDER, strFolder);
}

void CProgramGroupPage::OnOK()
{
    CSetupApp* pApp = GetSetupApp();
    CString strName;
    GetItemText(this, IDC_PROGRAM_FOLDER, strName);
    UINT nRefusal = 0;
    if (!IsValidProgramFolderName(strName))
        nRefusal = IDS_BAD_PROGRAM_FOLDER;
    else if (strName.GetLength() > kLongestProgramFolderName)
        nRefusal = IDS_LONG_PROGRAM_FOLDER;  // the uninstaller could not find it again
    if (nRefusal != 0) {
        CString strMessage;
        strMessage.LoadString(nRefusal);
        MessageBox(strMessage, pApp->m_strTitle, MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* pEdit = GetDlgItem(IDC_PROGRAM_FOLDER))
            pEdit->SetFocus();
        return;
    }
    pApp->m_strCompany = strName;
    ::WritePrivateProfileString(PMGROUP_SECTION, PMGROUP_KEY, strName, *pApp->m_pLogPath);
    if (pApp->m_bRunFromSource) {
        pApp->SelectGroupsByType(2);
        pApp->m_pRegistry->SelectByOption("2");
        pApp->m_pSharedDlls->SelectByOption("1");
    }
    CWizardPage::OnOK();
}

void CProgramGroupPage::OnBack()
{
    SetNextPage(GetSetupApp()->m_bRunFromSource ? kWelcomePage : kSetupTypePage);
    CWizardPage::OnOK();
}
