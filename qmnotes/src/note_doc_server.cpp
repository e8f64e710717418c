// The note as an OLE server document: its items and their updates.
#include "embedded_item.h"
#include "note_doc.h"
#include "note_view.h"

void CNoteDoc::UpdateAllItems() { COleServerDoc::UpdateAllItems(NULL, 0L, NULL, DVASPECT_CONTENT); }

COleServerItem* CNoteDoc::OnGetEmbeddedItem() { return new CEmbeddedItem(this); }

COleServerItem* CNoteDoc::OnGetLinkedItem(LPCTSTR lpszItemName)
{
    if (COleServerItem* item = COleServerDoc::OnGetLinkedItem(lpszItemName)) return item;
    return new CNoteLinkItem(this, lpszItemName);
}

void CNoteDoc::SelectRange(int nStart, int nEnd)
{
    CNoteView* view = GetFirstNoteView();
    if (view == NULL || view->m_hWnd == NULL) return;
    view->SendMessage(EM_SETSEL, static_cast<WPARAM>(nStart), static_cast<LPARAM>(nEnd));
    view->SendMessage(EM_SCROLLCARET, 0, 0);
}

void CNoteDoc::OnUpdateNow() { UpdateAllItems(); }

void CNoteDoc::OnCancelInPlace()
{
    if (IsInPlaceActive()) OnDeactivateUI(FALSE);
}
