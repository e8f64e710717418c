#include "error_report.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

#include "setup_ids.h"

// ---- The expanding dialog

BEGIN_MESSAGE_MAP(CExpandingDialog, CDialog)
    ON_BN_CLICKED(IDC_MORE, OnMore)
END_MESSAGE_MAP()

BOOL CExpandingDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    GetWindowRect(&m_rcFull);
    m_bExpanded = TRUE;
    Toggle();
    return TRUE;
}

void CExpandingDialog::OnMore()
{
    Toggle();
    CWnd* pMore = GetDlgItem(IDC_MORE);
    if (pMore == NULL)
        return;
    CString caption;
    pMore->GetWindowText(caption);
    LPCTSTR from = m_bExpanded ? ">>" : "<<";
    LPCTSTR to = m_bExpanded ? "<<" : ">>";
    int at = caption.Find(from);
    if (at >= 0) {
        caption = caption.Left(at) + to + caption.Mid(at + 2);
        pMore->SetWindowText(caption);
    }
}

void CExpandingDialog::Toggle()
{
    CRect visible;
    CSize size;
    if (m_bExpanded) {
        CRect mark;
        if (CWnd* pMark = GetDlgItem(IDC_COLLAPSE_MARK)) {
            pMark->GetWindowRect(&mark);
            ScreenToClient(&mark);
        }
        CRect collapsed(0, 0, mark.right, mark.bottom);
        ::AdjustWindowRectEx(&collapsed, GetStyle(), FALSE, GetExStyle());
        CRect window;
        GetWindowRect(&window);
        size = collapsed.Size();
        visible = CRect(window.TopLeft(), size);
    } else {
        GetWindowRect(&visible);
        size = m_rcFull.Size();
    }
    SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // Controls out of sight must not take the focus.
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild != NULL; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        CRect rc;
        pChild->GetWindowRect(&rc);
        BOOL inside = visible.PtInRect(rc.TopLeft()) && visible.PtInRect(CPoint(rc.right - 1, rc.bottom - 1));
        if (!inside)
            pChild->EnableWindow(!m_bExpanded);
    }
    m_bExpanded = !m_bExpanded;
}

// ---- The error dialog

BEGIN_MESSAGE_MAP(CErrorDialog, CExpandingDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CErrorDialog::CErrorDialog() : CExpandingDialog(IDD_ERROR)
{
    m_brBackground.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    m_smallFont.Create(NULL, "Arial", 8);
}

CErrorDialog::~CErrorDialog() = default;

void CErrorDialog::DoDataExchange(CDataExchange* pDX)
{
    CExpandingDialog::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate) {
        SendDlgItemMessage(IDC_ERROR_ICON, STM_SETICON, reinterpret_cast<WPARAM>(::LoadIcon(NULL, MAKEINTRESOURCE(m_nIconId))));
    }
    DDX_Text(pDX, IDC_ERROR_OPERATION, m_strOperation);
    DDX_Text(pDX, IDC_ERROR_MESSAGE, m_strMessage);
    DDX_Text(pDX, IDC_ERROR_EXPLANATION, m_strExplanation);
    DDX_Text(pDX, IDC_ERROR_INFO, m_strErrorInfo);
}

BOOL CErrorDialog::OnInitDialog()
{
    CExpandingDialog::OnInitDialog();
    if (m_bCanContinue) {
        CString text;
        text.LoadString(IDS_CONTINUE_OPERATION);
        SetDlgItemText(IDOK, text);
        text.LoadString(IDS_CANCEL_OPERATION);
        SetDlgItemText(IDCANCEL, text);
    } else if (CWnd* pCancel = GetDlgItem(IDCANCEL)) {
        pCancel->ShowWindow(SW_HIDE);
    }
    for (int id : {IDC_ERROR_INFO, IDC_ERROR_EXPLANATION})
        if (CWnd* pItem = GetDlgItem(id))
            pItem->SetFont(&m_smallFont);
    CenterWindow(CWnd::GetDesktopWindow());
    return TRUE;
}

HBRUSH CErrorDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The explanation reads as dialog text, not as an edit field.
    if (pWnd != NULL && pWnd->GetDlgCtrlID() == IDC_ERROR_EXPLANATION) {
        pDC->SetBkColor(::GetSysColor(COLOR_BTNFACE));
        return static_cast<HBRUSH>(m_brBackground.m_hObject);
    }
    return CExpandingDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

// ---- The install profile's exception

IMPLEMENT_DYNAMIC(CInstallProfileException, CXException)

CInstallProfileException::~CInstallProfileException() = default;

BOOL CInstallProfileException::FindMessage()
{
    static const CXMessageEntry kTable[] = {
        {-1, IDS_PROFILE_ERROR, IDS_PROFILE_ERROR_EXPL, 0},
    };
    if (LookupMessage(kTable, 1))
        return TRUE;
    return CXException::FindMessage();
}

// ---- Reporting

namespace {

CString FormatOperation(UINT nMessageId, va_list args)
{
    CString format;
    format.LoadString(nMessageId);
    char buffer[513];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    return buffer;
}

}  // namespace

void ReportError(UINT nMessageId, CException* e, ...)
{
    va_list args;
    va_start(args, e);
    CString operation = FormatOperation(nMessageId, args);
    va_end(args);
    ReportException(int(nMessageId), operation, e, FALSE, 32515);
}

BOOL ReportErrorWithChoice(UINT nMessageId, CException* e, ...)
{
    va_list args;
    va_start(args, e);
    CString operation = FormatOperation(nMessageId, args);
    va_end(args);
    return ReportException(int(nMessageId), operation, e, TRUE, 32515) == IDOK;
}

int ReportException(int nReport, LPCTSTR lpszOperation, CException* e, BOOL bCanContinue, UINT nIconId)
{
    CXException* pMember = NULL;
    std::unique_ptr<CXException, void (*)(CXException*)> made(nullptr, [](CXException* p) { p->Delete(); });
    if (e != NULL && e->IsKindOf(RUNTIME_CLASS(CXException))) {
        pMember = static_cast<CXException*>(e);
    } else {
        made.reset(CXException::FromMfcException(e));
        pMember = made.get();
    }
    if (pMember == NULL) {
        // No memory for a family member: the operation alone is shown.
        return ShowErrorDialog(nReport, lpszOperation, "CException", 0, "", "", 0, bCanContinue, nIconId);
    }
    CString className = pMember->GetRuntimeClass()->m_lpszClassName;
    pMember->LoadMessage();
    return ShowErrorDialog(nReport, lpszOperation, className, pMember->m_nCause, CXException::s_strMessage,
                           CXException::s_strExplanation, CXException::s_nHelpId, bCanContinue, nIconId);
}

int ShowErrorDialog(int nReport, LPCTSTR lpszOperation, LPCTSTR lpszClassName, int nCause, LPCTSTR lpszMessage,
                    LPCTSTR lpszExplanation, UINT, BOOL bCanContinue, UINT nIconId)
{
    CErrorDialog dialog;
    dialog.m_nReport = nReport;
    dialog.m_strOperation = lpszOperation;
    dialog.m_strMessage = lpszMessage;
    dialog.m_strExplanation = lpszExplanation;
    dialog.m_bCanContinue = bCanContinue;
    dialog.m_nIconId = nIconId;
    dialog.m_strErrorInfo.Format("%d.%d (%s)", nReport, nCause, lpszClassName);
    return int(dialog.DoModal());
}
