// The presenter's hook: host characters through TranslateMessage, the wait for
// input handed to the presenter, and the host window's focus as activation.
#include "user_fixture.h"
#include "user_test_ids.h"

#include <user/screen.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace platform::user;

INT_PTR CALLBACK Plain(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

class PresenterHookTest : public UserTest {
protected:
    void SetUp() override
    {
        ::setenv("TIDEWICK_HEADLESS", "1", 1);  // no real presenter is loaded here
        UserTest::SetUp();
    }
    void TearDown() override
    {
        SetPresenter({});
        UserTest::TearDown();
    }
};

TEST_F(PresenterHookTest, AKeyFromTheHostTypesTheCharacterItsLayoutGave)
{
    struct Case {
        UINT vk;
        int character;
        const char* typed;
    } cases[] = {
        {'Q', 'a', "a"},                        // an AZERTY keyboard's A key
        {'E', 0xE9, "\xE9"},                    // a key of its own for e acute
        {0xDE, 0, ""},                          // a dead key: nothing yet
        {'B', kLayerLayout, "b"},               // the layer's own layout
    };
    HWND dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(IDD_FORM), nullptr, Plain, 0);
    ShowWindow(dialog, SW_SHOW);
    HWND edit = GetDlgItem(dialog, IDC_NAME);
    for (const Case& c : cases) {
        SetWindowText(edit, "");
        SetFocus(edit);
        InjectKey(c.vk, true, false, c.character);
        InjectKey(c.vk, false, false, 0);
        automation::Pump();
        EXPECT_EQ(automation::Text(dialog, IDC_NAME), c.typed) << "key " << c.vk;
    }
}

TEST_F(PresenterHookTest, AnIdleLoopWaitsInThePresenterUntilTheNextTimer)
{
    HWND w = MakeWindow();
    std::vector<int> waits;
    int polls = 0;
    SetPresenter({[&](int timeout) {
                      waits.push_back(timeout);
                      if (waits.size() == 1)
                          InjectMouse(WM_LBUTTONDOWN, POINT{60, 60}, MK_LBUTTON);
                      else
                          std::this_thread::sleep_for(std::chrono::milliseconds(std::max(timeout, 0)));
                  },
                  [&] { ++polls; }, nullptr});
    automation::Pump();
    EXPECT_GT(polls, 0);  // PeekMessage looks at the host too
    MSG msg;
    // No timer: the wait has no limit, and the host's click comes out of it.
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    while (msg.message != WM_LBUTTONDOWN && msg.message != WM_NCLBUTTONDOWN)
        ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    ASSERT_FALSE(waits.empty());
    EXPECT_EQ(waits[0], -1);
    automation::Pump();
    SetTimer(w, 7, 100, nullptr);
    do
        ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    while (msg.message != WM_TIMER);
    ASSERT_GE(waits.size(), 2u);
    EXPECT_GE(waits.back(), 0);
    EXPECT_LE(waits.back(), 100);
}

TEST_F(PresenterHookTest, APostFromAnotherThreadWakesThePresentersWait)
{
    HWND w = MakeWindow();
    automation::Pump();
    std::mutex mutex;
    std::condition_variable cv;
    bool woken = false;
    SetPresenter({[&](int) {
                      std::unique_lock lock(mutex);
                      cv.wait_for(lock, std::chrono::seconds(10), [&] { return woken; });
                  },
                  nullptr,
                  [&] {
                      std::lock_guard lock(mutex);
                      woken = true;
                      cv.notify_all();
                  }});
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        PostMessage(w, WM_USER + 5, 0, 0);
    });
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    poster.join();
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 5));
    EXPECT_TRUE(woken);
}

TEST_F(PresenterHookTest, TheHostWindowsFocusIsTheApplicationsActivation)
{
    HWND first = MakeWindow();
    HWND second = MakeWindow();
    SetActiveWindow(first);
    automation::Pump();
    Log().clear();
    SetApplicationActive(false);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    auto off = Of(WM_ACTIVATEAPP);
    ASSERT_EQ(off.size(), 2u);  // to each top-level window
    EXPECT_EQ(off[0].wParam, static_cast<WPARAM>(FALSE));
    Log().clear();
    SetApplicationActive(true);
    EXPECT_EQ(GetActiveWindow(), first);  // the one that was active, not the topmost
    auto on = Of(WM_ACTIVATEAPP);
    ASSERT_EQ(on.size(), 2u);
    EXPECT_EQ(on[0].wParam, static_cast<WPARAM>(TRUE));
    // Gone meanwhile: the topmost window that can be active takes its place.
    SetApplicationActive(false);
    DestroyWindow(first);
    SetApplicationActive(true);
    EXPECT_EQ(GetActiveWindow(), second);
}

}  // namespace
