// The note view's printing: a header line above and a footer line below each
// page's text, each with its rule; and the tab stops and colour commands.
#include "note_view.h"

#include <afxwin/print_dialog.h>

#include "color_menu.h"
#include "note_doc.h"
#include "page_setup_dlg.h"
#include "tab_stops_dlg.h"

void CNoteView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CEditView::OnBeginPrinting(pDC, pInfo);
    CNoteDoc* doc = GetDocument();
    const CString path = doc != NULL ? doc->GetPathName() : CString();
    const CTime now = CTime::GetCurrentTime();
    // A note never saved, or a file whose time cannot be read, prints with
    // the time of printing.
    CTime file = now;
    CFileStatus status;
    if (path.Find('.') >= 0 && CFile::GetStatus(path, status)) file = status.m_mtime;
    m_timeHeader = thePageSetupDlg.m_nHeaderTime != 0 ? now : file;
    m_timeFooter = thePageSetupDlg.m_nFooterTime != 0 ? now : file;

    if (!pInfo->m_bPreview) return;
    // The preview opens at the page of the caret: every page is laid out,
    // then the last page starting at or before the selection is current.
    CWaitCursor wait;
    pInfo->m_nCurPage = 0xFFFF;
    OnPrepareDC(pDC, pInfo);
    int start = 0, end = 0;
    GetEditCtrl().GetSel(start, end);
    UINT page = 1;
    while (page < m_aPageStart.size() && m_aPageStart[page] <= static_cast<UINT>(start)) ++page;
    pInfo->m_nCurPage = page;
    pInfo->SetMaxPage(static_cast<UINT>(m_aPageStart.size()));
    pInfo->m_bContinuePrinting = TRUE;
}

void CNoteView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CNoteDoc* doc = GetDocument();
    CString name;
    if (doc != NULL) name = doc->GetPathName().IsEmpty() ? doc->GetTitle() : doc->GetPathName();
    const int page = static_cast<int>(pInfo->m_nCurPage);
    CString header, footer;
    thePageSetupDlg.GetHeaderText(header, m_timeHeader, name, page);
    thePageSetupDlg.GetFooterText(footer, m_timeFooter, name, page);

    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    const int t = tm.tmHeight, q = t / 4;
    const CRect r = pInfo->m_rectDraw;
    CRect body = r;
    if (!header.IsEmpty()) {
        pDC->TextOut(r.left, r.top, header);
        const int y = r.top + t + q;
        pDC->MoveTo(r.left, y);
        pDC->LineTo(r.right, y);
        body.top = y + q;
    }
    if (!footer.IsEmpty()) body.bottom = r.bottom - t - 2 * q;
    pInfo->m_rectDraw = body;
    CEditView::OnPrint(pDC, pInfo);
    pInfo->m_rectDraw = r;
    if (!footer.IsEmpty()) {
        pDC->TextOut(r.left, r.bottom - t, footer);
        const int y = r.bottom - t - q;
        pDC->MoveTo(r.left, y);
        pDC->LineTo(r.right, y);
    }
}

void CNoteView::OnSetTabStops()
{
    CSetTabStops dialog;
    dialog.m_nTabStops = m_nTabWidth / 4;
    if (dialog.DoModal() != IDOK) return;
    CWaitCursor wait;
    SetTabStops(dialog.m_nTabStops * 4);
    m_nTabStops = m_nTabWidth;
    if (CNoteDoc* doc = GetDocument(); doc != NULL) doc->UpdateAllItems();
}

void CNoteView::OnTextColor(UINT nId) { SetColors(&m_crTextColor, CTextColorMenu::IdToColor(nId), true); }
void CNoteView::OnBkgColor(UINT nId) { SetColors(&m_crBkgColor, CBkgColorMenu::IdToColor(nId), false); }

void CNoteView::SetColors(COLORREF* pColor, COLORREF color, bool text)
{
    *pColor = color;
    if (CNoteDoc* doc = GetDocument(); doc != NULL) {
        (text ? doc->m_crText : doc->m_crBkg) = color;
        doc->UpdateAllItems();
        doc->UpdateAllViews(NULL);
        doc->SetModifiedFlag();
    }
    Invalidate(TRUE);
    UpdateWindow();
}
