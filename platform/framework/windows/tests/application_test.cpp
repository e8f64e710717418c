// The application's message loop: exceptions that escape a handler, the end
// of the main window, the exit code.
#include <afxwin.h>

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
    frame->DestroyWindow();
}
