// The presenter: one host window of the machine's screen size (times an
// integer TIDEWICK_SCALE), redrawn where the window manager says the screen
// changed, and the host's mouse, keyboard, focus and close fed back to it.
// It runs on the window thread, inside the message loops' waits.
#include "clicks.h"
#include "keys.h"
#include "text.h"

#include <user/screen.h>
#include <winuser.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform::presenter {

namespace {

using platform::user::InjectChar;
using platform::user::InjectKey;
using platform::user::InjectMouse;

constexpr int kMaxScale = 8;
constexpr Uint32 kPollGapMs = 10;  // how often a busy loop looks at the host

int ScaleFromEnvironment()
{
    const char* s = std::getenv("TIDEWICK_SCALE");
    if (!s || !*s)
        return 1;
    char* end = nullptr;
    long n = std::strtol(s, &end, 10);
    return (*end == '\0' && n >= 1 && n <= kMaxScale) ? static_cast<int>(n) : 1;
}

class Presenter {
public:
    bool Open();
    void Wait(int timeoutMs);
    void Poll();
    void Wake();

private:
    void Drain();
    void Handle(const SDL_Event& e);
    void Mouse(const SDL_MouseButtonEvent& b);
    void Key(const SDL_KeyboardEvent& k);
    void CloseAsAltF4();
    POINT ScreenPoint(int x, int y) const { return POINT{x / scale_, y / scale_}; }
    WPARAM MouseKeys() const;
    void Present(bool whole);
    void UpdateTitle();

    SDL_Window* window_ = nullptr;
    int scale_ = 1;
    SIZE size_{};
    bool changed_ = true;
    Uint32 lastPoll_ = 0;
    Uint32 wakeEvent_ = 0;
    Uint32 buttons_ = 0;  // MK_ bits of the mouse buttons held
    ClickCounter clicks_{GetDoubleClickTime(), GetSystemMetrics(SM_CXDOUBLECLK), GetSystemMetrics(SM_CYDOUBLECLK)};
    std::string title_;
};

bool Presenter::Open()
{
    // The program's own signals and the host's screen saver stay as they were.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A click that gives the host window the focus is a click for the windows too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no host window, the screen stays off-screen: %s\n", SDL_GetError());
        return false;
    }
    scale_ = ScaleFromEnvironment();
    size_ = platform::user::ScreenSize();
    // Shown only once its surface is made: making the surface may replace the
    // host window by a new one that draws through a texture, and a first one
    // already on the screen would be seen and then vanish.
    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size_.cx * scale_,
                               size_.cy * scale_, SDL_WINDOW_HIDDEN);
    if (!window_ || !SDL_GetWindowSurface(window_)) {
        std::fprintf(stderr, "no host window, the screen stays off-screen: %s\n", SDL_GetError());
        if (window_)
            SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_ShowWindow(window_);
    wakeEvent_ = SDL_RegisterEvents(1);
    SDL_StartTextInput();
    platform::user::SetScreenChangedListener([this] { changed_ = true; });
    platform::user::SetPresenter({[this](int timeout) { Wait(timeout); }, [this] { Poll(); }, [this] { Wake(); }});
    Present(true);
    return true;
}

void Presenter::Wait(int timeoutMs)
{
    Present(false);
    SDL_Event e;
    int got = timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeoutMs);
    if (got)
        Handle(e);
    Drain();
    lastPoll_ = SDL_GetTicks();
}

void Presenter::Poll()
{
    Uint32 now = SDL_GetTicks();
    if (now - lastPoll_ < kPollGapMs)
        return;
    lastPoll_ = now;
    Drain();
}

void Presenter::Drain()
{
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Handle(e);
    Present(false);
}

void Presenter::Wake()
{
    SDL_Event e{};
    e.type = wakeEvent_;
    SDL_PushEvent(&e);
}

void Presenter::Handle(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_MOUSEMOTION:
        InjectMouse(WM_MOUSEMOVE, ScreenPoint(e.motion.x, e.motion.y), MouseKeys());
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        Mouse(e.button);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        Key(e.key);
        break;
    case SDL_TEXTINPUT:
        // Text without a key of its own: a composed or dead-key character.
        for (char c : MachineText(e.text.text))
            InjectChar(c);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: platform::user::SetApplicationActive(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: platform::user::SetApplicationActive(false); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: Present(true); break;
        case SDL_WINDOWEVENT_CLOSE: CloseAsAltF4(); break;
        default: break;
        }
        break;
    default:
        break;  // SDL_QUIT among them: closing is the windows' decision
    }
}

WPARAM Presenter::MouseKeys() const
{
    SDL_Keymod mod = SDL_GetModState();
    return buttons_ | ((mod & KMOD_SHIFT) ? MK_SHIFT : 0) | ((mod & KMOD_CTRL) ? MK_CONTROL : 0);
}

void Presenter::Mouse(const SDL_MouseButtonEvent& b)
{
    struct Button {
        Uint8 sdl;
        Uint32 mk;
        UINT down, up, twice;
    };
    static const Button kButtons[] = {
        {SDL_BUTTON_LEFT, MK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
        {SDL_BUTTON_RIGHT, MK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
        {SDL_BUTTON_MIDDLE, MK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
    };
    for (const Button& k : kButtons) {
        if (k.sdl != b.button)
            continue;
        POINT at = ScreenPoint(b.x, b.y);
        if (b.type == SDL_MOUSEBUTTONDOWN) {
            buttons_ |= k.mk;
            bool twice = clicks_.Press(b.button, at, b.timestamp);
            InjectMouse(twice ? k.twice : k.down, at, MouseKeys());
        } else {
            buttons_ &= ~k.mk;
            InjectMouse(k.up, at, MouseKeys());
        }
    }
}

void Presenter::Key(const SDL_KeyboardEvent& k)
{
    UINT vk = VirtualKeyOf(k.keysym.sym);
    bool down = k.type == SDL_KEYDOWN;
    bool alt = (k.keysym.mod & KMOD_ALT) != 0;
    if (vk == VK_MENU)
        alt = down;  // Alt's own press is a system key, its release a plain one
    int character = platform::user::kLayerLayout;
    std::string more;
    if (down && KeyTypesText(k.keysym.sym)) {
        // The host's layout says what the key types: its text event follows it.
        SDL_Event next;
        bool text = SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
                    next.type == SDL_TEXTINPUT;
        if (text)
            SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        // AltGr alone types the layout's third characters ('@' on a German Q)
        // as plain keys, as Windows gives them.
        bool altGr = (k.keysym.mod & KMOD_RALT) && !(k.keysym.mod & (KMOD_LALT | KMOD_CTRL)) && text;
        if (altGr)
            alt = false;
        if (altGr || !(k.keysym.mod & (KMOD_CTRL | KMOD_ALT))) {
            std::string typed = text ? MachineText(next.text.text) : std::string();
            character = typed.empty() ? 0 : static_cast<unsigned char>(typed[0]);
            if (typed.size() > 1)
                more = typed.substr(1);
        }
        // With Ctrl or Alt the window manager's own layout makes control
        // characters and menu mnemonics, as Windows does.
    }
    if (vk)
        InjectKey(vk, down, alt, character);
    for (char c : more)
        InjectChar(c);
}

void Presenter::CloseAsAltF4()
{
    if (!GetActiveWindow())
        platform::user::SetApplicationActive(true);
    InjectKey(VK_MENU, true, true);
    InjectKey(VK_F4, true, true);
    InjectKey(VK_F4, false, true);
    InjectKey(VK_MENU, false, false);
}

void Presenter::Present(bool whole)
{
    if (!changed_ && !whole)
        return;
    changed_ = false;
    std::vector<RECT> rects = platform::user::TakeDirtyRects();
    if (whole)
        rects = {RECT{0, 0, size_.cx, size_.cy}};
    if (rects.empty())
        return;
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target)
        return;
    platform::user::ScreenPicture picture = platform::user::ComposeScreen();
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture.pixels), picture.width,
                                                             picture.height, 32, picture.stride, SDL_PIXELFORMAT_RGB888);
    if (!screen)
        return;
    SDL_SetSurfaceBlendMode(screen, SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> shown;
    for (const RECT& r : rects) {
        SDL_Rect from{r.left, r.top, r.right - r.left, r.bottom - r.top};
        SDL_Rect to{from.x * scale_, from.y * scale_, from.w * scale_, from.h * scale_};
        if (scale_ == 1)
            SDL_BlitSurface(screen, &from, target, &to);
        else
            SDL_BlitScaled(screen, &from, target, &to);
        shown.push_back(to);
    }
    SDL_FreeSurface(screen);
    SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
    UpdateTitle();
}

// The host window bears the active window's caption, as a task bar would.
void Presenter::UpdateTitle()
{
    HWND active = GetActiveWindow();
    if (!active)
        return;
    char caption[256] = {};
    GetWindowText(active, caption, sizeof caption);
    if (caption == title_)
        return;
    title_ = caption;
    SDL_SetWindowTitle(window_, HostText(title_).c_str());
}

}  // namespace

}  // namespace platform::presenter

// Called by the window manager when a message loop first waits for input and
// a display is there; false leaves the screen off-screen.
extern "C" __attribute__((visibility("default"))) bool tw_presenter_start()
{
    static auto* presenter = new platform::presenter::Presenter();  // lives as long as the program
    return presenter->Open();
}
