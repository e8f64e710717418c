// The application's message loop: exceptions that escape a handler, the end
// of the main window, the exit code.
#include <afxwin.h>

#include "fixture_ids.h"
#include "test_app.h"

namespace {

const UINT WM_TEST_THROW = WM_USER + 10;
const UINT WM_TEST_AFTER = WM_USER + 11;
const UINT WM_TEST_CLOSE = WM_USER + 12;

class CMainFrame : public CFrameWnd {
public:
    static bool s_afterHandled;
    static bool s_deleted;
    ~CMainFrame() override { s_deleted = true; }

protected:
    afx_msg LRESULT OnThrow(WPARAM, LPARAM) { AfxThrowNotSupportedException(); }
    afx_msg LRESULT OnAfter(WPARAM, LPARAM)
    {
        s_afterHandled = true;
        return 5;
    }
    afx_msg LRESULT OnTestClose(WPARAM, LPARAM)
    {
        DestroyWindow();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

bool CMainFrame::s_afterHandled = false;
bool CMainFrame::s_deleted = false;

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_MESSAGE(WM_TEST_THROW, OnThrow)
    ON_MESSAGE(WM_TEST_AFTER, OnAfter)
    ON_MESSAGE(WM_TEST_CLOSE, OnTestClose)
END_MESSAGE_MAP()

CMainFrame* MakeMainFrame()
{
    CMainFrame::s_afterHandled = false;
    CMainFrame::s_deleted = false;
    auto* frame = new CMainFrame;
    if (!frame->Create(NULL, "Main")) return nullptr;
    theApp.m_pMainWnd = frame;
    return frame;
}

class CFailingCreate : public CWnd {
protected:
    afx_msg int OnCreate(LPCREATESTRUCT) { AfxThrowNotSupportedException(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFailingCreate, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

}  // namespace

using ApplicationTest = AfxWindowTest;

TEST_F(ApplicationTest, AnExceptionInAHandlerIsReportedAndTheLoopGoesOn)
{
    CMainFrame* frame = MakeMainFrame();
    ASSERT_NE(frame, nullptr);
    frame->PostMessage(WM_TEST_THROW);
    frame->PostMessage(WM_TEST_AFTER);
    frame->PostMessage(WM_TEST_CLOSE);
    theApp.Run();

    EXPECT_EQ(theApp.exceptionMessages, std::vector<UINT>{WM_TEST_THROW});
    // The default handling tells the user (one box) and goes on with the next message.
    EXPECT_EQ(theApp.boxes.size(), 1u);
    EXPECT_TRUE(CMainFrame::s_afterHandled);
}

TEST_F(ApplicationTest, AnExceptionInASentMessageGivesTheDefaultResult)
{
    CMainFrame* frame = MakeMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->SendMessage(WM_TEST_THROW), 0);
    EXPECT_EQ(frame->SendMessage(WM_TEST_AFTER), 5);
    // In WM_CREATE the default result is -1: the window is not made.
    CFailingCreate failing;
    EXPECT_FALSE(failing.CreateEx(0, AfxRegisterWndClass(0), "Failing", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    EXPECT_EQ(failing.m_hWnd, nullptr);
    EXPECT_EQ(theApp.exceptionMessages, (std::vector<UINT>{WM_TEST_THROW, WM_CREATE}));
    theApp.m_pMainWnd = NULL;  // no quit message for a loop that is not running
    frame->DestroyWindow();
}

TEST_F(ApplicationTest, DestroyingTheMainWindowEndsRunWithExitInstancesCode)
{
    CMainFrame* frame = MakeMainFrame();
    ASSERT_NE(frame, nullptr);
    frame->PostMessage(WM_TEST_CLOSE);
    theApp.exitOffset = 40;
    // The quit message posted for the main window carries 0; ExitInstance adds 40.
    EXPECT_EQ(theApp.Run(), 40);
    EXPECT_TRUE(CMainFrame::s_deleted);  // a frame owns itself
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

TEST_F(ApplicationTest, APostedQuitCodeIsTheExitCode)
{
    CMainFrame* frame = MakeMainFrame();
    ASSERT_NE(frame, nullptr);
    // A quit code given by the program is the exit code of the base ExitInstance.
    ::PostQuitMessage(3);
    EXPECT_EQ(theApp.Run(), 3);
    theApp.m_pMainWnd = NULL;
    frame->DestroyWindow();
}

namespace {

// A modeless page owned by the main window: Escape on one of its controls is
// Cancel, through the application loop's pre-translation.
class CPage : public CDialog {
public:
    static bool s_cancelled;

protected:
    void OnCancel() override
    {
        s_cancelled = true;
        AfxGetMainWnd()->DestroyWindow();  // the page goes with its owner
    }
    void PostNcDestroy() override { delete this; }
};

bool CPage::s_cancelled = false;

}  // namespace

TEST_F(ApplicationTest, DialogKeysOfAModelessPageGoThroughTheLoopsPreTranslation)
{
    CMainFrame* frame = MakeMainFrame();
    ASSERT_NE(frame, nullptr);
    CPage::s_cancelled = false;
    auto* page = new CPage;
    ASSERT_TRUE(page->Create(IDD_DATA, frame));
    HWND edit = page->GetDlgItem(IDC_NAME)->m_hWnd;
    ::SetFocus(edit);
    ::PostMessage(edit, WM_KEYDOWN, VK_ESCAPE, 1);
    // Should the key do nothing, this ends the loop all the same.
    frame->PostMessage(WM_TEST_CLOSE);
    theApp.Run();
    EXPECT_TRUE(CPage::s_cancelled);
    EXPECT_TRUE(CMainFrame::s_deleted);
}

// The cursor shown, read back through SetCursor, which answers the one it replaces.
HCURSOR ShownCursor()
{
    HCURSOR shown = ::SetCursor(NULL);
    ::SetCursor(shown);
    return shown;
}

TEST_F(ApplicationTest, TheWaitCursorNestsAndComesBack)
{
    HCURSOR arrow = ::LoadCursor(NULL, IDC_ARROW);
    HCURSOR wait = ::LoadCursor(NULL, IDC_WAIT);
    ::SetCursor(arrow);
    {
        CWaitCursor outer;
        EXPECT_EQ(ShownCursor(), wait);
        {
            CWaitCursor inner;
            EXPECT_EQ(ShownCursor(), wait);
        }
        EXPECT_EQ(ShownCursor(), wait);  // the outer one still stands
    }
    EXPECT_EQ(ShownCursor(), arrow);
}

namespace {

const UINT ID_TEST_ENABLED = 0x8001;
const UINT ID_TEST_DISABLED = 0x8002;
const UINT ID_TEST_APP = 0x8003;
const UINT ID_TEST_NOBODY = 0x8004;

class CMenuFrame : public CFrameWnd {
protected:
    afx_msg void OnEnabled() {}
    afx_msg void OnDisabled() {}
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuFrame, CFrameWnd)
    ON_COMMAND(ID_TEST_ENABLED, OnEnabled)
    ON_COMMAND(ID_TEST_DISABLED, OnDisabled)
    ON_UPDATE_COMMAND_UI(ID_TEST_DISABLED, OnUpdateDisabled)
END_MESSAGE_MAP()

}  // namespace

TEST_F(ApplicationTest, AFramesPopupMenuAsksTheCommandTargetsForEachItemsState)
{
    auto* frame = new CMenuFrame;
    ASSERT_TRUE(frame->Create(NULL, "Menus"));
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    for (UINT id : {ID_TEST_ENABLED, ID_TEST_DISABLED, ID_TEST_APP, ID_TEST_NOBODY}) popup.AppendMenu(MF_STRING, id, "Item");
    // The application handles ID_TEST_APP: commands a frame does not handle go on to it.
    theApp.appCommand = ID_TEST_APP;
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.m_hMenu), MAKELPARAM(0, FALSE));
    auto grayed = [&](UINT id) { return (popup.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0; };
    EXPECT_FALSE(grayed(ID_TEST_ENABLED));
    EXPECT_TRUE(grayed(ID_TEST_DISABLED));
    EXPECT_FALSE(grayed(ID_TEST_APP));
    EXPECT_TRUE(grayed(ID_TEST_NOBODY));  // no handler anywhere
    frame->DestroyWindow();  // not the main window: no quit message
}

namespace {

const UINT WM_TEST_ANSWER_BOX = WM_USER + 20;

// Answers the message box that is up when its message arrives, noting what
// the box showed.
class CBoxAnswerer : public CWnd {
public:
    CString caption;
    HWND owner = NULL;

protected:
    afx_msg LRESULT OnAnswer(WPARAM, LPARAM)
    {
        HWND box = ::GetActiveWindow();
        CWnd::FromHandle(box)->GetWindowText(caption);
        owner = ::GetWindow(box, GW_OWNER);
        ::PostMessage(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBoxAnswerer, CWnd)
    ON_MESSAGE(WM_TEST_ANSWER_BOX, OnAnswer)
END_MESSAGE_MAP()

}  // namespace

TEST_F(ApplicationTest, AMessageBoxFromAStringIdHasTheApplicationsNameAndTheMainWindowsPopupAsOwner)
{
    CMainFrame* frame = MakeMainFrame();
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOW);
    CBoxAnswerer answerer;
    ASSERT_TRUE(answerer.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 1, 1, NULL, NULL));
    theApp.realBoxes = true;
    answerer.PostMessage(WM_TEST_ANSWER_BOX);
    EXPECT_EQ(AfxMessageBox(IDS_PROMPT, MB_YESNO), IDNO);
    EXPECT_EQ(theApp.boxes, std::vector<std::string>{"A prompt from the string table"});
    EXPECT_STREQ(answerer.caption, "Window Tests");
    EXPECT_EQ(answerer.owner, frame->m_hWnd);
    theApp.m_pMainWnd = NULL;
    frame->DestroyWindow();
}
