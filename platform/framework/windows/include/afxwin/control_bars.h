// Control bars: strips along an edge of a frame that the frame's layout
// places before its view or client area. A tool bar is a row of bitmap
// buttons sending commands to its owner; a status bar shows the prompt of a
// command and key indicators in panes.
#pragma once

#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::afx {
class ToolTipWindow;
}

// Bar styles (the low word is the framework's own; alignment and borders).
#define CBRS_NOALIGN 0x00000000L
#define CBRS_FLOATING 0x00000001L
#define CBRS_SIZE_FIXED 0x00000002L
#define CBRS_SIZE_DYNAMIC 0x00000004L
#define CBRS_HIDE_INPLACE 0x00000008L
#define CBRS_TOOLTIPS 0x00000010L
#define CBRS_FLYBY 0x00000020L
#define CBRS_FLOAT_MULTI 0x00000040L
#define CBRS_BORDER_LEFT 0x00000100L
#define CBRS_BORDER_TOP 0x00000200L
#define CBRS_BORDER_RIGHT 0x00000400L
#define CBRS_BORDER_BOTTOM 0x00000800L
#define CBRS_BORDER_ANY 0x00000F00L
#define CBRS_ALIGN_LEFT 0x00001000L
#define CBRS_ALIGN_TOP 0x00002000L
#define CBRS_ALIGN_RIGHT 0x00004000L
#define CBRS_ALIGN_BOTTOM 0x00008000L
#define CBRS_ALIGN_ANY 0x0000F000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// Tool bar button styles: the kind in the low byte, the state above it.
#define TBBS_BUTTON 0x0000
#define TBBS_SEPARATOR 0x0001
#define TBBS_CHECKBOX 0x0002
#define TBBS_GROUP 0x0004
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_CHECKED 0x0100
#define TBBS_PRESSED 0x0200
#define TBBS_DISABLED 0x0400
#define TBBS_INDETERMINATE 0x0800

// Status bar pane styles.
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_DISABLED 0x0400
#define SBPS_STRETCH 0x0800

// The framework's bar window ids and the dock sites' ids.
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_RESIZE_BAR 0xE803
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF

#ifndef ID_SEPARATOR
#define ID_SEPARATOR 0
#endif
#ifndef ID_VIEW_TOOLBAR
#define ID_VIEW_TOOLBAR 0xE800
#define ID_VIEW_STATUS_BAR 0xE801
#endif
#ifndef ID_INDICATOR_CAPS
#define ID_INDICATOR_EXT 0xE700
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define ID_INDICATOR_SCRL 0xE703
#define ID_INDICATOR_OVR 0xE704
#define ID_INDICATOR_REC 0xE705
#endif
#ifndef AFX_IDS_IDLEMESSAGE
#define AFX_IDS_IDLEMESSAGE 0xE001
#endif

// A frame's message text: wParam a string id (0: lParam is the text).
#define WM_SETMESSAGESTRING 0x0362
// The resource type of a tool bar's button table.
#define RT_TOOLBAR MAKEINTRESOURCE(241)

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    // The size the bar takes along its edge (bHorz: at the top or bottom).
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // The states of the bar's items from the command handlers of pTarget.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle);
    // The edges the bar may be docked at (CBRS_ALIGN_*); 0: not dockable.
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
    DWORD m_dwDockStyle = 0;
    BOOL IsHorizontal() const { return (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }
    BOOL IsVisible() const { return m_hWnd != NULL && (GetStyle() & WS_VISIBLE) != 0; }
    // The frame whose commands the bar shows and sends: its owner's frame,
    // or the frame it sits in.
    CFrameWnd* GetDockingFrame() const;
    // The frame whose layout places the bar.
    void SetDockSite(CFrameWnd* pFrame);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Tips (CBRS_TOOLTIPS): the tool at a point of the bar's client area, a
    // command id, or -1 where there is none; a control inside the bar is the
    // tool of its own id.
    virtual int OnToolHitTest(CPoint point, CRect* pRect) const;
    // A tool's tip: the part of its string after the first newline, or the
    // whole prompt when the string has no separate tip.
    virtual CString GetToolTipText(UINT nID) const;
    // After the mouse has rested on a tool for so long its tip shows; it goes
    // again after a while, or at once on a click or a key.
    static constexpr DWORD kToolTipDelay = 500;
    static constexpr DWORD kToolTipShowTime = 5000;

protected:
    std::unique_ptr<platform::afx::ToolTipWindow> m_pToolTip;
    int m_nTipTool = -1;          // the tool under the mouse
    DWORD m_dwTipSince = 0;       // since when it has been there
    DWORD m_dwTipShownAt = 0;
    bool m_bTipDismissed = false;  // clicked, or shown long enough
    void FilterToolTipMessage(MSG* pMsg);
    void TrackToolTip(CPoint screen);
    void ShowToolTip(CPoint screen);
    void CancelToolTip();
    int ToolAt(CPoint point) const;
    afx_msg void OnTimer(UINT nIDEvent);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    // Asks the window manager for WM_MOUSELEAVE once the mouse leaves the bar.
    void TrackMouseLeave();

    DWORD m_dwStyle = 0;
    // Space kept free inside the bar's edges.
    int m_cxLeftBorder = 6, m_cxRightBorder = 6, m_cyTopBorder = 2, m_cyBottomBorder = 2;
    CFrameWnd* m_pDockSite = NULL;  // the frame whose layout places the bar
    BOOL CreateBar(LPCTSTR lpszText, DWORD dwStyle, CWnd* pParentWnd, UINT nID);
    // The borders of the bar's style, drawn on its face colour.
    void DrawBorders(CDC* pDC, CRect& rect);
    // Sends the prompt of nID (0: the idle message) to the frame's status bar.
    void ShowPrompt(UINT nID);

    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    // The button table of a tool bar resource and the bitmap of the same name.
    BOOL LoadToolBar(LPCTSTR lpszResourceName);
    BOOL LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCE(nIDResource)); }
    // The strip of button images, each as wide as the image size.
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
    // One button per id, ID_SEPARATOR a separator; images in order. A NULL
    // table makes nIDCount separators to be filled with SetButtonInfo.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    void SetHeight(int cyHeight) { m_cyHeight = cyHeight; }

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    // In the bar's client coordinates.
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    // For a separator, iImage is its width.
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};

protected:
    struct Button {
        UINT id = 0;
        UINT style = TBBS_BUTTON;
        int image = 0;  // a separator's width
    };
    std::vector<Button> m_buttons;
    CBitmap m_bitmap;
    int m_cyHeight = 0;
    int m_nPressed = -1;  // the button the mouse holds down
    int m_nHot = -1;      // the button under the mouse

    int HitTest(CPoint point) const;
    int OnToolHitTest(CPoint point, CRect* pRect) const override;
    void InvalidateButton(int nIndex);
    void DrawButton(CDC* pDC, int nIndex);

    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id: ID_SEPARATOR the stretching message pane, any other
    // id the indicator whose string gives the pane's text and width.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    void GetPaneText(int nIndex, CString& rString) const;
    CString GetPaneText(int nIndex) const;
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    struct Pane {
        UINT id = 0;
        UINT style = SBPS_NORMAL;
        int width = 0;
        CString text;
    };
    std::vector<Pane> m_panes;
    CFont m_font;
    int m_cyHeight = 0;

    HFONT BarFont() const;
    void Layout(std::vector<CRect>& rects) const;

    afx_msg void OnPaint();
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
