// The per-thread message queue: posted and thread messages, input waiting to
// be routed, the quit flag and timers. WM_PAINT is not queued: it is made from
// windows' invalid areas when nothing else waits.
#pragma once

#include <string>

#include "window.h"

#include <condition_variable>
#include <deque>
#include <functional>

namespace platform::user {

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    DWORD due = 0;
};

// Keyboard and mouse input is routed when it is taken from the queue, so that a
// second Tab goes to the control the first one moved the focus to.
struct InputEvent {
    UINT message = 0;     // WM_KEYDOWN, WM_SYSKEYDOWN, WM_LBUTTONDOWN, ...
    WPARAM wParam = 0;    // the virtual key, or the mouse key state
    LPARAM lParam = 0;
    POINT pt{};           // screen point of mouse input
    int character = -1;   // a key press's character from the host layout; -1: the layer's layout
};

struct Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<MSG> posted;
    std::deque<InputEvent> input;
    bool quit = false;
    int quitCode = 0;
    std::vector<Timer> timers;
    DWORD threadId = 0;
    MSG lastKey{};       // the last key press routed, and the character it carries
    int lastKeyCharacter = -1;
};

Queue& ThreadQueue();
Queue* QueueOfThread(DWORD threadId);
DWORD CurrentThreadId();

// When a message loop finds nothing to do it asks the idle hook (the automation
// driver) first. Blocking: GetMessage would wait for input.
// Pump: a PeekMessage found the queue empty. The hook returns true when it did
// something that may have produced messages. The hook drives the thread that
// set it: another task's loop (a library's private task waiting for its
// messages) is no sign that the program waits for input.
enum class IdleKind { Blocking, Pump };
using IdleHook = std::function<bool(IdleKind)>;
void SetIdleHook(IdleHook hook);
bool HasIdleHook();
// Runs the hook for this thread's idle loop; false when it is not this
// thread's or there is none.
bool RunIdleHook(IdleKind kind);

// Input from the driver or a presenter, routed when taken.
void PostInput(const InputEvent& event);
// Drops a destroyed window's posted messages and timers.
void ForgetWindow(HWND hwnd);
// The name a registered message was registered under; empty for any other number.
std::string RegisteredMessageName(UINT message);
// The earliest due time of this thread's timers; false when there is none.
bool NextTimerDue(DWORD* due);
// Key state as GetKeyState reports it, updated as input is taken.
void SetKeyDown(int vk, bool down);
SHORT KeyStateOf(int vk);
IdleHook& TheIdleHook();

// The presenter, when one runs (screen.h): it is chosen when a message loop
// first waits for input, and then does that waiting on its own thread.
void EnsurePresenter();
bool PresenterOnThisThread();
void PresenterWait(int timeoutMs);
void PresenterPoll();
// Wakes the presenter's wait when queueThread is its thread and not this one.
void PresenterWake(DWORD queueThread);

}  // namespace platform::user
