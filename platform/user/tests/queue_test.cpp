#include "user_fixture.h"

#include <user/task_switch.h>
#include <winbase.h>

#include <chrono>

namespace {

using platform::user::automation::Pump;

TEST_F(UserTest, APostedMessageArrivesAfterTheSendsBeforeIt)
{
    HWND w = MakeWindow();
    Log().clear();
    PostMessage(w, WM_USER + 1, 0, 0);
    SendMessage(w, WM_USER + 2, 0, 0);
    SendMessage(w, WM_USER + 3, 0, 0);
    ASSERT_EQ(Log().size(), 2u);  // the sends are calls: done before Send returns
    Pump();
    std::vector<UINT> order;
    for (const Received& r : Log())
        if (r.message > WM_USER)
            order.push_back(r.message - WM_USER);
    EXPECT_EQ(order, (std::vector<UINT>{2, 3, 1}));
}

TEST_F(UserTest, PaintComesOnlyWhenTheQueueIsEmptyAndOnceForManyInvalidations)
{
    HWND w = MakeWindow();
    Pump();
    InvalidateRect(w, nullptr, TRUE);
    PostMessage(w, WM_USER, 0, 0);
    RECT part{0, 0, 10, 10};
    InvalidateRect(w, &part, FALSE);
    PostMessage(w, WM_USER, 1, 0);
    std::vector<UINT> seen;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        seen.push_back(msg.message);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(seen, (std::vector<UINT>{WM_USER, WM_USER, WM_PAINT}));
    // DefWindowProc's BeginPaint validated it: nothing more to paint.
    EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
}

TEST_F(UserTest, PeekWithoutRemoveLeavesTheMessageAndFiltersByRange)
{
    HWND w = MakeWindow();
    Pump();
    PostMessage(w, WM_USER + 5, 0, 0);
    PostMessage(w, WM_COMMAND, 7, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_COMMAND));
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 5));
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_COMMAND));
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(UserTest, QuitEndsGetMessageAfterThePostedMessagesAndKeepsTheCode)
{
    HWND w = MakeWindow();
    Pump();
    PostQuitMessage(3);
    PostMessage(w, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));  // one quit, taken once
}

TEST_F(UserTest, TimersRunOnTheVirtualClockWithoutRealWaiting)
{
    platform::user::automation::UseVirtualClock(true);
    HWND w = MakeWindow();
    Pump();
    ASSERT_TRUE(SetTimer(w, 7, 5000, nullptr));
    DWORD start = GetTickCount();
    MSG msg;
    int timers = 0;
    DWORD firstAt = 0, secondAt = 0;
    while (timers < 2 && GetMessage(&msg, nullptr, 0, 0)) {
        if (msg.message == WM_TIMER && msg.wParam == 7) {
            (timers == 0 ? firstAt : secondAt) = msg.time;
            ++timers;
        }
        DispatchMessage(&msg);
    }
    EXPECT_TRUE(KillTimer(w, 7));
    EXPECT_FALSE(KillTimer(w, 7));
    // The clock moved only as far as the timers were due: on the host's
    // clock the figures would be late by however long the waits took.
    EXPECT_EQ(firstAt - start, 5000u);
    EXPECT_EQ(secondAt - firstAt, 5000u);
    EXPECT_EQ(GetTickCount() - start, 10000u);
}

TEST_F(UserTest, KeysAreRoutedToTheFocusWhenTakenAndTranslatedToCharacters)
{
    HWND top = MakeWindow();
    HWND a = MakeWindow(top, WS_CHILD | WS_VISIBLE, 1);
    HWND b = MakeWindow(top, WS_CHILD | WS_VISIBLE, 2);
    Pump();
    SetFocus(a);
    platform::user::automation::Key("x");
    SetFocus(b);  // before the key is taken: it goes to b
    Log().clear();
    Pump();
    auto chars = Of(WM_CHAR);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].hwnd, b);
    EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('x'));
    EXPECT_EQ(Of(WM_KEYDOWN)[0].wParam, static_cast<WPARAM>('X'));
}

std::vector<platform::user::TaskSwitch> switches;

TEST_F(UserTest, TheTaskSwitchHookRunsOnlyWhereTheQueueIsEmpty)
{
    using platform::user::TaskSwitch;
    switches.clear();
    platform::user::SetTaskSwitchHook([](TaskSwitch at) { switches.push_back(at); });
    GetQueueStatus(0);  // the thread's queue exists before it is posted to
    MSG msg;
    PostThreadMessage(GetCurrentThreadId(), WM_USER, 0, 0);
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(switches.empty());  // a message was there: no switch
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(switches, (std::vector<TaskSwitch>{TaskSwitch::Yield}));

    // The wait of GetMessage is bracketed; the message posted from another thread ends it.
    switches.clear();
    DWORD self = GetCurrentThreadId();
    std::thread poster([self] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        PostThreadMessage(self, WM_USER + 1, 0, 0);
    });
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    poster.join();
    EXPECT_EQ(msg.message, UINT(WM_USER + 1));
    ASSERT_GE(switches.size(), 2u);
    EXPECT_EQ(switches.front(), TaskSwitch::WaitBegin);
    EXPECT_EQ(switches.back(), TaskSwitch::WaitEnd);
    platform::user::SetTaskSwitchHook(nullptr);
}

TEST_F(UserTest, PostAppMessageFindsTheTaskThreadThroughItsHook)
{
    static DWORD self;
    self = GetCurrentThreadId();
    GetQueueStatus(0);
    platform::user::SetTaskThreadHook([](HTASK task) { return task == reinterpret_cast<HTASK>(7) ? self : DWORD(0); });
    EXPECT_TRUE(PostAppMessage(reinterpret_cast<HTASK>(7), WM_USER + 2, 3, 0));
    EXPECT_FALSE(PostAppMessage(reinterpret_cast<HTASK>(8), WM_USER + 2, 4, 0));
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, WPARAM(3));
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    platform::user::SetTaskThreadHook(nullptr);
}

}  // namespace
