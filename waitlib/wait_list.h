// The waits in progress, newest first, shared by every caller of the library.
#pragma once

#include <windef.h>

namespace waitlib {

struct WaitRecord {
    // Pending until the start of its task is seen, running while the task
    // runs, done once it has ended (or the wait was given up).
    enum class State { Pending, Running, Done };
    State state = State::Pending;
    HTASK hTask = nullptr;
    WORD wExitCode = 0xFFFF;  // until the end is reported
    WaitRecord* lpNext = nullptr;
};

class WaitList {
public:
    // A new pending record at the head, or null without memory.
    WaitRecord* Add();
    // Unlinks the record from its predecessor (or the head) before freeing it,
    // so that the list never holds a freed record.
    void Free(WaitRecord* record);
    // A task started: the newest record still pending takes it.
    void TaskStarted(HTASK task);
    // A task ended: the record that runs it is done with its exit code.
    void TaskEnded(HTASK task, WORD exitCode);

private:
    WaitRecord* lpWaitList = nullptr;
};

}  // namespace waitlib
