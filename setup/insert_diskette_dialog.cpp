#include "insert_diskette_dialog.h"

#include "engine_ids.h"
#include "install_engine.h"
#include "path.h"
#include "source_item.h"
#include "string_helpers.h"

CInsertDisketteDialog::CInsertDisketteDialog(CWnd* pParent, LPCTSTR lpszExpectedPath, int nDisk)
    : CDialog(IDD_INSERT_DISKETTE, pParent), m_strExpectedPath(lpszExpectedPath), m_nDisk(nDisk)
{
}

BOOL CInsertDisketteDialog::OnInitDialog()
{
    CInstallEngine* pEngine = CInstallEngine::GetCurrent();
    CString strLabel = pEngine->m_pDiskettes->GetLabel(m_nDisk);
    CString strDrive;
    pEngine->m_pSourcePath->GetDrive(strDrive);
    CString strPrompt;
    if (!strLabel.IsEmpty())
        FormatString(strPrompt, "Please insert the diskette labelled '%s' in drive %s:", static_cast<LPCTSTR>(strLabel),
                     static_cast<LPCTSTR>(strDrive));
    else
        FormatString(strPrompt, "Please insert diskette %d in drive %s:", m_nDisk, static_cast<LPCTSTR>(strDrive));
    SetDlgItemText(IDC_DISKETTE_PROMPT, strPrompt);
    CenterWindow();
    return CDialog::OnInitDialog();
}

void CInsertDisketteDialog::OnOK()
{
    CInstallEngine* pEngine = CInstallEngine::GetCurrent();
    if (IsDisketteTagPresent(*pEngine->m_pSourcePath, m_nDisk) || CPath(m_strExpectedPath).Exists())
        CDialog::OnOK();
    else
        MessageBeep(MB_ICONASTERISK);
}
