// How WinExec starts a program can be taken over by a task layer: a Windows 3.1
// session runs its programs as tasks of one process (see toolhelp.h).
#pragma once

#include <windef.h>

#include <functional>
#include <optional>

namespace platform::kernel {

// Returns WinExec's result, or nothing to let the kernel start a process.
using WinExecHook = std::function<std::optional<UINT>(LPCSTR cmdLine, UINT cmdShow)>;
void SetWinExecHook(WinExecHook hook);

}  // namespace platform::kernel
