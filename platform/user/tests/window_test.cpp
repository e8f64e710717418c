#include "user_fixture.h"


#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::user::automation::Pump;

LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto old = reinterpret_cast<WNDPROC>(GetProp(hwnd, "old"));
    if (message == WM_USER)
        return 42;
    return CallWindowProc(old, hwnd, message, wParam, lParam);
}

TEST_F(UserTest, DestroyingSendsDestroyParentFirstAndNcDestroyChildrenFirstAfterOwnedWindows)
{
    HWND top = MakeWindow();
    HWND child = MakeWindow(top, WS_CHILD | WS_VISIBLE, 5);
    HWND owned = MakeWindow(top, WS_POPUP | WS_VISIBLE);
    EXPECT_EQ(GetParent(owned), top);  // the owner, for a popup
    EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
    Log().clear();
    DestroyWindow(top);
    std::vector<std::pair<HWND, UINT>> order;
    for (const Received& r : Log())
        if (r.message == WM_DESTROY || r.message == WM_NCDESTROY)
            order.push_back({r.hwnd, r.message});
    std::vector<std::pair<HWND, UINT>> expected = {{owned, WM_DESTROY}, {owned, WM_NCDESTROY}, {top, WM_DESTROY},
                                                   {child, WM_DESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(IsWindow(top) || IsWindow(child) || IsWindow(owned));
}

TEST_F(UserTest, FramesFollowWindows95Metrics)
{
    struct Case {
        DWORD style, exStyle;
        RECT insets;  // left, top, right, bottom
    } cases[] = {
        {WS_POPUP, 0, {0, 0, 0, 0}},
        {WS_POPUP | WS_BORDER, 0, {1, 1, 1, 1}},
        {WS_POPUP | WS_CAPTION, 0, {3, 21, 3, 3}},
        {WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, {3, 21, 3, 3}},
        {WS_OVERLAPPEDWINDOW, 0, {4, 22, 4, 4}},
        {WS_POPUP | WS_VSCROLL, WS_EX_CLIENTEDGE, {2, 2, 18, 2}},
    };
    for (const Case& c : cases) {
        HWND w = CreateWindowEx(c.exStyle, "Recorder", "", c.style, 100, 50, 300, 200, nullptr, nullptr, nullptr, nullptr);
        RECT client, window;
        GetClientRect(w, &client);
        GetWindowRect(w, &window);
        POINT origin{0, 0};
        ClientToScreen(w, &origin);
        EXPECT_EQ(origin.x - window.left, c.insets.left) << std::hex << c.style;
        EXPECT_EQ(origin.y - window.top, c.insets.top) << std::hex << c.style;
        EXPECT_EQ(window.right - origin.x - client.right, c.insets.right) << std::hex << c.style;
        EXPECT_EQ(window.bottom - origin.y - client.bottom, c.insets.bottom) << std::hex << c.style;
        RECT adjusted = client;
        AdjustWindowRectEx(&adjusted, c.style & ~WS_VSCROLL, FALSE, c.exStyle);
        if (!(c.style & WS_VSCROLL)) {
            EXPECT_EQ(adjusted.right - adjusted.left, window.right - window.left);
        }
        DestroyWindow(w);
    }
}

TEST_F(UserTest, MappingPointsGoesThroughTheScreen)
{
    HWND top = CreateWindowEx(0, "Recorder", "", WS_POPUP | WS_VISIBLE, 100, 50, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowEx(0, "Recorder", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 20, 50, 50, top, nullptr,
                                nullptr, nullptr);
    POINT p{0, 0};
    MapWindowPoints(child, top, &p, 1);
    EXPECT_EQ(p.x, 11);
    EXPECT_EQ(p.y, 21);
    POINT s{5, 5};
    ClientToScreen(child, &s);
    EXPECT_EQ(s.x, 116);
    EXPECT_EQ(s.y, 76);
    ScreenToClient(top, &s);
    EXPECT_EQ(s.x, 16);
    EXPECT_EQ(WindowFromPoint(POINT{116, 76}), child);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{2, 2}), top);
}

TEST_F(UserTest, SubclassingThroughTheWindowProcedureChainsToTheOldOne)
{
    HWND w = MakeWindow();
    auto old = reinterpret_cast<WNDPROC>(SetWindowLongPtr(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
    SetProp(w, "old", reinterpret_cast<HANDLE>(old));
    EXPECT_EQ(old, RecordingProc);
    EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 42);
    SetWindowText(w, "Renamed");
    char text[32];
    GetWindowText(w, text, sizeof text);
    EXPECT_STREQ(text, "Renamed");
    SetWindowLongPtr(w, GWL_USERDATA, 1234);
    EXPECT_EQ(GetWindowLongPtr(w, GWL_USERDATA), 1234);
}

TEST_F(UserTest, ActivationAndFocusSendTheirMessagesInOrder)
{
    HWND first = MakeWindow();
    HWND second = MakeWindow();
    HWND edit = MakeWindow(second, WS_CHILD | WS_VISIBLE, 3);
    Pump();
    EXPECT_EQ(GetActiveWindow(), second);
    Log().clear();
    SetFocus(edit);
    SetActiveWindow(first);
    std::vector<std::pair<HWND, UINT>> order;
    for (const Received& r : Log())
        if (r.message == WM_ACTIVATE || r.message == WM_SETFOCUS || r.message == WM_KILLFOCUS ||
            r.message == WM_NCACTIVATE)
            order.push_back({r.hwnd, r.message});
    std::vector<std::pair<HWND, UINT>> expected = {
        {second, WM_KILLFOCUS}, {edit, WM_SETFOCUS},                               // SetFocus(edit)
        {second, WM_NCACTIVATE}, {second, WM_ACTIVATE},                            // second loses
        {first, WM_NCACTIVATE},  {first, WM_ACTIVATE}, {edit, WM_KILLFOCUS}, {first, WM_SETFOCUS}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(GetFocus(), first);
    // Disabling the window with the focus takes the focus away.
    SetFocus(first);
    EnableWindow(first, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(UserTest, DoubleClicksOnlyForClassesThatAskForThem)
{
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "DoubleRecorder";
    RegisterClass(&wc);
    for (bool wants : {true, false}) {
        HWND w = CreateWindowEx(0, wants ? "DoubleRecorder" : "Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                nullptr, nullptr, nullptr, nullptr);
        Pump();
        Log().clear();
        platform::user::automation::ClickAt(w, 0, POINT{10, 10}, true);
        Pump();
        EXPECT_EQ(Of(WM_LBUTTONDBLCLK).size(), wants ? 1u : 0u);
        EXPECT_EQ(Of(WM_LBUTTONDOWN).size(), wants ? 1u : 2u);
        DestroyWindow(w);
    }
}

}  // namespace

namespace {

TEST_F(UserTest, WhatTheLayerDoesNotDoForRealGoesToTheJournal)
{
    auto trace = dir_ / "trace.txt";
    setenv("TIDEWICK_TRACE", trace.c_str(), 1);
    EXPECT_TRUE(ExitWindowsEx(EWX_REBOOT, 0));
    // A thread of no queue here: another process's, as a setup's /T names one.
    EXPECT_TRUE(PostThreadMessage(999999, WM_USER + 0x100, 1, 2));
    unsetenv("TIDEWICK_TRACE");
    std::ifstream journal(dir_ / "journal"), traced(trace);
    std::string line;
    std::vector<std::string> lines, traceLines;
    while (std::getline(journal, line))
        lines.push_back(line);
    while (std::getline(traced, line))
        traceLines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"ExitWindowsEx 2", "PostThreadMessage 999999 1280 1 2"}));
    EXPECT_EQ(traceLines, (std::vector<std::string>{"journal ExitWindowsEx 2", "journal PostThreadMessage 999999 1280 1 2"}));
}

}  // namespace

namespace {

TEST_F(UserTest, APlacementTakenWhileMaximisedKeepsTheRestoredRectangle)
{
    HWND w = CreateWindowEx(0, "Recorder", "", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(w, SW_SHOWMAXIMIZED);
    ASSERT_TRUE(IsZoomed(w));
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    ASSERT_TRUE(GetWindowPlacement(w, &wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    EXPECT_EQ(wp.rcNormalPosition.left, 10);
    EXPECT_EQ(wp.rcNormalPosition.top, 20);
    EXPECT_EQ(wp.rcNormalPosition.right, 310);
    EXPECT_EQ(wp.rcNormalPosition.bottom, 220);

    // Restoring goes back there.
    ShowWindow(w, SW_RESTORE);
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 310);

    // A maximised placement set on another window restores to its rectangle.
    HWND other = CreateWindowEx(0, "Recorder", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    wp.rcNormalPosition = {40, 50, 440, 350};
    ASSERT_TRUE(SetWindowPlacement(other, &wp));
    EXPECT_TRUE(IsZoomed(other));
    WINDOWPLACEMENT back{};
    back.length = sizeof back;
    GetWindowPlacement(other, &back);
    EXPECT_EQ(back.rcNormalPosition.left, 40);
    EXPECT_EQ(back.rcNormalPosition.bottom, 350);
    DestroyWindow(other);
    DestroyWindow(w);
}

}  // namespace

namespace {

UINT g_probeMessage = 0;

LRESULT CALLBACK BroadcastProbe(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The child process ends as soon as the broadcast arrives, with what came.
    if (message == g_probeMessage) ::_exit(wParam == 7 && lParam == 9 ? 0 : 2);
    if (message == WM_TIMER) ::_exit(3);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(UserTest, ARegisteredMessageBroadcastReachesTheWindowsOfTheMachinesOtherProcesses)
{
    g_probeMessage = RegisterWindowMessage("TwProbeBroadcast");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another program with one hidden, untitled window, waiting for messages.
        WNDCLASS wc{};
        wc.lpfnWndProc = BroadcastProbe;
        wc.lpszClassName = "BroadcastProbe";
        RegisterClass(&wc);
        for (const auto& w : platform::user::automation::TopLevelWindows()) DestroyWindow(w.hwnd);
        HWND probe = CreateWindowEx(0, "BroadcastProbe", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        SetTimer(probe, 1, 10000, nullptr);
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
        ::_exit(4);
    }
    const std::filesystem::path board = dir_ / "windows" / std::to_string(child);
    for (int i = 0; i < 1000 && !std::filesystem::exists(board); ++i) usleep(10000);
    ASSERT_TRUE(std::filesystem::exists(board)) << "the other process shows its windows";
    SendMessage(HWND_BROADCAST, RegisterWindowMessage("twprobebroadcast"), 7, 9);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

namespace {

// Alt+Space opens the window menu; its mnemonic chooses, as a system command.
TEST_F(UserTest, AltSpaceOpensTheWindowMenu)
{
    HWND w = MakeWindow();
    SetActiveWindow(w);
    SetFocus(w);
    ASSERT_FALSE(platform::user::automation::RunScript("key n\n").has_value());
    platform::user::automation::Key("Alt+Space");
    Pump();
    Pump();
    EXPECT_TRUE(platform::user::automation::ScriptFinished()) << "the menu's loop took the key";
    platform::user::automation::Detach();
    EXPECT_TRUE(IsIconic(w)) << "Mi&nimize was chosen";
}

}  // namespace
