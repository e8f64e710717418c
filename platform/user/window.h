// The window manager's objects: classes, windows and the one tree they form.
// Windows are owned by the manager and named by handles that are never reused,
// so that a stale HWND is simply "not a window".
#pragma once

#include <winuser.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::user {

struct Surface;

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menuName;
    bool system = false;  // the layer's own: button, edit, #32770...
    std::vector<BYTE> extra;
};

// State a control class keeps beside its window; each control file derives one.
struct ControlState {
    virtual ~ControlState() = default;
};

struct ScrollBarState {
    int min = 0, max = 100, pos = 0;
    UINT page = 0;
    bool shown = true;
    bool enabled = true;
};

struct Window {
    HWND hwnd = nullptr;
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    Window* parent = nullptr;            // the desktop for top-level windows
    Window* owner = nullptr;             // top-level windows only
    std::vector<Window*> children;       // z-order, topmost first
    RECT rect{};                         // window rectangle in the parent's client coordinates
    RECT client{};                       // client rectangle relative to the window's top-left
    UINT_PTR id = 0;                     // child id (GWL_ID)
    HMENU menu = nullptr;                // top-level menu bar
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;
    std::map<std::string, HANDLE> props;
    DWORD threadId = 0;

    // Painting state: the bounding box of what needs repainting, in client coordinates.
    bool needsPaint = false;
    bool needsErase = false;
    bool needsFrame = false;
    RECT invalid{};
    bool redraw = true;                  // WM_SETREDRAW

    bool created = false;                // WM_CREATE answered
    bool destroying = false;
    bool maximized = false, minimized = false;
    bool layerInternal = false;          // drop-down lists and message boxes stay out of create/destroy traces
    int templateId = 0;                  // the dialog template it was made from, or 0
    RECT normalRect{};                   // the restored rectangle, kept while maximised or minimised
    HWND lastFocus = nullptr;
    bool ncActive = false;               // WM_NCACTIVATE's last word: a child's caption drawn active
    int openMenuItem = -1;               // the menu bar item whose pop-up is open, drawn highlighted            // top-level windows: the window inside that last had the focus

    ScrollBarState hscroll, vscroll;
    std::unique_ptr<ControlState> control;  // the standard control's own state
    std::shared_ptr<Surface> surface;       // top-level windows: the picture they draw into

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    bool Visible() const { return (style & WS_VISIBLE) != 0; }
    bool Enabled() const { return (style & WS_DISABLED) == 0; }
    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
    int ClientWidth() const { return client.right - client.left; }
    int ClientHeight() const { return client.bottom - client.top; }
};

class WindowManager {
public:
    static WindowManager& Get();

    Window* Find(HWND hwnd);
    Window* Desktop() { return desktop_.get(); }
    Window* Create(WindowClass* cls);  // the object only: linked and messaged by CreateWindowEx
    void Free(Window* w);              // after WM_NCDESTROY

    WindowClass* FindClass(std::string_view name, HINSTANCE instance);
    WindowClass* FindClassByAtom(ATOM atom);
    WindowClass* AddClass(WindowClass cls);
    bool RemoveClass(std::string_view name, HINSTANCE instance);
    void RegisterSystemClass(const char* name, WNDPROC proc, UINT style, int extra, HCURSOR cursor = nullptr,
                             HBRUSH background = nullptr);

    std::vector<Window*> TopLevel() { return desktop_->children; }
    std::vector<Window*> AllWindows();  // tree order, parents before children

    Window* focus = nullptr;
    Window* active = nullptr;
    Window* capture = nullptr;
    Window* leaveTrack = nullptr;  // the window waiting for WM_MOUSELEAVE
    HCURSOR cursor = nullptr;
    POINT cursorPos{};

    std::recursive_mutex mutex;  // guards the handle map for posts from other threads

private:
    WindowManager();
    std::unordered_map<HWND, std::unique_ptr<Window>> windows_;
    std::vector<std::unique_ptr<WindowClass>> classes_;
    std::unique_ptr<Window> desktop_;
    UINT_PTR nextHandle_ = 0x10010;
    ATOM nextAtom_ = 0xC000;
};

// The one window manager of the process, as every user file names it.
inline WindowManager& WM() { return WindowManager::Get(); }

inline Window* FromHandle(HWND hwnd) { return WindowManager::Get().Find(hwnd); }

// Tree helpers.
void Link(Window* w, Window* parent, HWND insertAfter);
void Unlink(Window* w);
Window* TopLevelOf(Window* w);
bool IsDescendant(Window* ancestor, Window* w);
POINT ClientOrigin(Window* w);   // the client area's top-left in screen coordinates
POINT WindowOrigin(Window* w);   // the window's top-left in screen coordinates
RECT ScreenRect(Window* w);
// The non-client frame for a style: how far the client area lies inside the window.
RECT FrameInsets(DWORD style, DWORD exStyle, bool menu);
void RecalcClient(Window* w);
bool TrulyVisible(Window* w);    // visible itself and all its ancestors

// Class names compare without regard to case, as Windows compares them.
bool SameName(std::string_view a, std::string_view b);
std::string ClassNameOf(LPCSTR name);  // "#N" for atoms

}  // namespace platform::user
