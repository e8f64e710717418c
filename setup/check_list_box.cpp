#include "check_list_box.h"

#include "file_group.h"

BEGIN_MESSAGE_MAP(CCheckListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_CHECKLIST_TOGGLE, OnToggleCurrent)
END_MESSAGE_MAP()

CCheckListBox::~CCheckListBox() = default;

int CCheckListBox::AddItem(CFileGroup* pGroup)
{
    int nIndex = AddString(pGroup->m_strDescription);
    if (nIndex >= 0)
        SetItemDataPtr(nIndex, pGroup);
    return nIndex;
}

CFileGroup* CCheckListBox::GetItemGroup(int nIndex) const
{
    DWORD_PTR data = GetItemData(nIndex);
    if (data == static_cast<DWORD_PTR>(LB_ERR))
        return NULL;
    return reinterpret_cast<CFileGroup*>(data);
}

BOOL CCheckListBox::GetCheck(int nIndex) const
{
    CFileGroup* pGroup = GetItemGroup(nIndex);
    return pGroup != NULL && pGroup->m_bTicked;
}

void CCheckListBox::Toggle(int nIndex)
{
    CFileGroup* pGroup = GetItemGroup(nIndex);
    if (pGroup == NULL)
        return;
    pGroup->m_bTicked = !pGroup->m_bTicked;
    InvalidateItem(nIndex);
    GetParent()->PostMessage(WM_CHECKLIST_TOGGLE, 0, 0);
}

BOOL CCheckListBox::InvalidateItem(int nIndex)
{
    CRect rect;
    if (GetItemRect(nIndex, &rect) == LB_ERR)
        return FALSE;
    InvalidateRect(&rect);
    return TRUE;
}

int CCheckListBox::GetLineHeight()
{
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(GetFont());
    CSize size = dc.GetTextExtent("M", 1);
    dc.SelectObject(pOld);
    return size.cy;
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(GetLineHeight());
}

int CCheckListBox::GetCheckBoxRect(int nIndex, CRect& rect) const
{
    if (nIndex < 0 || nIndex >= GetCount() || GetItemRect(nIndex, &rect) == LB_ERR)
        return -1;
    int m = ::GetSystemMetrics(SM_CXDLGFRAME);
    rect.top += m;
    rect.bottom -= m;
    rect.left += m;
    rect.right = rect.left + rect.Height();
    return 0;
}

int CCheckListBox::HitTest(CPoint point, BOOL bClamp)
{
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        return -1;
    int nHeight = GetLineHeight();
    if (nHeight <= 0)
        return -1;
    int nIndex = point.y / nHeight + GetTopIndex();
    if (nIndex >= GetCount())
        return bClamp ? GetCount() : -1;
    return nIndex;
}

void CCheckListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    int nIndex = HitTest(point, TRUE);
    CRect box;
    // A click below the last line has no box: the list's own handling only.
    if (nIndex < 0 || GetCheckBoxRect(nIndex, box) != 0 || !box.PtInRect(point)) {
        CListBox::OnLButtonDown(nFlags, point);
        return;
    }
    CListBox::OnLButtonDown(nFlags, point);
    Toggle(nIndex);
}

LRESULT CCheckListBox::OnToggleCurrent(WPARAM, LPARAM)
{
    Toggle(GetCurSel());
    return 0;
}

void DrawCheckBox(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, BOOL bTicked)
{
    CGdiObject* pOld = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(nLeft, nTop, nRight, nBottom);
    if (bTicked) {
        pDC->MoveTo(nLeft, nTop);
        pDC->LineTo(nRight - 1, nBottom - 1);
        pDC->MoveTo(nLeft, nBottom - 1);
        pDC->LineTo(nRight - 1, nTop);
    }
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // A focus change alone draws nothing.
    if (!(lpDrawItemStruct->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        return;
    int nIndex = static_cast<int>(lpDrawItemStruct->itemID);
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    BOOL bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    pDC->SetTextColor(::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    pDC->SetBkColor(::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));

    CRect line = lpDrawItemStruct->rcItem;
    CRect box;
    if (GetCheckBoxRect(nIndex, box) != 0)
        return;
    int m = ::GetSystemMetrics(SM_CXDLGFRAME);
    CString strText;
    GetText(nIndex, strText);
    int nTextHeight = pDC->GetTextExtent("M", 1).cy;
    int nOffset = (line.Height() - nTextHeight) / 2;
    if (nOffset < 0)
        nOffset = 0;
    pDC->ExtTextOut(line.left + 2 * m + box.Width(), line.top + nOffset, ETO_OPAQUE, &line, strText,
                    static_cast<UINT>(strText.GetLength()), NULL);
    // On the highlight the box is drawn in the highlight's text colour, so
    // that its frame and its cross stay visible on a selected line.
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    CPen* pOldPen = bSelected ? pDC->SelectObject(&pen) : NULL;
    DrawCheckBox(pDC, box.left, box.top, box.right, box.bottom, GetCheck(nIndex));
    if (pOldPen != NULL)
        pDC->SelectObject(pOldPen);
}
