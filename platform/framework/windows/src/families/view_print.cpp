// A view's print run: the Print dialog, then page after page on the printer's
// device context; and the edit view's printing of its text, page by page.
#include <afxwin.h>
#include <afxwin/print_dialog.h>
#include <afxwin/print_preview.h>

#include <algorithm>
#include <string>

// ---------------------------------------------------------------------------
// CView

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    // Without a known last page only the first is printed, unless the view
    // knows better.
    if (pInfo != NULL) pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* app = AfxGetApp();
    CPrintDialog* pd = pInfo->m_pPD;
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        PRINTDLG defaults{};
        if (app == NULL || !app->GetPrinterDeviceDefaults(&defaults)) return FALSE;
        pd->m_pd.hDevMode = defaults.hDevMode;
        pd->m_pd.hDevNames = defaults.hDevNames;
        if (pd->m_pd.hDC == NULL) pd->CreatePrinterDC();
    } else {
        pd->m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
        pd->m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
        if (app == NULL || app->DoPrintDialog(pd) != IDOK) return FALSE;
    }
    return pd->m_pd.hDC != NULL;
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    const MSG* msg = GetCurrentMessage();
    if (msg != NULL && msg->message == WM_COMMAND && LOWORD(msg->wParam) == ID_FILE_PRINT_DIRECT) info.m_bDirect = TRUE;
    if (!OnPreparePrinting(&info)) return;

    CDC dc;
    dc.Attach(info.m_pPD->m_pd.hDC);
    dc.m_bPrinting = TRUE;
    OnBeginPrinting(&dc, &info);

    CString title = m_pDocument != NULL ? m_pDocument->GetTitle() : CString();
    DOCINFO doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = title;
    bool failed = dc.StartDoc(&doc) == SP_ERROR;
    if (failed) AfxMessageBox("Failed to start print job.");

    UINT first = info.GetMinPage(), last = info.GetMaxPage();
    if (info.m_pPD->PrintRange()) {
        first = std::max<UINT>(first, info.GetFromPage());
        last = std::min<UINT>(last, info.GetToPage());
    }
    for (info.m_nCurPage = first; !failed && info.m_nCurPage <= last; ++info.m_nCurPage) {
        OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting) break;
        if (dc.StartPage() == SP_ERROR) {
            failed = true;
            break;
        }
        info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        dc.DPtoLP(&info.m_rectDraw);
        OnPrint(&dc, &info);
        if (dc.EndPage() == SP_ERROR) failed = true;
    }
    if (failed)
        dc.AbortDoc();
    else
        dc.EndDoc();
    OnEndPrinting(&dc, &info);
    // The print dialog deletes its device context.
    dc.Detach();
}

// ---------------------------------------------------------------------------
// CEditView

BOOL CEditView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CEditView::OnBeginPrinting(CDC* pDC, CPrintInfo*)
{
    m_aPageStart.assign(1, 0);
    m_fontPrinting.DeleteObject();
    if (m_pPrinterFont != NULL) return;
    // The screen font at the printer's resolution.
    CFont* screen = GetFont();
    LOGFONT lf{};
    if (screen != NULL)
        screen->GetLogFont(&lf);
    else
        ::GetObject(::GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
    HDC screenDC = ::GetDC(NULL);
    const int screenY = ::GetDeviceCaps(screenDC, LOGPIXELSY), screenX = ::GetDeviceCaps(screenDC, LOGPIXELSX);
    ::ReleaseDC(NULL, screenDC);
    lf.lfHeight = ::MulDiv(lf.lfHeight, pDC->GetDeviceCaps(LOGPIXELSY), screenY);
    lf.lfWidth = ::MulDiv(lf.lfWidth, pDC->GetDeviceCaps(LOGPIXELSX), screenX);
    m_fontPrinting.CreateFontIndirect(&lf);
}

void CEditView::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_aPageStart.clear();
    m_fontPrinting.DeleteObject();
}

void CEditView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CView::OnPrepareDC(pDC, pInfo);
    if (pInfo == NULL || !pDC->IsPrinting()) return;
    CFont* font = m_pPrinterFont != NULL ? m_pPrinterFont : &m_fontPrinting;
    if (font->GetSafeHandle() != NULL) pDC->SelectObject(font);
    // A page exists once the pages before it have been laid out.
    pInfo->m_bContinuePrinting = TRUE;
    if (pInfo->m_nCurPage > m_aPageStart.size() && !PaginateTo(pDC, pInfo)) pInfo->m_bContinuePrinting = FALSE;
    if (m_aPageStart.empty() || (pInfo->m_nCurPage > 1 && pInfo->m_nCurPage > m_aPageStart.size()))
        pInfo->m_bContinuePrinting = FALSE;
}

BOOL CEditView::PaginateTo(CDC* pDC, CPrintInfo* pInfo)
{
    // The pages are laid out by printing them on an information context of
    // the same printer, which draws nothing.
    const UINT wanted = pInfo->m_nCurPage;
    const CRect savedRect = pInfo->m_rectDraw;
    CDC measure;
    measure.Attach(::CreateIC(TW_PRINTER_DRIVER, TW_PRINTER_NAME, TW_PRINTER_PORT, NULL));
    measure.m_bPrinting = TRUE;
    if (CFont* font = pDC->GetCurrentFont(); font != NULL) measure.SelectObject(font);
    BOOL reached = TRUE;
    pInfo->m_nCurPage = static_cast<UINT>(m_aPageStart.size());
    while (m_aPageStart.size() < wanted) {
        const size_t before = m_aPageStart.size();
        pInfo->m_rectDraw.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
        pDC->DPtoLP(&pInfo->m_rectDraw);
        OnPrint(&measure, pInfo);
        if (m_aPageStart.size() == before) {
            reached = FALSE;  // the text ended on that page
            break;
        }
        ++pInfo->m_nCurPage;
    }
    measure.DeleteDC();
    pInfo->m_nCurPage = wanted;
    pInfo->m_rectDraw = savedRect;
    return reached;
}

void CEditView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    const UINT page = pInfo->m_nCurPage;
    if (page == 0 || page > m_aPageStart.size()) return;
    pDC->SetBkMode(TRANSPARENT);
    const UINT length = GetBufferLength();
    CRect page_rect = pInfo->m_rectDraw;  // the page keeps its rectangle for what comes after
    const UINT next = PrintInsideRect(pDC, page_rect, m_aPageStart[page - 1], length);
    if (page == m_aPageStart.size() && next < length) m_aPageStart.push_back(next);
}

UINT CEditView::PrintInsideRect(CDC* pDC, RECT& rectLayout, UINT nIndexStart, UINT nIndexStop)
{
    CString all;
    GetWindowText(all);
    const std::string text(static_cast<LPCTSTR>(all), static_cast<size_t>(all.GetLength()));
    nIndexStop = std::min<UINT>(nIndexStop, static_cast<UINT>(text.size()));

    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    const int lineHeight = tm.tmHeight + tm.tmExternalLeading;
    // Tab stops are in dialog units, four to an average character, and the
    // average is the one the edit control counts them in (the alphabet's
    // mean width, rounded), so that the text lies as the view shows it.
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE letters{};
    ::GetTextExtentPoint32(pDC->m_hAttribDC, kAlphabet, 52, &letters);
    const int average = letters.cx > 0 ? std::max(1, static_cast<int>((letters.cx / 26 + 1) / 2))
                                       : std::max(1, static_cast<int>(tm.tmAveCharWidth));
    int tabStop = std::max(1, average * m_nTabWidth / 4);
    const int width = rectLayout.right - rectLayout.left;
    auto extent = [&](size_t from, size_t count) {
        return static_cast<int>(LOWORD(::GetTabbedTextExtent(pDC->m_hAttribDC, text.data() + from,
                                                             static_cast<int>(count), 1, &tabStop)));
    };

    int y = rectLayout.top;
    size_t at = nIndexStart;
    while (at < nIndexStop && y + lineHeight <= rectLayout.bottom) {
        size_t end = text.find('\n', at);
        size_t lineEnd = end == std::string::npos ? nIndexStop : std::min<size_t>(end, nIndexStop);
        size_t shown = lineEnd;
        if (shown > at && text[shown - 1] == '\r') --shown;
        // As many whole words as fit; a word wider than the page is cut.
        size_t cut = shown;
        if (extent(at, shown - at) > width) {
            size_t fit = at;
            while (fit < shown && extent(at, fit + 1 - at) <= width) ++fit;
            if (fit == at) fit = at + 1;
            size_t space = text.rfind(' ', fit);
            cut = (space != std::string::npos && space > at && space < fit) ? space + 1 : fit;
        }
        ::TabbedTextOut(pDC->m_hDC, rectLayout.left, y, text.data() + at, static_cast<int>(std::min(cut, shown) - at), 1,
                        &tabStop, rectLayout.left);
        y += lineHeight;
        at = cut < shown ? cut : (lineEnd < text.size() && lineEnd < nIndexStop ? lineEnd + 1 : lineEnd);
    }
    // The rectangle ends where the text does.
    if (y < rectLayout.bottom) rectLayout.bottom = y;
    return static_cast<UINT>(at);
}

// ---------------------------------------------------------------------------
// Print preview: the pages drawn on the screen.

void CView::OnFilePrintPreview()
{
    AfxPrintPreview(this);
}
