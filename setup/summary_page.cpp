#include "summary_page.h"

#include <path.h>

#include "destination.h"
#include "file_group.h"
#include "setup_app.h"
#include "setup_ids.h"

BEGIN_MESSAGE_MAP(CSummaryPage, CWizardPage)
    ON_BN_CLICKED(IDC_BACK, OnBack)
END_MESSAGE_MAP()

CSummaryPage::CSummaryPage(int nNextPage) : CWizardPage(GetSetupApp()->Ids().summaryPage, nNextPage) {}

CSummaryPage::~CSummaryPage() = default;

BOOL CSummaryPage::OnInitDialog()
{
    LoadWizardPicture();
    CWizardPage::OnInitDialog();
    BuildSummary();
    return TRUE;
}

CString CSummaryPage::SummaryText()
{
    CSetupApp* pApp = GetSetupApp();
    const CSetupApp::BuildIds& ids = pApp->Ids();
    UINT nType = pApp->m_nSetupType == 1 ? ids.typeMinimal : pApp->m_nSetupType == 2 ? ids.typeTypical : ids.typeCustom;
    CString strType;
    strType.LoadString(nType);
    // The text grows as long as its parts: long paths and option texts are
    // never cut.
    CString strText;
    strText.Format("Setup Type:\r\n\t%s\r\n", static_cast<LPCTSTR>(strType));
    static const char* const kShown[] = {"program", "art", "samples", "Pics1000", "Pics2000", "Alarms", "Backgrounds"};
    for (const char* name : kShown) {
        // A group the profile does not define is passed over.
        CFileGroup* pGroup = NULL;
        if (pApp->m_pGroups->Lookup(name, pGroup) && pGroup != NULL && pGroup->m_bSelected)
            strText += "\t\t" + pGroup->m_strOptionText + "\r\n";
    }
    strText += "\r\nTargetDirectory\r\n\t" + pApp->m_pDestinations->GetPathString(0) + "\r\n\r\n";
    strText += "Program Folder\r\n\t" + pApp->m_strCompany;
    return strText;
}

void CSummaryPage::BuildSummary() { SetDlgItemText(IDC_SUMMARY_TEXT, SummaryText()); }

void CSummaryPage::OnBack()
{
    SetNextPage(IDD_PROGRAM_GROUP);
    GoToPage(IDD_PROGRAM_GROUP);
}

void CSummaryPage::OnOK()
{
    CPath path = static_cast<LPCTSTR>(GetSetupApp()->m_pDestinations->GetPathString(0));
    if (!path.DirectoryExists() && !path.CreateDirTree(TRUE)) {
        // Copying into a directory that cannot be made would only fail file
        // by file: the page stays.
        AfxMessageBox(IDS_NO_SPACE, MB_OK);
        return;
    }
    CWizardPage::OnOK();
}
