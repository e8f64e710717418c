// The multiple-document frames: the main frame holds a client area in which
// each document window is a child frame; commands go to the active child
// frame (its view, its document) before the main frame and the application.
#pragma once

#include <afxwin/platform_headers.h>

#include <afxwin/frame.h>

class CMDIChildWnd;
class CView;
struct CCreateContext;

// The id of a frame's first view window.
#define AFX_IDW_PANE_FIRST 0xE900
// The id of the main frame's client area.
#define AFX_IDW_MDI_CLIENT 0xE900
// The Window menu's commands.
#ifndef ID_WINDOW_ARRANGE
#define ID_WINDOW_ARRANGE 0xE131
#define ID_WINDOW_CASCADE 0xE132
#define ID_WINDOW_TILE_HORZ 0xE133
#define ID_WINDOW_TILE_VERT 0xE134
#endif
// The Window menu is the pop-up holding a command of this range; the
// open windows are listed at its end with the ids from
// AFX_IDM_FIRST_MDICHILD, the tenth being "More Windows...".
#define AFX_IDM_WINDOW_FIRST 0xE130
#define AFX_IDM_WINDOW_LAST 0xE13F
#define AFX_IDM_FIRST_MDICHILD 0xFF00
#define AFX_MDI_MENU_WINDOWS 9
#ifndef MDITILE_VERTICAL
#define MDITILE_VERTICAL 0x0000
#define MDITILE_HORIZONTAL 0x0001
#endif

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;
    ~CMDIFrameWnd() override;

    // Menu, accelerators and title (string nIDResource) from the resources.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
    CMDIChildWnd* MDIGetActive() const { return m_pActiveChild; }
    HWND m_hWndMDIClient = NULL;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL CanCloseChildren() override;
    // "QMnotes - Note1" for an active child shown normally, the child's own
    // title in brackets while it is maximised, the name alone without one;
    // the Window menu follows.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // The Window menu of the menu bar: its list of the open windows, in the
    // order they were opened, with the active one checked.
    static HMENU GetWindowMenuPopup(HMENU hMenuBar);
    void UpdateWindowMenu();
    void MDIActivate(CMDIChildWnd* pChild);
    // The child after (or before) the active one, round the list.
    void MDINext(BOOL bPrevious = FALSE);
    // "More Windows...": all open windows in a list to choose from.
    void ChooseWindow();
    // While the active child is maximised, the menu bar carries its system
    // menu at the start and its minimise, restore and close buttons at the
    // end; their commands (SC_*) act on the child.
    void UpdateChildControls();
    void RemoveChildControls();

    // Kept by the child frames.
    void SetActiveChild(CMDIChildWnd* pChild);
    void ChildGone(CMDIChildWnd* pChild);

    std::vector<CMDIChildWnd*> m_children;

    // The child frames laid out in the client area: overlapping, each a
    // caption lower than the last with the active one on top; side by side
    // (MDITILE_HORIZONTAL: wide ones stacked, in columns when there are
    // many); minimised ones in a row along the bottom.
    void MDICascade();
    void MDITile(int nType = MDITILE_VERTICAL);
    void MDIIconArrange();
    afx_msg BOOL OnMDIWindowCmd(UINT nID);

protected:
    CMDIChildWnd* m_pActiveChild = NULL;
    // The children behind the Window menu's numbered items.
    std::vector<CMDIChildWnd*> m_windowMenuOrder;
    HMENU m_hMenuWithControls = NULL;  // the menu bar the child's controls are in
    HMENU m_hMenuDocSystem = NULL;     // the maximised child's system menu
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd() = default;
    ~CMDIChildWnd() override;

    // A child of the main frame's client area, with the view of pContext.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext);
    CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
    CView* GetActiveView() const { return m_pActiveView; }
    CDocument* GetActiveDocument() const;
    // -1: the default show command (shown normally).
    virtual void ActivateFrame(int nCmdShow = -1);
    void MDIDestroy() { DestroyWindow(); }
    void MDIMaximize();
    void MDIRestore();
    BOOL IsMaximized() const { return m_bMaximized; }
    // The document's title, then the main frame's.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    HMENU m_hMenuShared = NULL;  // the template's, not the frame's to free
    HACCEL m_hAccelShared = NULL;

protected:
    CMDIFrameWnd* m_pMDIFrame = NULL;
    CView* m_pActiveView = NULL;
    BOOL m_bMaximized = FALSE;
    CRect m_rectRestore;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()
};
