// The session lock, the task table and the notification registrations.
#include "session.h"

#include <winbase.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform::toolhelp {

namespace {

thread_local std::shared_ptr<Task> currentTask;
thread_local bool holding = false;

}  // namespace

HTASK ToHandle(WORD task) { return reinterpret_cast<HTASK>(static_cast<UINT_PTR>(task)); }
WORD FromHandle(HTASK task) { return static_cast<WORD>(reinterpret_cast<UINT_PTR>(task)); }

Session& Session::Get()
{
    static auto* session = new Session();  // task threads may outlive static destruction
    return *session;
}

void Session::Acquire()
{
    std::unique_lock lock(mutex_);
    WaitTurn(lock, nextTicket_++);
}

void Session::WaitTurn(std::unique_lock<std::mutex>& lock, uint64_t ticket)
{
    turn_.wait(lock, [&] { return !held_ && serving_ == ticket; });
    held_ = true;
    ++serving_;
    holding = true;
}

void Session::Release()
{
    {
        std::lock_guard lock(mutex_);
        held_ = false;
        holding = false;
    }
    turn_.notify_all();
}

void Session::YieldOnce()
{
    // Giving the lock up and queueing again are one step, so that a task that
    // yields is always in line when another one yields to it.
    uint64_t ticket;
    bool others;
    {
        std::lock_guard lock(mutex_);
        held_ = false;
        holding = false;
        ticket = nextTicket_++;
        others = ticket != serving_;
    }
    turn_.notify_all();
    // With no other task ready, Windows 3.1 went on at once; a short real
    // pause keeps a PeekMessage loop from spinning a processor meanwhile.
    if (!others)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::unique_lock lock(mutex_);
    WaitTurn(lock, ticket);
}

bool Session::Holding() const { return holding; }

bool Session::IsTaskThread() const { return currentTask != nullptr; }

std::shared_ptr<Task> Session::AddTask()
{
    std::lock_guard lock(mutex_);
    auto task = std::make_shared<Task>();
    // Handles are 16-bit, as 3.1 programs keep them; instances stay above 32,
    // where WinExec's results mean success.
    do
        nextTask_ = static_cast<WORD>(nextTask_ >= 0xFFF0 ? 0x1000 : nextTask_ + 8);
    while (tasks_.count(nextTask_));
    nextInstance_ = static_cast<WORD>(nextInstance_ >= 0xFFF0 ? 0x0100 : nextInstance_ + 0x10);
    task->handle = nextTask_;
    task->instance = nextInstance_;
    tasks_[task->handle] = task;
    return task;
}

Task& Session::Current()
{
    if (!currentTask) {
        currentTask = AddTask();
        currentTask->thread = GetCurrentThreadId();
        currentTask->started = true;
        Acquire();
    }
    return *currentTask;
}

std::shared_ptr<Task> Session::NewTask() { return AddTask(); }

void Session::Enter(const std::shared_ptr<Task>& task)
{
    {
        std::lock_guard lock(mutex_);
        task->thread = GetCurrentThreadId();
    }
    currentTask = task;
    Acquire();
}

void Session::Leave()
{
    {
        std::lock_guard lock(mutex_);
        tasks_.erase(currentTask->handle);
    }
    currentTask.reset();
    Release();
}

void Session::MarkStarted(Task& task)
{
    {
        std::lock_guard lock(mutex_);
        task.started = true;
        // The starter is in line before the new task can yield to it.
        task.starterTicket = nextTicket_++;
    }
    turn_.notify_all();
}

void Session::WaitUntilStarted(const std::shared_ptr<Task>& task)
{
    Release();
    std::unique_lock lock(mutex_);
    turn_.wait(lock, [&] { return task->started; });
    WaitTurn(lock, task->starterTicket);
}

int Session::UsageOf(WORD instance) const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(tasks_.begin(), tasks_.end(), [&](const auto& entry) { return entry.second->instance == instance; }));
}

DWORD Session::ThreadOf(WORD task) const
{
    std::lock_guard lock(mutex_);
    auto it = tasks_.find(task);
    return it == tasks_.end() ? 0 : it->second->thread;
}

bool Session::Register(WORD task, LPFNNOTIFYCALLBACK callback)
{
    std::lock_guard lock(mutex_);
    if (!callback || !tasks_.count(task))
        return false;
    for (const Registration& r : registrations_)
        if (r.task == task)
            return false;  // one registration per task, as ToolHelp keeps them
    registrations_.push_back({task, callback});
    return true;
}

bool Session::Unregister(WORD task)
{
    std::lock_guard lock(mutex_);
    auto it = std::find_if(registrations_.begin(), registrations_.end(), [&](const Registration& r) { return r.task == task; });
    if (it == registrations_.end())
        return false;
    registrations_.erase(it);
    return true;
}

void Session::Raise(WORD id, DWORD data)
{
    std::vector<Registration> targets;
    {
        std::lock_guard lock(mutex_);
        targets = registrations_;
    }
    for (const Registration& r : targets) {
        // A callback may unregister another (its library going away): such a
        // registration is not called any more.
        bool still;
        {
            std::lock_guard lock(mutex_);
            still = std::any_of(registrations_.begin(), registrations_.end(),
                                [&](const Registration& now) { return now.task == r.task && now.callback == r.callback; });
        }
        if (still && r.callback(id, data))
            break;
    }
}

}  // namespace platform::toolhelp
