#include "embedded_item.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "note_doc.h"
#include "note_view.h"

IMPLEMENT_DYNAMIC(CEmbeddedItem, COleServerItem)
IMPLEMENT_DYNAMIC(CNoteLinkItem, CEmbeddedItem)

namespace {

// The view's text held for as long as the guard lives, released also when
// rendering throws.
class LockedText {
public:
    explicit LockedText(CNoteView* view) : view_(view), text_(view->LockBuffer()) {}
    ~LockedText() { view_->UnlockBuffer(); }
    LockedText(const LockedText&) = delete;
    LockedText& operator=(const LockedText&) = delete;
    LPCTSTR Get() const { return text_; }

private:
    CNoteView* view_;
    LPCTSTR text_;
};

}  // namespace

CEmbeddedItem::CEmbeddedItem(CNoteDoc* pDoc, int nStart, int nEnd)
    : COleServerItem(pDoc, TRUE), m_nStart(nStart), m_nEnd(nEnd)
{
    GetDataSource()->DelayRenderFileData(CF_TEXT);
}

CEmbeddedItem::~CEmbeddedItem() = default;

void CEmbeddedItem::Serialize(CArchive& ar)
{
    // The native data is the whole note, whatever the range.
    if (CNoteDoc* doc = GetDocument()) doc->Serialize(ar);
}

BOOL CEmbeddedItem::GetRangeText(std::string* text) const
{
    CNoteDoc* doc = GetDocument();
    CNoteView* view = doc != NULL ? doc->GetFirstNoteView() : NULL;
    if (view == NULL || view->m_hWnd == NULL) return FALSE;
    LockedText locked(view);
    const std::string all = locked.Get() != NULL ? locked.Get() : "";
    // Unsigned, so that -1 reaches the end of the text.
    const size_t length = all.size();
    const size_t start = std::min(static_cast<size_t>(static_cast<unsigned>(m_nStart)), length);
    const size_t end = std::min(static_cast<size_t>(static_cast<unsigned>(m_nEnd)), length);
    *text = end > start ? all.substr(start, end - start) : std::string();
    return TRUE;
}

BOOL CEmbeddedItem::OnRenderFileData(LPFORMATETC lpFormatEtc, CFile* pFile)
{
    if (lpFormatEtc == NULL || lpFormatEtc->cfFormat != CF_TEXT)
        return COleServerItem::OnRenderFileData(lpFormatEtc, pFile);
    try {
        std::string text;
        if (!GetRangeText(&text)) return FALSE;
        text += '\0';
        pFile->Write(text.data(), static_cast<UINT>(text.size()));
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CEmbeddedItem::OnDraw(CDC* pDC, CSize& rSize)
{
    CNoteDoc* doc = GetDocument();
    CNoteView* view = doc != NULL ? doc->GetFirstNoteView() : NULL;
    if (view == NULL || view->m_hWnd == NULL) return FALSE;
    // The range as indices into the view's text, compared unsigned.
    const UINT length = static_cast<UINT>(view->GetWindowTextLength());
    const UINT start = std::min(static_cast<UINT>(m_nStart), length), end = std::min(static_cast<UINT>(m_nEnd), length);
    const DWORD style = view->GetStyle();
    const bool hscroll = (style & WS_HSCROLL) != 0, vscroll = (style & WS_VSCROLL) != 0;

    CRect client;
    view->GetClientRect(&client);
    client.DeflateRect(1, 1);
    if (hscroll) client.bottom += 1;
    if (vscroll) client.right += 1;

    CRect edit(0, 0, 0, 0);
    view->SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(static_cast<LPRECT>(&edit)));
    if (edit.IsRectEmpty()) edit.SetRect(4, 4, 4, 4);
    const int dx = edit.left - client.left, dy = edit.top - client.top;
    CRect margin(dx, dy, dx, dy);
    if (hscroll) margin.bottom += 1;
    if (vscroll) margin.right += 1;

    CFont* oldFont = pDC->SelectObject(view->GetFont());
    CRect layout(client.left + dx, client.top + dy, client.right - margin.right, INT_MAX);
    pDC->SetBkMode(TRANSPARENT);

    // Measure where the text ends without drawing anything: the view's own
    // layout, which lowers the bottom to the end of the text.
    {
        const int saved = pDC->SaveDC();
        pDC->IntersectClipRect(0, 0, 0, 0);
        const UINT laid = view->PrintInsideRect(pDC, layout, start, end);
        if (laid == start) {
            TEXTMETRIC tm{};
            ::GetTextMetrics(pDC->m_hAttribDC != NULL ? pDC->m_hAttribDC : pDC->m_hDC, &tm);
            layout.bottom = layout.top + tm.tmHeight + tm.tmExternalLeading;
        }
        pDC->RestoreDC(saved);
    }

    pDC->SetWindowOrg(layout.left - margin.left, layout.top - margin.top);
    pDC->SetWindowExt(margin.left + margin.right + layout.Width(), margin.top + margin.bottom + layout.Height());
    pDC->SetBkColor(CNoteView::m_crBkgColor);
    pDC->SetTextColor(CNoteView::m_crTextColor);

    CRect fill = client;
    fill.bottom = 32567;
    CBrush background(CNoteView::m_crBkgColor);
    pDC->FillRect(&fill, &background);
    if (start < end) {
        CRect drawn = layout;
        view->PrintInsideRect(pDC, drawn, start, end);
    }

    layout.InflateRect(margin.left, margin.top, margin.right, margin.bottom);
    pDC->SelectObject(oldFont);

    SIZE size{layout.Width(), layout.Height()};
    DPtoHIMETRIC(&size);
    rSize = CSize(size.cx, size.cy);
    return TRUE;
}

BOOL CEmbeddedItem::OnGetExtent(DVASPECT nDrawAspect, CSize& rSize)
{
    if (nDrawAspect != DVASPECT_CONTENT) return COleServerItem::OnGetExtent(nDrawAspect, rSize);
    HDC screen = ::GetDC(NULL);
    CDC dc;
    dc.Attach(screen);
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(0, 0, 0, 0);
    const BOOL ok = OnDraw(&dc, rSize);
    dc.RestoreDC(saved);
    dc.Detach();
    ::ReleaseDC(NULL, screen);
    return ok;
}

CNoteLinkItem::CNoteLinkItem(CNoteDoc* pDoc, LPCTSTR lpszItemName) : CEmbeddedItem(pDoc)
{
    int start = 0, end = -1;
    if (lpszItemName != NULL) {
        // A missing number keeps its default.
        if (std::sscanf(lpszItemName, "%d", &start) == 1) {
            int first = 0;
            (void)std::sscanf(lpszItemName, "%d %d", &first, &end);
        } else {
            start = 0;
        }
    }
    m_nStart = start;
    m_nEnd = end;
    SetItemName(lpszItemName != NULL ? lpszItemName : "");
}

CNoteLinkItem::CNoteLinkItem(CNoteDoc* pDoc, int nStart, int nEnd) : CEmbeddedItem(pDoc, nStart, nEnd)
{
    CString name;
    name.Format("%d %d", nStart, nEnd);
    SetItemName(name);
}

void CNoteLinkItem::OnShow()
{
    if (CNoteDoc* doc = GetDocument()) doc->SelectRange(m_nStart, m_nEnd);
    COleServerItem::OnShow();
}
