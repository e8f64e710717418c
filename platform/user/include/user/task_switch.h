// Where a Windows 3.1 session switched tasks inside the message functions: a
// task layer (ToolHelp's) installs this hook to pass its session lock there.
#pragma once

#include <windef.h>

namespace platform::user {

// Yield: PeekMessage found the queue empty, so other tasks may run once.
// WaitBegin/WaitEnd: around the wait of GetMessage (and so of every modal
// loop) for a message to arrive.
enum class TaskSwitch { Yield, WaitBegin, WaitEnd };
using TaskSwitchHook = void (*)(TaskSwitch);
void SetTaskSwitchHook(TaskSwitchHook hook);

// PostAppMessage names a task; this hook gives the thread that runs it (0 when
// there is no such task). Without it a task handle is taken as a thread id.
using TaskThreadHook = DWORD (*)(HTASK task);
void SetTaskThreadHook(TaskThreadHook hook);

}  // namespace platform::user
