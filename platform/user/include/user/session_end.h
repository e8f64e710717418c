// How the end of a Windows 3.1 session reaches the program: ExitWindows and
// ExitWindowsExec do not return once every window agreed, because Windows
// itself goes. The layer records the request and ends the process; a test
// that drives a program in its own process installs a hook that unwinds it
// instead (throwing, or leaving the message loop).
#pragma once

namespace platform::user {

using SessionEndHook = void (*)();
// nullptr restores the default: the process ends with status 0.
void SetSessionEndHook(SessionEndHook hook);

}  // namespace platform::user
