#include "edit_colors.h"

#include "note_view.h"

HBRUSH ColorNoteEdit(CDC* pDC, CBrush& brush, COLORREF& crBrush)
{
    pDC->SetTextColor(CNoteView::m_crTextColor);
    pDC->SetBkColor(CNoteView::m_crBkgColor);
    // One brush while the colour stays; a new one when it changed.
    if (brush.GetSafeHandle() == NULL || crBrush != CNoteView::m_crBkgColor) {
        brush.DeleteObject();
        brush.CreateSolidBrush(CNoteView::m_crBkgColor);
        crBrush = CNoteView::m_crBkgColor;
    }
    return static_cast<HBRUSH>(brush.GetSafeHandle());
}
