// The session: its lock, its task table and the notification registrations.
#pragma once

#include <toolhelp.h>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::toolhelp {

struct Task {
    WORD handle = 0;
    WORD instance = 0;
    DWORD thread = 0;     // the thread id the message queues know it by
    bool started = false; // its NFY_STARTTASK has been raised
    uint64_t starterTicket = 0;  // the turn of the task that started it
};

HTASK ToHandle(WORD task);
WORD FromHandle(HTASK task);

class Session {
public:
    static Session& Get();

    // The lock, handed over in turn: a thread that releases and asks again
    // queues behind every thread that asked before it.
    void Acquire();
    void Release();
    void YieldOnce();
    bool Holding() const;

    // The calling thread's task; a thread that is none becomes one (taking
    // the lock, as it is running).
    Task& Current();
    bool IsTaskThread() const;

    // A new task for a thread about to start; it runs once it calls Enter.
    std::shared_ptr<Task> NewTask();
    void Enter(const std::shared_ptr<Task>& task);  // on the task's own thread
    void Leave();                                   // the task has ended: drops it and the lock
    // Hands the lock to a task the caller started until its start is raised.
    void WaitUntilStarted(const std::shared_ptr<Task>& task);
    void MarkStarted(Task& task);

    int UsageOf(WORD instance) const;
    DWORD ThreadOf(WORD task) const;

    bool Register(WORD task, LPFNNOTIFYCALLBACK callback);
    bool Unregister(WORD task);
    // Calls each registered callback in the calling task until one handles it.
    void Raise(WORD id, DWORD data);

private:
    Session() = default;
    void WaitTurn(std::unique_lock<std::mutex>& lock, uint64_t ticket);
    std::shared_ptr<Task> AddTask();

    mutable std::mutex mutex_;
    std::condition_variable turn_;
    bool held_ = false;
    uint64_t nextTicket_ = 0;
    uint64_t serving_ = 0;

    std::map<WORD, std::shared_ptr<Task>> tasks_;
    WORD nextTask_ = 0x1000;
    WORD nextInstance_ = 0x0100;
    struct Registration {
        WORD task;
        LPFNNOTIFYCALLBACK callback;
    };
    std::vector<Registration> registrations_;
};

}  // namespace platform::toolhelp
