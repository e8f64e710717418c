#include "setup_type_page.h"

#include <path.h>

#include <cctype>

#include "path_checks.h"
#include "setup_app.h"
#include "setup_ids.h"
#include "shared_dll.h"

// ---------------------------------------------------------------------------
// Page 125.

BEGIN_MESSAGE_MAP(CSetupTypePage, CWizardPage)
    ON_BN_CLICKED(IDC_MINIMUM, OnMinimum)
    ON_BN_CLICKED(IDC_TYPICAL, OnTypical)
    ON_BN_CLICKED(IDC_CUSTOM, OnCustom)
    ON_BN_CLICKED(IDC_BACK, OnBack)
END_MESSAGE_MAP()

CSetupTypePage::CSetupTypePage() : CWizardPage(IDD_SETUP_TYPE, IDD_PROGRAM_GROUP) {}

CSetupTypePage::~CSetupTypePage() = default;

BOOL CSetupTypePage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    m_minimum.AutoLoad(IDC_MINIMUM, this);
    m_typical.AutoLoad(IDC_TYPICAL, this);
    m_custom.AutoLoad(IDC_CUSTOM, this);
    LoadWizardPicture();
    const LONG* pSpace = GetSetupApp()->m_aSpace;
    UINT nRequired = GetSetupApp()->Ids().spaceRequired;
    m_strMinimumSpace = FormatSpace(nRequired, " ", pSpace[0]);
    m_strTypicalSpace = FormatSpace(nRequired, " ", pSpace[3]);
    m_strCustomSpace = FormatSpace(nRequired, " ", pSpace[6]);
    UpdateData(FALSE);
    return TRUE;
}

void CSetupTypePage::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MINIMUM_SPACE, m_strMinimumSpace);
    DDX_Text(pDX, IDC_TYPICAL_SPACE, m_strTypicalSpace);
    DDX_Text(pDX, IDC_CUSTOM_SPACE, m_strCustomSpace);
}

void CSetupTypePage::CheckSpace(int nType)
{
    if (nType != 1 && nType != 2)
        return;
    if (IsSpaceShort(&GetSetupApp()->m_aSpace[(nType - 1) * 3]))
        SetNextPage(GetSetupApp()->Ids().noSpacePage);
}

void CSetupTypePage::Choose(int nType)
{
    CSetupApp* pApp = GetSetupApp();
    CheckSpace(nType);
    pApp->SelectGroupsByType(nType);
    // Earlier selections stay: nothing is ever unselected.
    if (pApp->m_pRegistry != NULL)
        pApp->m_pRegistry->SelectByOption(nType == 1 ? "1" : "2");
    if (pApp->m_pSharedDlls != NULL)
        pApp->m_pSharedDlls->SelectByOption("1");
    pApp->m_nSetupType = nType;
    CWizardPage::OnOK();
}

void CSetupTypePage::OnMinimum() { Choose(1); }

void CSetupTypePage::OnTypical() { Choose(2); }

void CSetupTypePage::OnOK()
{
    // Enter chooses the setup type whose button has the focus, as it
    // presses any focused push button; otherwise Typical, the default.
    switch (::GetDlgCtrlID(::GetFocus())) {
    case IDC_MINIMUM: OnMinimum(); break;
    case IDC_CUSTOM: OnCustom(); break;
    default: OnTypical(); break;
    }
}

void CSetupTypeButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CBitmapButton::DrawItem(lpDrawItemStruct);
    if (lpDrawItemStruct->itemState & ODS_FOCUS) {
        CRect rect = lpDrawItemStruct->rcItem;
        rect.DeflateRect(4, 4);
        ::DrawFocusRect(lpDrawItemStruct->hDC, &rect);
    }
}

void CSetupTypePage::OnCustom()
{
    SetNextPage(IDD_CUSTOM_OPTIONS);
    GetSetupApp()->m_nSetupType = 3;
    CWizardPage::OnOK();
}

void CSetupTypePage::OnBack()
{
    SetNextPage(IDD_DESTINATION);
    CWizardPage::OnOK();
}

// ---------------------------------------------------------------------------
// Page 150.

BEGIN_MESSAGE_MAP(CNoSpacePage, CWizardPage)
    ON_BN_CLICKED(IDC_CHANGE_PATH, OnChangePath)
    ON_BN_CLICKED(IDC_CHANGE_OPTION, OnChangeOption)
END_MESSAGE_MAP()

CNoSpacePage::CNoSpacePage() : CWizardPage(GetSetupApp()->Ids().noSpacePage, IDD_PROGRAM_GROUP) {}

CNoSpacePage::~CNoSpacePage() = default;

BOOL CNoSpacePage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    LoadWizardPicture();
    SetDefID(IDC_CHANGE_PATH);
    GetDlgItem(IDC_CHANGE_PATH)->SetFocus();
    return FALSE;
}

void CNoSpacePage::OnChangePath()
{
    SetNextPage(IDD_DESTINATION);
    GoToPage(IDD_DESTINATION);
}

void CNoSpacePage::OnChangeOption()
{
    SetNextPage(IDD_SETUP_TYPE);
    GoToPage(IDD_SETUP_TYPE);
}

// ---------------------------------------------------------------------------
// Dialog 151.

BEGIN_MESSAGE_MAP(CDriveSpaceDialog, CDialog)
    ON_CBN_SELCHANGE(IDC_DRIVE_COMBO, OnSelChangeDrive)
END_MESSAGE_MAP()

CDriveSpaceDialog::CDriveSpaceDialog(LPCTSTR lpszPath, CWnd* pParentWnd) : CDialog(IDD_DRIVE_SPACE, pParentWnd)
{
    if (lpszPath != NULL && lpszPath[0] != '\0')
        m_strDrive = CString(lpszPath).Left(1);
}

void FillDriveCombo(CComboBox& combo, CListBox& list)
{
    list.ResetContent();
    list.Dir(DDL_DRIVES | DDL_EXCLUSIVE, "*");
    for (int i = 0; i < list.GetCount(); ++i) {
        CString strEntry;
        list.GetText(i, strEntry);
        // Entries read "[-c-]".
        if (strEntry.GetLength() < 3)
            continue;
        TCHAR letter[2] = {static_cast<TCHAR>(std::toupper(static_cast<unsigned char>(strEntry[2]))), '\0'};
        combo.AddString(letter);
    }
}

static LONGLONG FreeBytesOfDrive(const CString& strDrive)
{
    if (strDrive.IsEmpty())
        return 0;
    CPath root;
    root.SetDrive(strDrive[0]);
    root.SetDir("\\");
    return FreeBytesOf(root);
}

BOOL CDriveSpaceDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_DRIVE_COMBO));
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_DRIVE_LIST));
    FillDriveCombo(*pCombo, *pList);
    CString d = m_strDrive;
    d.MakeUpper();
    // A path without a drive letter matches no entry: then nothing is selected.
    for (int i = 0; i < pCombo->GetCount(); ++i) {
        CString strEntry;
        pCombo->GetLBText(i, strEntry);
        if (strEntry == d) {
            pCombo->SetCurSel(i);
            break;
        }
    }
    m_strRequired = FormatSpace(GetSetupApp()->Ids().spaceRequired, " ", GetSetupApp()->m_aSpace[6]);
    m_strAvailable = FormatSpace(IDS_SPACE_AVAILABLE, " ", FreeBytesOfDrive(d));
    SetDlgItemText(IDC_DRIVE_REQUIRED, m_strRequired);
    SetDlgItemText(IDC_DRIVE_AVAILABLE, m_strAvailable);
    return TRUE;
}

void CDriveSpaceDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_DRIVE_COMBO, m_strDrive);
}

void CDriveSpaceDialog::OnSelChangeDrive()
{
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_DRIVE_COMBO));
    int nSel = pCombo->GetCurSel();
    if (nSel < 0)
        return;
    pCombo->GetLBText(nSel, m_strDrive);
    m_strAvailable = FormatSpace(IDS_SPACE_AVAILABLE, " ", FreeBytesOfDrive(m_strDrive));
    SetDlgItemText(IDC_DRIVE_AVAILABLE, m_strAvailable);
}

BOOL CDriveSpaceDialog::Run(CString& strDrive)
{
    if (DoModal() != IDOK)
        return FALSE;
    strDrive = m_strDrive;
    return TRUE;
}
