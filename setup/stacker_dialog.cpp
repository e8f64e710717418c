#include "stacker_dialog.h"

#include "copy_ids.h"

#include <cstdlib>

CStackerDialog::CStackerDialog(CWnd* pParent, int& nDelay) : CDialog(IDD_STACKER, pParent), m_nDelay(nDelay)
{
}

BOOL CStackerDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // No is the answer for nearly everyone: it is the default and has the focus.
    SetDefID(IDCANCEL);
    GotoDlgCtrl(GetDlgItem(IDCANCEL));
    CenterWindow();
    CString value;
    value.Format("%d", m_nDelay);
    SetDlgItemText(IDC_DELAY, value);
    return FALSE;
}

void CStackerDialog::OnOK()
{
    CString text;
    GetDlgItemText(IDC_DELAY, text);
    // Text that is no number reads as 0, which the lower bound raises.
    long delay = std::strtol(text, NULL, 10);
    if (delay < kMinimumDelay) delay = kMinimumDelay;
    if (delay > kMaximumDelay) delay = kMaximumDelay;
    m_nDelay = int(delay);
    EndDialog(IDOK);
}

void CStackerDialog::OnCancel()
{
    m_nDelay = 0;
    EndDialog(IDCANCEL);
}
