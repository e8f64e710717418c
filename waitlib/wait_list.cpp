#include "wait_list.h"

#include <new>

namespace waitlib {

WaitRecord* WaitList::Add()
{
    auto* record = new (std::nothrow) WaitRecord();
    if (!record)
        return nullptr;
    record->lpNext = lpWaitList;
    lpWaitList = record;
    return record;
}

void WaitList::Free(WaitRecord* record)
{
    for (WaitRecord** link = &lpWaitList; *link; link = &(*link)->lpNext) {
        if (*link == record) {
            *link = record->lpNext;
            delete record;
            return;
        }
    }
}

void WaitList::TaskStarted(HTASK task)
{
    for (WaitRecord* r = lpWaitList; r; r = r->lpNext) {
        if (r->state == WaitRecord::State::Pending) {
            r->state = WaitRecord::State::Running;
            r->hTask = task;
            return;
        }
    }
}

void WaitList::TaskEnded(HTASK task, WORD exitCode)
{
    for (WaitRecord* r = lpWaitList; r; r = r->lpNext) {
        if (r->state == WaitRecord::State::Running && r->hTask == task) {
            r->state = WaitRecord::State::Done;
            r->wExitCode = exitCode;
            r->hTask = nullptr;
            return;
        }
    }
}

}  // namespace waitlib
