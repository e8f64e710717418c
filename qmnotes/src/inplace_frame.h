// CInPlaceFrame: the frame of a note edited in place inside a container,
// with the resize bar around the note; its bars go into the container's
// frame window.
#pragma once

#include <afxext.h>
#include <afxole.h>

#include "format_bar.h"

class CInPlaceFrame : public COleIPFrameWnd {
    DECLARE_DYNCREATE(CInPlaceFrame)
public:
    CInPlaceFrame() = default;
    ~CInPlaceFrame() override;

    BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc) override;
    BOOL CreateFormatBar(CFrameWnd* pWndFrame);
    void ShowFont(const LOGFONT& lf) { m_wndFormatBar.ShowFont(lf); }

    COleResizeBar m_wndResizeBar;
    CToolBar m_wndToolBar;  // "Editing", in the container's frame
    CFormatBar m_wndFormatBar;  // also in the container's frame

protected:
    CBrush m_brush;
    COLORREF m_crBrush = 0;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnTextColorDrop();
    afx_msg void OnBkgColorDrop();
    DECLARE_MESSAGE_MAP()
};
