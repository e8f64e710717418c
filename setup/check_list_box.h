// The owner-drawn list of the custom page: each line is a file group with a
// check box in front of its description; the group's ticked flag is the box.
#pragma once

#include <afxwin.h>

class CFileGroup;

// Sent to the list it toggles the current line; posted by the list to its
// parent after every toggle. wParam and lParam are 0.
#define WM_CHECKLIST_TOGGLE (WM_USER + 0x18F)

class CCheckListBox : public CListBox {
public:
    CCheckListBox() = default;
    ~CCheckListBox() override;

    int AddItem(CFileGroup* pGroup);
    CFileGroup* GetItemGroup(int nIndex) const;
    BOOL GetCheck(int nIndex) const;
    void Toggle(int nIndex);
    BOOL InvalidateItem(int nIndex);
    int GetLineHeight();
    // -1 when the line has no rectangle, else 0.
    int GetCheckBoxRect(int nIndex, CRect& rect) const;
    // The line under a client point; -1 outside the client area; past the last
    // line the number of lines (bClamp) or -1.
    int HitTest(CPoint point, BOOL bClamp);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnToggleCurrent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// A hollow rectangle in the current pen; ticked, its two diagonals too.
void DrawCheckBox(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, BOOL bTicked);
