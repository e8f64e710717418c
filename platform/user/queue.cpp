// The message queue with Win32's rules: a sent message is a call, a posted one
// waits its turn; GetMessage takes posted messages first, then the quit request,
// then input, then WM_PAINT for an invalid window, then a due timer.
#include "queue.h"
#include "remote_windows.h"

#include "clock.h"
#include "internal.h"
#include "trace.h"

#include <user/task_switch.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::user {

namespace {

std::mutex queuesMutex;
std::map<DWORD, Queue*>& Queues()
{
    static auto* queues = new std::map<DWORD, Queue*>();
    return *queues;
}

BYTE keyState[256];

std::atomic<TaskSwitchHook> taskSwitchHook{nullptr};
std::atomic<TaskThreadHook> taskThreadHook{nullptr};

}  // namespace

void SetTaskSwitchHook(TaskSwitchHook hook) { taskSwitchHook = hook; }
void SetTaskThreadHook(TaskThreadHook hook) { taskThreadHook = hook; }

static void SwitchTasks(TaskSwitch at)
{
    if (TaskSwitchHook hook = taskSwitchHook)
        hook(at);
}

static DWORD ThreadOfTask(HTASK task)
{
    if (TaskThreadHook hook = taskThreadHook)
        return hook(task);
    return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(task));
}

IdleHook& TheIdleHook()
{
    static IdleHook hook;
    return hook;
}

SHORT KeyStateOf(int vk)
{
    if (vk < 0 || vk > 255)
        return 0;
    SHORT s = (keyState[vk] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
    return static_cast<SHORT>(s | (keyState[vk] & 0x01));
}

DWORD CurrentThreadId() { return static_cast<DWORD>(::syscall(SYS_gettid)); }

Queue& ThreadQueue()
{
    thread_local Queue* queue = [] {
        auto* q = new Queue();  // outlives the thread's windows; freed with the process
        q->threadId = CurrentThreadId();
        std::lock_guard lock(queuesMutex);
        Queues()[q->threadId] = q;
        return q;
    }();
    return *queue;
}

Queue* QueueOfThread(DWORD threadId)
{
    std::lock_guard lock(queuesMutex);
    auto it = Queues().find(threadId);
    return it == Queues().end() ? nullptr : it->second;
}

static std::atomic<DWORD> idleHookThread{0};

void SetIdleHook(IdleHook hook)
{
    idleHookThread = hook ? CurrentThreadId() : 0;
    TheIdleHook() = std::move(hook);
}

bool HasIdleHook() { return static_cast<bool>(TheIdleHook()); }

bool RunIdleHook(IdleKind kind)
{
    return HasIdleHook() && idleHookThread == CurrentThreadId() && TheIdleHook()(kind);
}

void PostInput(const InputEvent& event)
{
    Queue& q = ThreadQueue();
    {
        std::lock_guard lock(q.mutex);
        q.input.push_back(event);
    }
    q.wake.notify_all();
}

void ForgetWindow(HWND hwnd)
{
    Queue& q = ThreadQueue();
    std::lock_guard lock(q.mutex);
    q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
                   q.posted.end());
    q.timers.erase(std::remove_if(q.timers.begin(), q.timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                   q.timers.end());
}

bool NextTimerDue(DWORD* due)
{
    Queue& q = ThreadQueue();
    std::lock_guard lock(q.mutex);
    if (q.timers.empty())
        return false;
    DWORD now = clock::Now();
    DWORD best = 0xFFFFFFFF;
    for (const Timer& t : q.timers) {
        DWORD wait = static_cast<int32_t>(t.due - now) > 0 ? t.due - now : 0;
        best = std::min(best, wait);
    }
    *due = now + best;
    return true;
}

void SetKeyDown(int vk, bool down)
{
    if (vk < 0 || vk > 255)
        return;
    if (down) {
        if (!(keyState[vk] & 0x80))
            keyState[vk] ^= 0x01;  // the toggle bit flips on each press
        keyState[vk] |= 0x80;
    } else {
        keyState[vk] &= ~0x80;
    }
}

}  // namespace platform::user

using namespace platform::user;

namespace {

bool Matches(const MSG& m, HWND filter, UINT first, UINT last)
{
    if (filter == reinterpret_cast<HWND>(-1)) {
        if (m.hwnd)
            return false;
    } else if (filter && m.hwnd != filter && !IsChild(filter, m.hwnd)) {
        return false;
    }
    if (first == 0 && last == 0)
        return true;
    return m.message >= first && m.message <= last;
}

bool InRange(UINT message, UINT first, UINT last) { return (first == 0 && last == 0) || (message >= first && message <= last); }

POINT CursorPos() { return WindowManager::Get().cursorPos; }

// Routes one input event to its window: keys to the focus (or, with none, to the
// active window as system keys), the mouse to the capture or the window under it.
bool RouteInput(const InputEvent& e, MSG* out)
{
    WindowManager& wm = WindowManager::Get();
    *out = MSG{nullptr, e.message, e.wParam, e.lParam, clock::Now(), CursorPos()};
    if (e.message >= WM_KEYFIRST && e.message <= WM_KEYLAST) {
        UINT message = e.message;
        Window* target = wm.focus;
        if (!target) {
            target = wm.active;
            if (message == WM_KEYDOWN)
                message = WM_SYSKEYDOWN;
            else if (message == WM_KEYUP)
                message = WM_SYSKEYUP;
        }
        if (!target)
            return false;
        out->hwnd = target->hwnd;
        out->message = message;
        if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
            SetKeyDown(static_cast<int>(e.wParam), true);
            Queue& q = ThreadQueue();
            q.lastKey = *out;
            q.lastKeyCharacter = e.character;
        } else
        if (message == WM_KEYUP || message == WM_SYSKEYUP)
            SetKeyDown(static_cast<int>(e.wParam), false);
        return true;
    }
    // Mouse input.
    wm.cursorPos = e.pt;
    out->pt = e.pt;
    Window* target = wm.capture;
    if (!target) {
        HWND h = WindowFromPoint(e.pt);
        target = FromHandle(h);
    }
    // The window that asked to hear when the mouse leaves it hears it now.
    if (wm.leaveTrack && wm.leaveTrack != target) {
        PostMessage(wm.leaveTrack->hwnd, WM_MOUSELEAVE, 0, 0);
        wm.leaveTrack = nullptr;
    }
    if (!target)
        return false;
    // A window under a modal loop, or a disabled one, takes no clicks.
    Window* top = TopLevelOf(target);
    if (!wm.capture && (!target->Enabled() || !top->Enabled())) {
        if (e.message == WM_LBUTTONDOWN || e.message == WM_RBUTTONDOWN)
            LayerBeep(0);
        return false;
    }
    UINT message = e.message;
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
        // Activation by the mouse: the top-level window comes forward first.
        if (top != wm.active && !top->IsChild())
            Activate(top, true);
        if (!FromHandle(target->hwnd))
            return false;
    }
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_LBUTTONDBLCLK)
        SetKeyDown(VK_LBUTTON, message != WM_LBUTTONUP);
    if (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP)
        SetKeyDown(VK_RBUTTON, message != WM_RBUTTONUP);
    // Double clicks only for classes that ask for them; others see a second press.
    if (message == WM_LBUTTONDBLCLK && !(target->cls->style & CS_DBLCLKS))
        message = WM_LBUTTONDOWN;
    LRESULT hit = wm.capture ? HTCLIENT : SendMessage(target->hwnd, WM_NCHITTEST, 0, MAKELPARAM(e.pt.x, e.pt.y));
    if (!FromHandle(target->hwnd))
        return false;
    out->hwnd = target->hwnd;
    if (hit == HTCLIENT) {
        POINT client = e.pt;
        ScreenToClient(target->hwnd, &client);
        out->message = message;
        out->lParam = MAKELPARAM(client.x, client.y);
    } else {
        out->message = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        out->wParam = static_cast<WPARAM>(hit);
        out->lParam = MAKELPARAM(e.pt.x, e.pt.y);
    }
    return true;
}

// Takes the next message by the rules above; false when there is none.
bool Take(MSG* msg, HWND filter, UINT first, UINT last, bool remove)
{
    Queue& q = ThreadQueue();
    {
        std::unique_lock lock(q.mutex);
        for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
            if (!Matches(*it, filter, first, last))
                continue;
            *msg = *it;
            if (remove)
                q.posted.erase(it);
            return true;
        }
        if (q.quit && InRange(WM_QUIT, first, last)) {
            *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, clock::Now(), CursorPos()};
            if (remove)
                q.quit = false;
            return true;
        }
    }
    // Input: routed as it is taken, outside the lock, since routing may call
    // window procedures (hit tests, activation) that post in their turn.
    for (;;) {
        InputEvent e;
        {
            std::lock_guard lock(q.mutex);
            if (q.input.empty())
                break;
            e = q.input.front();
            bool keyboard = e.message >= WM_KEYFIRST && e.message <= WM_KEYLAST;
            bool mouse = e.message >= WM_MOUSEFIRST && e.message <= WM_MOUSELAST;
            if (!(first == 0 && last == 0) && !(keyboard && first <= WM_KEYLAST && last >= WM_KEYFIRST) &&
                !(mouse && first <= WM_MOUSELAST && last >= WM_MOUSEFIRST))
                break;
        }
        MSG routed;
        bool ok = RouteInput(e, &routed);
        bool wanted = ok && (!filter || routed.hwnd == filter || IsChild(filter, routed.hwnd));
        if (!remove && ok && !wanted)
            break;  // it waits for a loop that takes it
        if (remove || !ok) {
            // Taken, or input that no window takes: it leaves the queue.
            std::lock_guard lock(q.mutex);
            if (!q.input.empty())
                q.input.pop_front();
        }
        if (!wanted)
            continue;  // input for another window than a modal filter asks is dropped
        *msg = routed;
        return true;
    }
    if (InRange(WM_PAINT, first, last)) {
        if (Window* w = NextWindowToPaint(filter == reinterpret_cast<HWND>(-1) ? nullptr : filter)) {
            *msg = MSG{w->hwnd, WM_PAINT, 0, 0, clock::Now(), CursorPos()};
            return true;
        }
    }
    if (InRange(WM_TIMER, first, last)) {
        std::lock_guard lock(q.mutex);
        DWORD now = clock::Now();
        for (Timer& t : q.timers) {
            if (static_cast<int32_t>(now - t.due) < 0)
                continue;
            MSG m{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), now, CursorPos()};
            if (!Matches(m, filter == reinterpret_cast<HWND>(-1) ? nullptr : filter, first, last))
                continue;
            *msg = m;
            if (remove)
                t.due = now + std::max<UINT>(t.elapse, 1);
            return true;
        }
    }
    return false;
}

// Waits for something to happen: a post from another thread, or the next timer.
void Block()
{
    // Idle: the other processes see our windows and are answered.
    remote::Idle();
    Queue& q = ThreadQueue();
    DWORD due = 0;
    bool timer = NextTimerDue(&due);
    EnsurePresenter();
    if (PresenterOnThisThread() && !clock::IsVirtual()) {
        // Host events and the timers, and nothing else: an idle program sleeps.
        {
            std::lock_guard lock(q.mutex);
            if (!q.posted.empty() || !q.input.empty() || q.quit)
                return;
        }
        DWORD now = clock::Now();
        PresenterWait(timer ? (static_cast<int32_t>(due - now) > 0 ? static_cast<int>(due - now) : 0) : -1);
        return;
    }
    if (clock::IsVirtual()) {
        if (timer) {
            DWORD now = clock::Now();
            if (static_cast<int32_t>(due - now) > 0)
                clock::Advance(due - now);
            return;
        }
        std::unique_lock lock(q.mutex);
        q.wake.wait_for(lock, std::chrono::milliseconds(50), [&] { return !q.posted.empty() || !q.input.empty() || q.quit; });
        return;
    }
    std::unique_lock lock(q.mutex);
    auto ready = [&] { return !q.posted.empty() || !q.input.empty() || q.quit; };
    // The other processes' requests are served between waits, so that no
    // wait is longer than a moment, however far the next timer is.
    constexpr DWORD kLongestWait = 200;
    if (timer) {
        DWORD now = clock::Now();
        DWORD wait = static_cast<int32_t>(due - now) > 0 ? due - now : 0;
        q.wake.wait_for(lock, std::chrono::milliseconds(std::min(wait, kLongestWait)), ready);
    } else {
        q.wake.wait_for(lock, std::chrono::milliseconds(kLongestWait), ready);
    }
}

bool PostTo(Queue* q, const MSG& m)
{
    if (!q)
        return false;
    {
        std::lock_guard lock(q->mutex);
        q->posted.push_back(m);
    }
    q->wake.notify_all();
    PresenterWake(q->threadId);
    return true;
}

}  // namespace

LRESULT WINAPI CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LRESULT WINAPI SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == HWND_BROADCAST) {
        for (Window* w : WindowManager::Get().TopLevel())
            if (FromHandle(w->hwnd))
                SendMessage(w->hwnd, message, wParam, lParam);
        // A registered message means the same to every process on the machine.
        if (std::string name = RegisteredMessageName(message); !name.empty())
            remote::Broadcast(name, wParam, lParam, true);
        return 0;
    }
    if (remote::IsOtherProcessWindow(hwnd))
        return remote::Send(hwnd, message);
    Window* w = FromHandle(hwnd);
    if (!w || !w->proc)
        return 0;
    // The thread's queue is made with its first message, so that posts to
    // the windows of a thread that has only been sent messages find it.
    ThreadQueue();
    return w->proc(hwnd, message, wParam, lParam);
}

BOOL WINAPI PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG m{hwnd, message, wParam, lParam, clock::Now(), WindowManager::Get().cursorPos};
    if (!hwnd)
        return PostTo(&ThreadQueue(), m);
    if (hwnd == HWND_BROADCAST) {
        for (Window* w : WindowManager::Get().TopLevel())
            PostMessage(w->hwnd, message, wParam, lParam);
        if (std::string name = RegisteredMessageName(message); !name.empty())
            remote::Broadcast(name, wParam, lParam, false);
        return TRUE;
    }
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    return PostTo(QueueOfThread(w->threadId), m);
}

BOOL WINAPI PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    Queue* q = QueueOfThread(threadId);
    if (!q) {
        // Another process's thread (or none): recorded, as the layer does not reach
        // across processes with thread messages.
        Journal("PostThreadMessage " + std::to_string(threadId) + " " + std::to_string(message) + " " +
                std::to_string(wParam) + " " + std::to_string(lParam));
        return TRUE;
    }
    return PostTo(q, MSG{nullptr, message, wParam, lParam, clock::Now(), WindowManager::Get().cursorPos});
}

BOOL WINAPI PostAppMessage(HTASK task, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD thread = ThreadOfTask(task);
    return thread && PostThreadMessage(thread, message, wParam, lParam);
}

void WINAPI PostQuitMessage(int exitCode)
{
    Queue& q = ThreadQueue();
    {
        std::lock_guard lock(q.mutex);
        q.quit = true;
        q.quitCode = exitCode;
    }
    q.wake.notify_all();
}

BOOL WINAPI PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT flags)
{
    EnsureAutomation();
    MSG local;
    if (!msg)
        msg = &local;
    bool remove = (flags & PM_REMOVE) != 0;
    PresenterPoll();
    if (Take(msg, hwnd, first, last, remove))
        return TRUE;
    // The queue is empty: the driver may act, as a person would while work
    // runs. A look that leaves the queue as it is (the framework's check
    // before its idle work) is no pump: the idle work comes first.
    if (remove && RunIdleHook(IdleKind::Pump) && Take(msg, hwnd, first, last, remove))
        return TRUE;
    SwitchTasks(TaskSwitch::Yield);
    return FALSE;
}

BOOL WINAPI GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last)
{
    EnsureAutomation();
    MSG local;
    if (!msg)
        msg = &local;
    for (;;) {
        PresenterPoll();  // a loop busy with posts and timers still sees the host
        if (Take(msg, hwnd, first, last, true))
            return msg->message != WM_QUIT;
        if (RunIdleHook(IdleKind::Blocking))
            continue;
        SwitchTasks(TaskSwitch::WaitBegin);
        Block();
        SwitchTasks(TaskSwitch::WaitEnd);
    }
}

DWORD WINAPI GetQueueStatus(UINT flags)
{
    Queue& q = ThreadQueue();
    DWORD status = 0;
    {
        std::lock_guard lock(q.mutex);
        if (!q.posted.empty())
            status |= QS_POSTMESSAGE;
        for (const InputEvent& e : q.input)
            status |= (e.message >= WM_KEYFIRST && e.message <= WM_KEYLAST) ? QS_KEY : QS_MOUSEBUTTON;
    }
    if (NextWindowToPaint(nullptr))
        status |= QS_PAINT;
    DWORD due;
    if (NextTimerDue(&due) && static_cast<int32_t>(clock::Now() - due) >= 0)
        status |= QS_TIMER;
    status &= flags;
    return MAKELONG(status, status);
}

LRESULT WINAPI DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, clock::Now());
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    Window* w = FromHandle(msg->hwnd);
    if (!w || !w->proc)
        return 0;
    LRESULT result = w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    // A WM_PAINT that nobody answered would come back at once: Windows validates
    // only through BeginPaint, so a silent handler keeps the window invalid.
    return result;
}

namespace {

// Registered messages by name, in any case, and their numbers.
struct RegisteredMessages {
    std::mutex mutex;
    std::map<std::string, UINT, std::less<>> ids;
    std::map<UINT, std::string> names;
};

RegisteredMessages& Registered()
{
    static auto* r = new RegisteredMessages();
    return *r;
}

}  // namespace

namespace platform::user {

std::string RegisteredMessageName(UINT message)
{
    RegisteredMessages& r = Registered();
    std::lock_guard lock(r.mutex);
    auto it = r.names.find(message);
    return it != r.names.end() ? it->second : std::string();
}

}  // namespace platform::user

UINT WINAPI RegisterWindowMessage(LPCSTR name)
{
    if (!name || !*name)
        return 0;
    std::string key(name);
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    RegisteredMessages& r = Registered();
    std::lock_guard lock(r.mutex);
    auto it = r.ids.find(key);
    if (it != r.ids.end())
        return it->second;
    UINT id = 0xC000 + static_cast<UINT>(r.ids.size());
    r.ids[key] = id;
    r.names[id] = key;
    return id;
}

UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    if (hwnd && !FromHandle(hwnd))
        return 0;
    Queue& q = ThreadQueue();
    std::lock_guard lock(q.mutex);
    DWORD now = clock::Now();
    elapse = std::max<UINT>(elapse, 10);
    if (!hwnd) {
        // Thread timers get an id of the system's choosing.
        static UINT_PTR nextId = 0x7F00;
        id = ++nextId;
    }
    for (Timer& t : q.timers)
        if (t.hwnd == hwnd && t.id == id) {
            t.elapse = elapse;
            t.proc = proc;
            t.due = now + elapse;
            return hwnd ? 1 : id;
        }
    q.timers.push_back({hwnd, id, elapse, proc, now + elapse});
    return hwnd ? (id ? id : 1) : id;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id)
{
    Queue& q = ThreadQueue();
    std::lock_guard lock(q.mutex);
    auto it = std::find_if(q.timers.begin(), q.timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == q.timers.end())
        return FALSE;
    q.timers.erase(it);
    return TRUE;
}
