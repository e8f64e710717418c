// The automation driver: what a test (or a script) can do to a program as a
// person would, and what it can read back. Scripts and traces take the forms of
// the automation page; the C++ calls below are the same steps.
#pragma once

#include <windef.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace platform::user::automation {

struct WindowInfo {
    HWND hwnd = nullptr;
    std::string className;
    std::string caption;
    HWND owner = nullptr;
    bool visible = false;
    bool enabled = false;
    bool active = false;
    bool minimized = false;
    bool messageBox = false;
    RECT rect{};
    int templateId = 0;  // the dialog template it was made from, or 0
};

// Top-level windows, topmost first.
std::vector<WindowInfo> TopLevelWindows();
// The first visible top-level window a target names: "\"Caption\"" or a caption,
// "#N" (dialog template N), "class:NAME", or "message" (the topmost message box).
HWND FindWindowByTarget(std::string_view target);
HWND Control(HWND window, int id);

// Actions. They return false (and do nothing) where a person could not act:
// a missing, disabled or hidden control, no message box.
bool Click(HWND window, int id);
bool Key(std::string_view key);  // "Enter", "Shift+Tab", "Alt+F4", "a"
bool Type(HWND window, int id, std::string_view text);
bool Pick(HWND window, int id, std::string_view entry);  // the entry's text, or "#N"
bool Check(HWND window, int id, bool on);
bool ClickAt(HWND window, int id, POINT client, bool doubleClick);
// The mouse moved to client point X,Y of control id, no button held.
bool Hover(HWND window, int id, POINT client);
bool Answer(std::string_view button);  // "OK", "Cancel", "Yes", ... or an id

// Reading.
std::string Text(HWND window, int id);  // id 0: the window's own text
int CheckState(HWND window, int id);    // BST_*, or -1 without the control
bool IsEnabled(HWND window, int id);
HWND TopmostMessageBox();
std::string MessageBoxText(HWND box);

// Pictures and time.
bool Snapshot(const std::string& pngFile, HWND window = nullptr);
void Advance(DWORD milliseconds);
// Switches the clock behind GetTickCount, Sleep and timers to the virtual one.
void UseVirtualClock(bool on = true);

// Runs the program's pending messages until its queue is empty, dialogs'
// keys going through IsDialogMessage as a message loop gives them.
void Pump();

// Scripts. A parse error gives the line and the reason.
struct ScriptError {
    int line = 0;
    std::string why;
};
// Starts driving the program with a script: its steps run whenever a message
// loop finds the queue empty. On failure the driver writes
// "automation: line N: WHY" and the window tree to standard error and calls
// the failure handler (by default: exit with status 70).
std::optional<ScriptError> RunScript(std::string_view script);
bool ScriptFinished();
using FailureHandler = std::function<void(int line, const std::string& why)>;
void SetFailureHandler(FailureHandler handler);
// Stops driving (as the script's detach does).
void Detach();

// The window tree as the failure report shows it.
void DumpWindowTree(std::ostream& out);

}  // namespace platform::user::automation
