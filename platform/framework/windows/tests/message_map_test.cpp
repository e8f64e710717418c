// Message maps without windows: messages are handed to OnWndMsg and OnCmdMsg
// directly, as the framework's window procedure hands them on.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const UINT WM_TEST_PING = WM_USER + 1;
const UINT WM_TEST_ONLY_BASE = WM_USER + 2;
UINT g_registeredMessage = 0;  // given its number at run time, as RegisterWindowMessage does

class CBaseTarget : public CWnd {
public:
    std::vector<std::string> calls;

protected:
    afx_msg void OnPaint() { calls.push_back("base paint"); }
    afx_msg LRESULT OnPing(WPARAM, LPARAM) { calls.push_back("base ping"); return 1; }
    afx_msg LRESULT OnOnlyBase(WPARAM wParam, LPARAM) { calls.push_back("only base"); return static_cast<LRESULT>(wParam); }
    afx_msg void OnSave() { calls.push_back("base save"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTarget, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_TEST_PING, OnPing)
    ON_MESSAGE(WM_TEST_ONLY_BASE, OnOnlyBase)
    ON_COMMAND(100, OnSave)
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget {
public:
    UINT lastRangeId = 0;
    UINT sizeType = 0;
    int sizeCx = 0, sizeCy = 0;
    CPoint click;
    UINT keyChar = 0, keyRepeat = 0, keyFlags = 0;
    UINT timerId = 0;
    bool updateAsked = false;

protected:
    afx_msg LRESULT OnPing(WPARAM, LPARAM) { calls.push_back("derived ping"); return 2; }
    afx_msg void OnRange(UINT nID) { lastRangeId = nID; }
    afx_msg void OnClicked() { calls.push_back("clicked 200"); }
    afx_msg void OnEditChange() { calls.push_back("edit change 300"); }
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI) { updateAsked = true; pCmdUI->Enable(FALSE); }
    afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + lParam); }
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    afx_msg void OnItemClick(NMHDR* pNMHDR, LRESULT* pResult) { *pResult = static_cast<LRESULT>(pNMHDR->idFrom) + 1; }
    afx_msg void OnSize(UINT nType, int cx, int cy) { sizeType = nType; sizeCx = cx; sizeCy = cy; }
    afx_msg void OnLButtonDown(UINT, CPoint point) { click = point; }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { keyChar = nChar; keyRepeat = nRepCnt; keyFlags = nFlags; }
    afx_msg void OnTimer(UINT nIDEvent) { timerId = nIDEvent; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
    ON_MESSAGE(WM_TEST_PING, OnPing)
    ON_COMMAND_RANGE(110, 119, OnRange)
    ON_BN_CLICKED(200, OnClicked)
    ON_EN_CHANGE(300, OnEditChange)
    ON_UPDATE_COMMAND_UI(100, OnUpdateSave)
    ON_REGISTERED_MESSAGE(g_registeredMessage, OnRegistered)
    ON_WM_CREATE()
    ON_NOTIFY(-2, 500, OnItemClick)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
END_MESSAGE_MAP()

// A message as the window procedure would pass it: TRUE and its result, or FALSE.
struct Dispatch {
    BOOL handled;
    LRESULT result;
};

Dispatch Send(CWnd& wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    LRESULT result = -99;
    BOOL handled = wnd.OnWndMsg(message, wParam, lParam, &result);
    return {handled, result};
}

}  // namespace

TEST(MessageMap, DerivedEntriesWinAndTheChainReachesTheBase)
{
    CDerivedTarget target;
    Dispatch ping = Send(target, WM_TEST_PING);
    EXPECT_TRUE(ping.handled);
    EXPECT_EQ(ping.result, 2);
    Dispatch base = Send(target, WM_TEST_ONLY_BASE, 7);
    EXPECT_TRUE(base.handled);
    EXPECT_EQ(base.result, 7);
    EXPECT_TRUE(Send(target, WM_PAINT).handled);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"derived ping", "only base", "base paint"}));
    // Nothing in either map: the message goes to the default procedure.
    EXPECT_FALSE(Send(target, WM_USER + 50).handled);

    CBaseTarget plain;
    EXPECT_EQ(Send(plain, WM_TEST_PING).result, 1);
}

TEST(MessageMap, HandlersGetTheParametersCrackedAsTheFrameworkDefinesThem)
{
    CDerivedTarget target;
    EXPECT_EQ(Send(target, WM_CREATE).result, -1);  // OnCreate's answer is the message's result
    Send(target, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(640, 480));
    EXPECT_EQ(target.sizeType, static_cast<UINT>(SIZE_MAXIMIZED));
    EXPECT_EQ(target.sizeCx, 640);
    EXPECT_EQ(target.sizeCy, 480);
    // Mouse coordinates are signed: a point left of the window is negative.
    Send(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, 12));
    EXPECT_EQ(target.click, CPoint(-3, 12));
    Send(target, WM_KEYDOWN, 'A', MAKELPARAM(3, 0x1E));
    EXPECT_EQ(target.keyChar, static_cast<UINT>('A'));
    EXPECT_EQ(target.keyRepeat, 3u);
    EXPECT_EQ(target.keyFlags, 0x1Eu);
    Send(target, WM_TIMER, 42);
    EXPECT_EQ(target.timerId, 42u);
}

TEST(MessageMap, RegisteredMessagesMatchTheNumberKnownAtRunTime)
{
    CDerivedTarget target;
    EXPECT_FALSE(Send(target, 0xC123).handled);
    g_registeredMessage = 0xC123;
    Dispatch d = Send(target, 0xC123, 2, 3);
    EXPECT_TRUE(d.handled);
    EXPECT_EQ(d.result, 5);
    g_registeredMessage = 0;
}

TEST(MessageMap, CommandsMatchIdCodeAndRange)
{
    CDerivedTarget target;
    // A button click is a command: ON_BN_CLICKED and ON_COMMAND are the same entry.
    EXPECT_TRUE(target.OnCmdMsg(200, BN_CLICKED, NULL, NULL));
    // Another notification code of the same control is not the click's.
    EXPECT_FALSE(target.OnCmdMsg(200, EN_CHANGE, NULL, NULL));
    EXPECT_TRUE(target.OnCmdMsg(300, EN_CHANGE, NULL, NULL));
    EXPECT_FALSE(target.OnCmdMsg(301, EN_CHANGE, NULL, NULL));
    EXPECT_TRUE(target.OnCmdMsg(100, CN_COMMAND, NULL, NULL));  // the base's handler
    EXPECT_EQ(target.calls, (std::vector<std::string>{"clicked 200", "edit change 300", "base save"}));

    struct RangeCase {
        UINT id;
        BOOL handled;
        UINT seen;
    };
    for (RangeCase c : {RangeCase{109, FALSE, 0}, RangeCase{110, TRUE, 110}, RangeCase{115, TRUE, 115},
                        RangeCase{119, TRUE, 119}, RangeCase{120, FALSE, 0}}) {
        target.lastRangeId = 0;
        EXPECT_EQ(target.OnCmdMsg(c.id, CN_COMMAND, NULL, NULL), c.handled) << c.id;
        EXPECT_EQ(target.lastRangeId, c.seen) << c.id;
    }

    // Asking who handles a command does not run the handler.
    target.calls.clear();
    AFX_CMDHANDLERINFO info{NULL};
    EXPECT_TRUE(target.OnCmdMsg(100, CN_COMMAND, NULL, &info));
    EXPECT_EQ(info.pTarget, &target);
    EXPECT_TRUE(target.calls.empty());
}

TEST(MessageMap, WmCommandFromAControlReachesTheNotificationHandler)
{
    CDerivedTarget target;
    // The control is not a framework window, so nothing is reflected to it.
    HWND control = reinterpret_cast<HWND>(static_cast<intptr_t>(0x4242));
    Dispatch d = Send(target, WM_COMMAND, MAKEWPARAM(300, EN_CHANGE), reinterpret_cast<LPARAM>(control));
    EXPECT_TRUE(d.handled);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"edit change 300"}));
    EXPECT_FALSE(Send(target, WM_COMMAND, MAKEWPARAM(301, EN_CHANGE), reinterpret_cast<LPARAM>(control)).handled);
}

TEST(MessageMap, NotificationsMatchCodeAndIdAndSetTheResult)
{
    CDerivedTarget target;
    NMHDR header{reinterpret_cast<HWND>(static_cast<intptr_t>(0x4343)), 500, static_cast<UINT>(-2)};
    Dispatch d = Send(target, WM_NOTIFY, 500, reinterpret_cast<LPARAM>(&header));
    EXPECT_TRUE(d.handled);
    EXPECT_EQ(d.result, 501);
    header.code = static_cast<UINT>(-3);  // another notification of the same control
    EXPECT_FALSE(Send(target, WM_NOTIFY, 500, reinterpret_cast<LPARAM>(&header)).handled);
}

TEST(MessageMap, AMenuCommandDisabledByItsUpdateHandlerDoesNotRun)
{
    CDerivedTarget target;
    Dispatch d = Send(target, WM_COMMAND, MAKEWPARAM(100, 0), 0);
    EXPECT_TRUE(d.handled);
    EXPECT_TRUE(target.updateAsked);
    EXPECT_TRUE(target.calls.empty());  // OnSave did not run
}

namespace {

class CTestThread : public CWinThread {
public:
    WPARAM seen = 0;
    afx_msg void OnFinished(WPARAM wParam, LPARAM) { seen = wParam; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestThread, CWinThread)
    ON_THREAD_MESSAGE(WM_USER + 0x13A, OnFinished)
END_MESSAGE_MAP()

}  // namespace

TEST(MessageMap, ThreadMessagesGoToTheThreadsMap)
{
    CTestThread thread;
    MSG msg{};
    msg.hwnd = NULL;
    msg.message = WM_USER + 0x13A;
    msg.wParam = 9;
    EXPECT_TRUE(thread.DispatchThreadMessageEx(&msg));
    EXPECT_EQ(thread.seen, 9u);
    msg.message = WM_USER + 0x13B;
    EXPECT_FALSE(thread.DispatchThreadMessageEx(&msg));
}
