// The top-level windows of the machine's other processes. Each process that
// shows titled top-level windows lists them on a board in the machine's
// folder (windows/PID), and takes requests from the others from a mailbox
// beside it (windows/PID.send) whenever its queue is idle: what a program
// needs to find another program's window by its title and ask it to close,
// and to broadcast a registered message across the machine.
#pragma once

#include <windef.h>

#include <string>
#include <vector>

namespace platform::user::remote {

// Publishes this process's windows and serves the requests that wait.
void Idle();
// Handles that stand for the other processes' titled top-level windows.
std::vector<HWND> OtherProcessWindows();
bool IsOtherProcessWindow(HWND hwnd);
std::string TextOf(HWND hwnd);
DWORD ProcessOf(HWND hwnd);
// WM_CLOSE (the one message that crosses) is sent to the window's process,
// which handles it when its queue is next idle; returns once it was taken or
// the process ended, or after a few seconds.
LRESULT Send(HWND hwnd, UINT message);
// A registered message, by its name, to the top-level windows of every other
// process that has windows; with wait, returns once each has taken it (or
// ended, or after a few seconds).
void Broadcast(const std::string& name, WPARAM wParam, LPARAM lParam, bool wait);

}  // namespace platform::user::remote
