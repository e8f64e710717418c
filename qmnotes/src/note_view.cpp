#include "note_view.h"

#include <cstring>

#include "note_doc.h"

IMPLEMENT_DYNCREATE(CNoteView, CEditView)

BEGIN_MESSAGE_MAP(CNoteView, CEditView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

LOGFONT CNoteView::DefaultDisplayFont()
{
    LOGFONT lf{};
    lf.lfHeight = -16;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

LOGFONT CNoteView::m_lfDisplayFont = CNoteView::DefaultDisplayFont();
LOGFONT CNoteView::m_lfPrinterFont = {};
COLORREF CNoteView::m_crTextColor = RGB(0, 0, 0);
COLORREF CNoteView::m_crBkgColor = RGB(255, 255, 0);
BOOL CNoteView::m_bWordWrap = FALSE;
int CNoteView::m_nTabStops = 32;

CNoteView::CNoteView() { SetTabStops(m_nTabStops); }
CNoteView::~CNoteView() = default;

CNoteDoc* CNoteView::GetDocument() const { return static_cast<CNoteDoc*>(m_pDocument); }

int CNoteView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CEditView::OnCreate(lpcs) == -1) return -1;
    if (m_lfDisplayFont.lfHeight != 0 && m_font.CreateFontIndirect(&m_lfDisplayFont)) SetFont(&m_font, TRUE);
    if (m_lfPrinterFont.lfHeight != 0 && m_fontPrint.CreateFontIndirect(&m_lfPrinterFont)) SetPrinterFont(&m_fontPrint);
    return 0;
}

void CNoteView::ApplyFont(const LOGFONT& lf)
{
    m_font.DeleteObject();
    if (!m_font.CreateFontIndirect(&lf)) return;
    CWaitCursor wait;
    SetFont(&m_font, TRUE);
    m_lfDisplayFont = lf;
    if (CNoteDoc* doc = GetDocument(); doc != NULL) {
        doc->SetModifiedFlag();
        doc->UpdateAllItems();
        doc->UpdateAllViews(NULL);
    }
}
