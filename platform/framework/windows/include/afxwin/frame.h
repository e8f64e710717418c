// CFrameWnd: a top-level window that owns itself (it deletes itself when its
// window is destroyed, so it is made with new) and passes the commands it does
// not handle on to the application.
#pragma once

#include <afxwin/wnd.h>

#include <vector>

class CControlBar;

// A frame's default style bit asking the frame to show the document name in
// its title; the framework takes it off before the window is made.
#define FWS_ADDTOTITLE 0x00008000L

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    static const CRect rectDefault;

    CFrameWnd() = default;
    ~CFrameWnd() override;

    // The frame window; the class is the framework's frame class when none is
    // given; the menu comes from the resource chain.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = NULL, LPCTSTR lpszMenuName = NULL,
                        DWORD dwExStyle = 0, CCreateContext* pContext = NULL);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;
    // Whether the documents shown inside the frame let it close.
    virtual BOOL CanCloseChildren() { return TRUE; }

    // The frame's title: its own name (m_strTitle), followed by " - " and
    // the name of the document it shows when it was made with FWS_ADDTOTITLE.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    CString m_strTitle;
    BOOL m_bAddToTitle = FALSE;

    HMENU m_hMenuDefault = NULL;
    HACCEL m_hAccelTable = NULL;
    // Disables the menu items without a command handler when their pop-up opens.
    BOOL m_bAutoMenuEnable = TRUE;

    // Control bars: the frame places its bars along its edges and gives the
    // rest of its client area to its view (or client area).
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    CControlBar* GetControlBar(UINT nID) const;
    // The edges (CBRS_ALIGN_*) at which bars may dock.
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
    // At the first edge the bar and the frame both allow (the top first),
    // or at the dock site nDockBarID (AFX_IDW_DOCKBAR_*).
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // The status prompt of a command: its string up to the first newline.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    // The status bar of the frame, or NULL.
    CWnd* GetMessageBar() const;
    std::vector<CControlBar*> m_listControlBars;
    DWORD m_dwDockStyle = 0;
    UINT m_nIDTracking = 0;     // the command whose prompt shows
    UINT m_nIDLastMessage = 0;  // the prompt last put in the status bar

protected:
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnClose();
    // Each file dropped from the shell is opened as a document.
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // Places the visible bars; the rectangle they leave free.
    CRect PlaceControlBars();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
    afx_msg void OnBarCheck(UINT nID);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};
