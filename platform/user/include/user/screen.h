// The screen the window manager composes: headless by default, an image of the
// machine's screen size made from the top-level windows in z-order. A presenter
// (a real window on a display) takes the picture and the changed rectangles from
// here and gives mouse and keyboard input back.
#pragma once

#include <windef.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::user {

// The machine's screen size (800 x 600 unless machine.ini says otherwise).
SIZE ScreenSize();

struct ScreenPicture {
    int width = 0;
    int height = 0;
    int stride = 0;                     // bytes per row
    const std::uint32_t* pixels = nullptr;  // 0x00RRGGBB, valid until the next Compose
};

// Composes the screen from the windows' pictures and returns it.
ScreenPicture ComposeScreen();
// The screen rectangles changed since the last call, merged where they overlap.
std::vector<RECT> TakeDirtyRects();
// Called (on the window thread) whenever some part of the screen changed.
void SetScreenChangedListener(std::function<void()> listener);

// Writes the screen, or one top-level window's picture, as PNG. False on failure.
bool WriteScreenPng(const std::string& path);
bool WriteWindowPng(HWND hwnd, const std::string& path);

// Input from a presenter: screen coordinates, Windows virtual keys.
void InjectMouse(UINT message, POINT screenPoint, WPARAM keys);
void InjectKey(UINT virtualKey, bool down, bool alt);
// A key press with the character the host's keyboard layout gave it, which
// TranslateMessage then makes: 0 for none, kLayerLayout for the layer's own
// US layout (control keys, Ctrl+letter).
constexpr int kLayerLayout = -1;
void InjectKey(UINT virtualKey, bool down, bool alt, int character);
void InjectChar(char c);
// The host window's focus as the application's activation: losing it
// deactivates the active window (WM_ACTIVATEAPP FALSE), regaining it
// activates that window again, or the topmost one that can be.
void SetApplicationActive(bool active);

// A presenter's part in the message loops, each called on the window thread
// that first waited for input (or, for wake, on any thread).
struct PresenterHooks {
    // Waits for host events until timeoutMs pass (-1: no limit), passing them
    // on through the Inject calls and redrawing what changed.
    std::function<void(int timeoutMs)> wait;
    // The same without waiting: PeekMessage found the queue empty.
    std::function<void()> poll;
    // Ends a wait early: another thread posted to the window thread.
    std::function<void()> wake;
};
void SetPresenter(PresenterHooks hooks);

}  // namespace platform::user
