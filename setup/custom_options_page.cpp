#include "custom_options_page.h"

#include <path.h>

#include <algorithm>

#include "browse_dir_dialog.h"
#include "destination.h"
#include "destination_page.h"
#include "file_group.h"
#include "path_checks.h"
#include "setup_app.h"
#include "setup_ids.h"
#include "setup_type_page.h"
#include "shared_dll.h"

namespace {

// The bytes a selected group adds to the custom check: total, target part,
// Windows part. The program group's figures are the application object's.
struct GroupSpace {
    const char* name;
    LONG space[3];
};
const GroupSpace kGroupSpace[] = {
    {"art", {5503236, 5503236, 0}},
    {"samples", {12246528, 12246528, 0}},
    {"Clips2000", {8533504, 8533504, 0}},
    {"Clips1000", {3602432, 3602432, 0}},
    {"Backgrounds", {319082, 319082, 0}},
    {"Alarms", {3813452, 3813452, 0}},
};

// What "program" brings along besides its own files.
const LONG kProgramExtra = 1048576;

BOOL IsOfferedInCustom(const CFileGroup* pGroup) { return pGroup->m_nInCustom != 0; }

}  // namespace

BEGIN_MESSAGE_MAP(CCustomOptionsPage, CWizardPage)
    ON_MESSAGE(WM_CHECKLIST_TOGGLE, OnCheckToggled)
    ON_LBN_DBLCLK(IDC_GROUP_LIST, OnDblClkGroups)
    ON_LBN_SELCHANGE(IDC_GROUP_LIST, OnSelChangeGroups)
    ON_BN_CLICKED(IDC_BACK, OnBack)
    ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_DRIVE_SPACE, OnDriveSpace)
    ON_EN_UPDATE(IDC_PATH, OnUpdatePath)
END_MESSAGE_MAP()

CCustomOptionsPage::CCustomOptionsPage() : CWizardPage(IDD_CUSTOM_OPTIONS, IDD_PROGRAM_GROUP) {}

CCustomOptionsPage::~CCustomOptionsPage() = default;

void CCustomOptionsPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GROUP_LIST, m_groups);
    DDX_Text(pDX, IDC_PATH, m_strPath);
    DDX_Text(pDX, IDC_CUSTOM_AVAILABLE, m_strAvailable);
    DDX_Text(pDX, IDC_CUSTOM_REQUIRED, m_strRequired);
}

static CString AvailableText(const CString& strPath)
{
    CPath path;
    path.SetDriveDir(strPath);
    return FormatSpace(IDS_SPACE_AVAILABLE, "\t ", FreeBytesOf(path));
}

BOOL CCustomOptionsPage::OnInitDialog()
{
    CSetupApp* pApp = GetSetupApp();
    m_strPath = DestinationDriveDir();
    m_strRequired = FormatSpace(pApp->Ids().spaceRequired, "\t ", pApp->m_aSpace[6]);
    m_strAvailable = AvailableText(m_strPath);
    CWizardPage::OnInitDialog();
    LoadWizardPicture();
    // The list's lines were measured before it met its object.
    m_groups.SetItemHeight(0, static_cast<UINT>(m_groups.GetLineHeight()));
    for (POSITION pos = pApp->m_pGroups->GetStartPosition(); pos != NULL;) {
        CFileGroup* pGroup = pApp->m_pGroups->GetNextGroup(pos);
        if (!IsOfferedInCustom(pGroup))
            continue;
        pGroup->m_bTicked = TRUE;
        m_groups.AddItem(pGroup);
    }
    m_groups.SetCurSel(0);
    OnSelChangeGroups();
    return TRUE;
}

void CCustomOptionsPage::OnSelChangeGroups()
{
    CFileGroup* pGroup = m_groups.GetCurSel() >= 0 ? m_groups.GetItemGroup(m_groups.GetCurSel()) : NULL;
    SetDlgItemText(IDC_GROUP_DESCRIPTION, pGroup != NULL ? static_cast<LPCTSTR>(pGroup->m_strOptionText) : "");
}

void CCustomOptionsPage::OnDblClkGroups() { m_groups.SendMessage(WM_CHECKLIST_TOGGLE, 0, 0); }

BOOL CCustomOptionsPage::AnyTicked() const
{
    CFileGroupMap* pGroups = GetSetupApp()->m_pGroups;
    for (POSITION pos = pGroups->GetStartPosition(); pos != NULL;)
        if (pGroups->GetNextGroup(pos)->m_bTicked)
            return TRUE;
    return FALSE;
}

LRESULT CCustomOptionsPage::OnCheckToggled(WPARAM, LPARAM)
{
    CSetupApp* pApp = GetSetupApp();
    // The figure shown while ticking comes from the real sizes of the source
    // items, summed in 64 bits.
    LONGLONG llTotal = 0;
    for (int i = 0; i < m_groups.GetCount(); ++i) {
        CFileGroup* pGroup = m_groups.GetItemGroup(i);
        if (pGroup == NULL || !pGroup->m_bTicked)
            continue;
        llTotal += pGroup->GetSize(0, FALSE);
        if (pGroup->m_strName.CompareNoCase(PROGRAM_GROUP) == 0) {
            for (POSITION pos = pApp->m_pGroups->GetStartPosition(); pos != NULL;) {
                CFileGroup* pCompanion = pApp->m_pGroups->GetNextGroup(pos);
                if (pCompanion->m_strOptionText.CompareNoCase(PROGRAM_GROUP) == 0)
                    llTotal += pCompanion->GetSize(0, FALSE);
            }
            llTotal += kProgramExtra;
        }
    }
    pApp->m_aSpace[6] = static_cast<LONG>(std::min<LONGLONG>(llTotal, 0x7FFFFFFF));
    LONGLONG n = llTotal / 1024000;
    if (n == 0 && AnyTicked())
        n = 1;
    m_strRequired = FormatSpace(pApp->Ids().spaceRequired, "\t ", n * 1024000);
    SetDlgItemText(IDC_CUSTOM_REQUIRED, m_strRequired);
    return 0;
}

void CCustomOptionsPage::OnUpdatePath()
{
    GetDlgItemText(IDC_PATH, m_strPath);
    m_strAvailable = AvailableText(m_strPath);
    SetDlgItemText(IDC_CUSTOM_AVAILABLE, m_strAvailable);
}

void CCustomOptionsPage::OnBrowse()
{
    GetDlgItemText(IDC_PATH, m_strPath);
    CPath path;
    path.SetDriveDir(m_strPath);
    CBrowseDirDialog dialog(this);
    if (dialog.Browse(path, 0)) {
        path.GetDriveDir(m_strPath);
        SetDlgItemText(IDC_PATH, m_strPath);
        OnUpdatePath();
    }
}

void CCustomOptionsPage::OnDriveSpace()
{
    GetDlgItemText(IDC_PATH, m_strPath);
    CDriveSpaceDialog dialog(m_strPath, this);
    CString strDrive;
    if (dialog.Run(strDrive) && !strDrive.IsEmpty()) {
        CPath path = static_cast<LPCTSTR>(m_strPath);
        path.SetDrive(strDrive[0]);
        m_strPath = static_cast<LPCTSTR>(path);
        SetDlgItemText(IDC_PATH, m_strPath);
        OnUpdatePath();
    }
}

void CCustomOptionsPage::OnBack()
{
    SetNextPage(IDD_SETUP_TYPE);
    CWizardPage::OnOK();
}

BOOL CCustomOptionsPage::ValidatePath(LPCTSTR lpszPath) { return ::ValidatePath(lpszPath); }

void CCustomOptionsPage::CheckSpace()
{
    CSetupApp* pApp = GetSetupApp();
    LONG* pCustom = &pApp->m_aSpace[6];
    pCustom[0] = pCustom[1] = pCustom[2] = 0;
    // A group the profile does not define counts as not selected.
    if (pApp->IsGroupSelected(PROGRAM_GROUP)) {
        const LONG* pProgram = pApp->ProgramGroupSpace();
        for (int i = 0; i < 3; ++i)
            pCustom[i] += pProgram[i];
        // The system parts that come with the program go into the Windows
        // directory along with it.
        pCustom[0] += pApp->SubsystemSpace();
        pCustom[2] += pApp->SubsystemSpace();
    }
    for (const auto& entry : kGroupSpace)
        if (pApp->IsGroupSelected(entry.name))
            for (int i = 0; i < 3; ++i)
                pCustom[i] += entry.space[i];
    if (IsSpaceShort(pCustom))
        SetNextPage(pApp->Ids().noSpacePage);
}

void CCustomOptionsPage::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CPath path;
    path.SetDriveDir(m_strPath);
    if (!CheckTargetPath(path, !AnyTicked()))
        return;
    CSetupApp* pApp = GetSetupApp();
    pApp->m_pDestinations->ClearPaths();
    pApp->m_pDestinations->SetPath(0, QualifiedDir(path));
    pApp->m_pDestinations->ResolveAll();
    CFileGroup* pProgram = NULL;
    for (POSITION pos = pApp->m_pGroups->GetStartPosition(); pos != NULL;) {
        CFileGroup* pGroup = pApp->m_pGroups->GetNextGroup(pos);
        if (IsOfferedInCustom(pGroup))
            pGroup->m_bSelected = pGroup->m_bTicked;
        if (pGroup->m_strName.CompareNoCase(PROGRAM_GROUP) == 0)
            pProgram = pGroup;
    }
    if (pProgram == NULL || !pProgram->m_bSelected) {
        // The program group page is passed over.
        SetNextPage(pApp->Ids().summaryPage);
    } else {
        for (POSITION pos = pApp->m_pGroups->GetStartPosition(); pos != NULL;) {
            CFileGroup* pGroup = pApp->m_pGroups->GetNextGroup(pos);
            if (pGroup->m_strOptionText.CompareNoCase(PROGRAM_GROUP) == 0)
                pGroup->m_bSelected = TRUE;
        }
        if (pApp->m_pRegistry != NULL)
            pApp->m_pRegistry->SelectByOption("2");
        if (pApp->m_pSharedDlls != NULL)
            pApp->m_pSharedDlls->SelectByOption("1");
        SetNextPage(IDD_PROGRAM_GROUP);
    }
    CheckSpace();
    CWizardPage::OnOK();
}
