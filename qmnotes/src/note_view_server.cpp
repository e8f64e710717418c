// What the note's view does for the containers that show the note: the
// delayed update after edits and width changes, and Copy and Cut with a
// link source.
#include <afxole.h>

#include "embedded_item.h"
#include "note_doc.h"
#include "note_view.h"

namespace {
constexpr UINT_PTR kUpdateTimerId = 1;
constexpr UINT kUpdateDelayMs = 200;
}  // namespace

void CNoteView::StartUpdateTimer()
{
    if (m_nUpdateTimer != 0) KillTimer(m_nUpdateTimer);
    m_nUpdateTimer = static_cast<UINT>(SetTimer(kUpdateTimerId, kUpdateDelayMs, NULL));
    if (m_nUpdateTimer == 0) {
        if (CNoteDoc* doc = GetDocument()) doc->UpdateAllItems();
    }
}

void CNoteView::OnNoteChange()
{
    CEditView::OnEditChange();
    StartUpdateTimer();
}

void CNoteView::OnTimer(UINT nIDEvent)
{
    if (m_nUpdateTimer == 0 || nIDEvent != m_nUpdateTimer) {
        Default();
        return;
    }
    KillTimer(m_nUpdateTimer);
    m_nUpdateTimer = 0;
    if (CNoteDoc* doc = GetDocument()) doc->UpdateAllItems();
}

void CNoteView::OnSize(UINT nType, int cx, int cy)
{
    CEditView::OnSize(nType, cx, cy);
    CFrameWnd* frame = GetParentFrame();
    CNoteDoc* doc = GetDocument();
    if (frame == NULL || doc == NULL || !frame->IsKindOf(RUNTIME_CLASS(COleIPFrameWnd)) || !frame->IsWindowVisible())
        return;
    CEmbeddedItem* item = doc->GetNoteItem();
    if (item == NULL || item->m_nWidth == cx) return;
    CWaitCursor wait;
    item->m_nWidth = cx;
    StartUpdateTimer();
}

void CNoteView::OnDestroy()
{
    if (m_nUpdateTimer != 0) KillTimer(m_nUpdateTimer);
    m_nUpdateTimer = 0;
    CEditView::OnDestroy();
}

void CNoteView::CopyItemToClipboard()
{
    CWaitCursor wait;
    CNoteDoc* doc = GetDocument();
    if (doc == NULL) return;
    int start = 0, end = 0;
    GetEditCtrl().GetSel(start, end);
    if (start == 0 && end == static_cast<int>(GetBufferLength())) {
        if (COleServerItem* item = doc->GetEmbeddedItem()) item->CopyToClipboard(TRUE);
        return;
    }
    CNoteLinkItem item(doc, start, end);
    item.CopyToClipboard(TRUE);
}

void CNoteView::OnNoteCopy() { CopyItemToClipboard(); }

void CNoteView::OnNoteCut()
{
    CopyItemToClipboard();
    CEditView::OnEditCut();
}
