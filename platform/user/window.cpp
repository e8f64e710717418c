#include "window.h"

#include "clock.h"
#include "internal.h"
#include "queue.h"
#include "remote_windows.h"
#include "trace.h"

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <unistd.h>

namespace platform::user {

WindowManager& WindowManager::Get()
{
    // Lives as long as the process: windows may outlive other statics.
    static WindowManager* manager = nullptr;
    if (!manager) {
        manager = new WindowManager();
        RegisterSystemClasses();
    }
    return *manager;
}

WindowManager::WindowManager()
{
    desktop_ = std::make_unique<Window>();
    desktop_->hwnd = reinterpret_cast<HWND>(nextHandle_);
    nextHandle_ += 4;
    desktop_->style = WS_VISIBLE | WS_CLIPCHILDREN;
    desktop_->rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    desktop_->client = desktop_->rect;
    desktop_->text = "";
    static WindowClass desktopClass;
    desktopClass.name = "#32769";
    desktopClass.atom = 0x8001;
    desktopClass.system = true;
    desktop_->cls = &desktopClass;
}

Window* WindowManager::Find(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    std::lock_guard lock(mutex);
    if (hwnd == desktop_->hwnd)
        return desktop_.get();
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second.get();
}

Window* WindowManager::Create(WindowClass* cls)
{
    auto w = std::make_unique<Window>();
    std::lock_guard lock(mutex);
    w->hwnd = reinterpret_cast<HWND>(nextHandle_);
    nextHandle_ += 4;
    w->cls = cls;
    w->proc = cls->proc;
    w->extra.assign(std::max(cls->windowExtra, 0), 0);
    w->threadId = CurrentThreadId();
    Window* raw = w.get();
    windows_[raw->hwnd] = std::move(w);
    return raw;
}

void WindowManager::Free(Window* w)
{
    std::lock_guard lock(mutex);
    windows_.erase(w->hwnd);
}

std::vector<Window*> WindowManager::AllWindows()
{
    std::vector<Window*> out;
    std::function<void(Window*)> walk = [&](Window* w) {
        for (Window* c : w->children) {
            out.push_back(c);
            walk(c);
        }
    };
    walk(desktop_.get());
    return out;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string ClassNameOf(LPCSTR name)
{
    if (!name)
        return {};
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<UINT_PTR>(name));
    return name;
}

WindowClass* WindowManager::FindClass(std::string_view name, HINSTANCE instance)
{
    if (!name.empty() && name[0] == '#') {
        ATOM atom = static_cast<ATOM>(std::strtoul(std::string(name.substr(1)).c_str(), nullptr, 10));
        if (WindowClass* c = FindClassByAtom(atom))
            return c;
    }
    WindowClass* global = nullptr;
    for (auto& c : classes_) {
        if (!SameName(c->name, name))
            continue;
        if (!c->system && (c->style & CS_GLOBALCLASS) == 0 && instance && c->instance == instance)
            return c.get();
        if (!global || global->system)
            global = c.get();
    }
    return global;
}

WindowClass* WindowManager::FindClassByAtom(ATOM atom)
{
    for (auto& c : classes_)
        if (c->atom == atom)
            return c.get();
    return nullptr;
}

WindowClass* WindowManager::AddClass(WindowClass cls)
{
    if (!cls.atom)
        cls.atom = nextAtom_++;
    cls.extra.assign(std::max(cls.classExtra, 0), 0);
    classes_.push_back(std::make_unique<WindowClass>(std::move(cls)));
    return classes_.back().get();
}

bool WindowManager::RemoveClass(std::string_view name, HINSTANCE instance)
{
    auto it = std::find_if(classes_.begin(), classes_.end(), [&](auto& c) {
        return !c->system && SameName(c->name, name) && (!instance || c->instance == instance);
    });
    if (it == classes_.end())
        return false;
    for (auto& [h, w] : windows_)
        if (w->cls == it->get())
            return false;  // a class with windows cannot go
    classes_.erase(it);
    return true;
}

void WindowManager::RegisterSystemClass(const char* name, WNDPROC proc, UINT style, int extra, HCURSOR cursor,
                                        HBRUSH background)
{
    static const std::pair<const char*, ATOM> atoms[] = {{"Button", 0x80},  {"Edit", 0x81},      {"Static", 0x82},
                                                         {"ListBox", 0x83}, {"ScrollBar", 0x84}, {"ComboBox", 0x85},
                                                         {"#32770", 0x8002}};
    WindowClass c;
    c.name = name;
    for (auto& [n, a] : atoms)
        if (SameName(n, name))
            c.atom = a;
    c.proc = proc;
    c.style = style | CS_GLOBALCLASS;
    c.windowExtra = extra;
    c.cursor = cursor;
    c.background = background;
    c.system = true;
    AddClass(std::move(c));
}

void Link(Window* w, Window* parent, HWND insertAfter)
{
    w->parent = parent;
    auto& list = parent->children;
    auto firstNonTopmost = [&] {
        return std::find_if(list.begin(), list.end(), [](Window* c) { return !(c->exStyle & WS_EX_TOPMOST); });
    };
    if (insertAfter == HWND_BOTTOM) {
        list.push_back(w);
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_NOTOPMOST) {
        list.insert((w->exStyle & WS_EX_TOPMOST) ? list.begin() : firstNonTopmost(), w);
    } else if (insertAfter == HWND_TOPMOST) {
        list.insert(list.begin(), w);
    } else {
        auto it = std::find_if(list.begin(), list.end(), [&](Window* c) { return c->hwnd == insertAfter; });
        list.insert(it == list.end() ? list.end() : it + 1, w);
    }
}

void Unlink(Window* w)
{
    if (!w->parent)
        return;
    auto& list = w->parent->children;
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

Window* TopLevelOf(Window* w)
{
    Window* desktop = WindowManager::Get().Desktop();
    while (w && w->parent && w->parent != desktop && w->IsChild())
        w = w->parent;
    return w;
}

bool IsDescendant(Window* ancestor, Window* w)
{
    for (; w; w = w->parent)
        if (w == ancestor)
            return true;
    return false;
}

POINT WindowOrigin(Window* w)
{
    POINT p{0, 0};
    Window* desktop = WindowManager::Get().Desktop();
    for (; w && w != desktop; w = w->parent) {
        p.x += w->rect.left;
        p.y += w->rect.top;
        if (w->parent && w->parent != desktop) {
            p.x += w->parent->client.left;
            p.y += w->parent->client.top;
        }
    }
    return p;
}

POINT ClientOrigin(Window* w)
{
    if (w == WindowManager::Get().Desktop())
        return {0, 0};
    POINT p = WindowOrigin(w);
    p.x += w->client.left;
    p.y += w->client.top;
    return p;
}

RECT ScreenRect(Window* w)
{
    POINT p = WindowOrigin(w);
    return {p.x, p.y, p.x + w->Width(), p.y + w->Height()};
}

RECT FrameInsets(DWORD style, DWORD exStyle, bool menu)
{
    RECT r{0, 0, 0, 0};
    int frame = 0;
    if (style & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        frame = GetSystemMetrics(SM_CXBORDER);
    if (exStyle & WS_EX_CLIENTEDGE)
        frame += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE)
        frame += GetSystemMetrics(SM_CXBORDER);
    r.left = r.top = r.right = r.bottom = frame;
    if ((style & WS_CAPTION) == WS_CAPTION)
        r.top += GetSystemMetrics(SM_CYCAPTION);
    if (menu)
        r.top += GetSystemMetrics(SM_CYMENU);
    return r;
}

void RecalcClient(Window* w)
{
    bool menu = !w->IsChild() && w->menu;
    RECT in = FrameInsets(w->style, w->exStyle, menu);
    int width = w->Width(), height = w->Height();
    w->client.left = std::min<LONG>(in.left, width);
    w->client.top = std::min<LONG>(in.top, height);
    w->client.right = std::max<LONG>(w->client.left, width - in.right);
    w->client.bottom = std::max<LONG>(w->client.top, height - in.bottom);
    if ((w->style & WS_VSCROLL) && w->vscroll.shown)
        w->client.right = std::max<LONG>(w->client.left, w->client.right - GetSystemMetrics(SM_CXVSCROLL));
    if ((w->style & WS_HSCROLL) && w->hscroll.shown)
        w->client.bottom = std::max<LONG>(w->client.top, w->client.bottom - GetSystemMetrics(SM_CYHSCROLL));
}

bool TrulyVisible(Window* w)
{
    Window* desktop = WindowManager::Get().Desktop();
    for (; w && w != desktop; w = w->parent)
        if (!w->Visible() || w->minimized)
            return false;
    return w != nullptr;
}

CreationNote& NextCreation()
{
    thread_local CreationNote note;
    return note;
}

LRESULT CallCbtHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto hooks = WindowManager::Get().hooks;
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it)
        if (it->kind == WH_CBT)
            return it->proc(code, wParam, lParam);
    return 0;
}

}  // namespace platform::user

using namespace platform::user;

namespace {

WindowManager& WM() { return WindowManager::Get(); }

int defaultCascade = 0;

void SendSizeAndMove(Window* w)
{
    SendMessage(w->hwnd, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : w->minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                MAKELPARAM(w->ClientWidth(), w->ClientHeight()));
    SendMessage(w->hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
}

ATOM Register(const WNDCLASSEX& wc)
{
    if (!wc.lpszClassName || !wc.lpfnWndProc)
        return 0;
    std::string name = ClassNameOf(wc.lpszClassName);
    HINSTANCE instance = wc.hInstance;
    if (WindowClass* existing = WM().FindClass(name, instance))
        if (!existing->system && existing->instance == instance)
            return 0;  // ERROR_CLASS_ALREADY_EXISTS
    WindowClass c;
    c.name = name;
    c.style = wc.style;
    c.proc = wc.lpfnWndProc;
    c.classExtra = wc.cbClsExtra;
    c.windowExtra = wc.cbWndExtra;
    c.instance = instance;
    c.icon = wc.hIcon;
    c.smallIcon = wc.hIconSm;
    c.cursor = wc.hCursor;
    c.background = wc.hbrBackground;
    if (wc.lpszMenuName)
        c.menuName = ClassNameOf(wc.lpszMenuName);
    return WM().AddClass(std::move(c))->atom;
}

void FillClassInfo(const WindowClass* c, WNDCLASSEX* wc)
{
    wc->style = c->style & ~(c->system ? CS_GLOBALCLASS : 0);
    wc->lpfnWndProc = c->proc;
    wc->cbClsExtra = c->classExtra;
    wc->cbWndExtra = c->windowExtra;
    wc->hInstance = c->instance;
    wc->hIcon = c->icon;
    wc->hIconSm = c->smallIcon;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->background;
    wc->lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
    wc->lpszClassName = c->name.c_str();
}

template <typename T>
T ReadExtra(const std::vector<BYTE>& extra, int index)
{
    T value{};
    if (index >= 0 && static_cast<size_t>(index) + sizeof(T) <= extra.size())
        std::memcpy(&value, extra.data() + index, sizeof(T));
    return value;
}

template <typename T>
T WriteExtra(std::vector<BYTE>& extra, int index, T value)
{
    T old = ReadExtra<T>(extra, index);
    if (index >= 0 && static_cast<size_t>(index) + sizeof(T) <= extra.size())
        std::memcpy(extra.data() + index, &value, sizeof(T));
    return old;
}

void DestroyTree(Window* w);

void SendDestroy(Window* w)
{
    SendMessage(w->hwnd, WM_DESTROY, 0, 0);
    if (!FromHandle(w->hwnd))
        return;
    auto children = w->children;
    for (Window* c : children)
        if (FromHandle(c->hwnd))
            SendDestroy(c);
}

void DestroyTree(Window* w)
{
    auto children = w->children;
    for (Window* c : children)
        if (FromHandle(c->hwnd))
            DestroyTree(c);
    HWND hwnd = w->hwnd;
    ForgetFocus(w);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    ForgetWindow(hwnd);
    Unlink(w);
    WM().Free(w);
}

}  // namespace

// ---------------------------------------------------------------------------
// Classes

ATOM WINAPI RegisterClass(const WNDCLASS* wc)
{
    if (!wc)
        return 0;
    WNDCLASSEX ex{sizeof(WNDCLASSEX), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
                  wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
    return Register(ex);
}

BOOL WINAPI GetClassInfoEx(HINSTANCE instance, LPCSTR className, LPWNDCLASSEX wc)
{
    WindowClass* c = WM().FindClass(ClassNameOf(className), instance);
    if (!c || !wc)
        return FALSE;
    FillClassInfo(c, wc);
    return TRUE;
}

BOOL WINAPI GetClassInfo(HINSTANCE instance, LPCSTR className, LPWNDCLASS wc)
{
    WNDCLASSEX ex{};
    if (!wc || !GetClassInfoEx(instance, className, &ex))
        return FALSE;
    *wc = {ex.style, ex.lpfnWndProc, ex.cbClsExtra, ex.cbWndExtra, ex.hInstance, ex.hIcon,
           ex.hCursor, ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
    return TRUE;
}

int WINAPI GetClassName(HWND hwnd, LPSTR name, int size)
{
    Window* w = FromHandle(hwnd);
    if (!w || !name || size <= 0)
        return 0;
    int n = std::min<int>(size - 1, static_cast<int>(w->cls->name.size()));
    std::memcpy(name, w->cls->name.data(), n);
    name[n] = 0;
    return n;
}

ULONG_PTR WINAPI GetClassLongPtr(HWND hwnd, int index)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    WindowClass* c = w->cls;
    switch (index) {
    case GCL_MENUNAME: return reinterpret_cast<ULONG_PTR>(c->menuName.c_str());
    case GCL_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c->background);
    case GCL_HCURSOR: return reinterpret_cast<ULONG_PTR>(c->cursor);
    case GCL_HICON: return reinterpret_cast<ULONG_PTR>(c->icon);
    case GCL_HMODULE: return reinterpret_cast<ULONG_PTR>(c->instance);
    case GCL_CBWNDEXTRA: return c->windowExtra;
    case GCL_CBCLSEXTRA: return c->classExtra;
    case GCL_WNDPROC: return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_STYLE: return c->style;
    case GCW_ATOM: return c->atom;
    default: return ReadExtra<ULONG_PTR>(c->extra, index);
    }
}

ULONG_PTR WINAPI SetClassLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    WindowClass* c = w->cls;
    ULONG_PTR old = GetClassLongPtr(hwnd, index);
    switch (index) {
    case GCL_HBRBACKGROUND: c->background = reinterpret_cast<HBRUSH>(value); break;
    case GCL_HCURSOR: c->cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCL_HICON: c->icon = reinterpret_cast<HICON>(value); break;
    case GCL_WNDPROC: c->proc = reinterpret_cast<WNDPROC>(value); break;
    case GCL_STYLE: c->style = static_cast<UINT>(value); break;
    default: return WriteExtra<ULONG_PTR>(c->extra, index, static_cast<ULONG_PTR>(value));
    }
    return old;
}

DWORD WINAPI GetClassLong(HWND hwnd, int index) { return static_cast<DWORD>(GetClassLongPtr(hwnd, index)); }

// ---------------------------------------------------------------------------
// Creation and destruction

HWND WINAPI CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                           int width, int height, HWND parentHandle, HMENU menu, HINSTANCE instance, LPVOID param)
{
    EnsureAutomation();
    WindowClass* cls = WM().FindClass(ClassNameOf(className), instance);
    if (!cls)
        return nullptr;
    Window* desktop = WM().Desktop();
    Window* parent = FromHandle(parentHandle);
    if ((style & WS_CHILD) && (!parent || parent == desktop))
        return nullptr;  // a child needs a parent
    Window* owner = nullptr;
    if (!(style & WS_CHILD)) {
        owner = parent == desktop ? nullptr : TopLevelOf(parent);
        parent = desktop;
        // An overlapped window always has a caption.
        if (!(style & WS_POPUP))
            style |= WS_CAPTION | WS_CLIPSIBLINGS;
    }
    if (exStyle & WS_EX_DLGMODALFRAME)
        exStyle |= WS_EX_WINDOWEDGE;

    // Default positions for overlapped windows; popups and children get zero.
    bool overlapped = !(style & (WS_CHILD | WS_POPUP));
    int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    if (x == CW_USEDEFAULT) {
        if (overlapped) {
            int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
            x = y = step * (defaultCascade++ % 8);
        } else {
            x = y = 0;
        }
    }
    if (width == CW_USEDEFAULT) {
        if (overlapped) {
            width = screenW * 3 / 4;
            height = screenH * 3 / 4;
        } else {
            width = height = 0;
        }
    }

    Window* w = WM().Create(cls);
    HWND hwnd = w->hwnd;
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->instance = instance;
    w->owner = owner;
    w->text = (windowName && !IS_INTRESOURCE(windowName)) ? windowName
              : windowName ? "#" + std::to_string(reinterpret_cast<UINT_PTR>(windowName))
                           : "";
    if (style & WS_CHILD)
        w->id = reinterpret_cast<UINT_PTR>(menu);
    else
        w->menu = menu;
    w->rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
    w->templateId = NextCreation().templateId;
    w->layerInternal = NextCreation().layerInternal;
    NextCreation() = {};
    if (style & WS_MAXIMIZE)
        w->maximized = true;
    if (style & WS_MINIMIZE)
        w->minimized = true;
    Link(w, parent, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP);
    RecalcClient(w);

    CREATESTRUCT cs{param, instance, menu, parentHandle, height, width, y, x,
                    static_cast<LONG>(style), windowName, className, exStyle};
    CBT_CREATEWND cbt{&cs, HWND_TOP};
    if (CallCbtHook(HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt))) {
        DestroyTree(w);
        return nullptr;
    }
    if (!FromHandle(hwnd))
        return nullptr;
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (FromHandle(hwnd))
            DestroyTree(w);
        return nullptr;
    }
    if (!FromHandle(hwnd))
        return nullptr;
    RecalcClient(w);
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (FromHandle(hwnd))
            DestroyWindow(hwnd);
        return nullptr;
    }
    if (!FromHandle(hwnd))
        return nullptr;
    w->created = true;
    SendSizeAndMove(w);
    if (!FromHandle(hwnd))
        return nullptr;
    if (w->IsChild() && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessage(w->parent->hwnd, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, w->id), reinterpret_cast<LPARAM>(hwnd));
    if (!FromHandle(hwnd))
        return nullptr;
    if (!w->IsChild())
        TraceCreate(w);
    if (style & WS_VISIBLE) {
        int show = (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW;
        w->maximized = w->minimized = false;
        w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
        ShowWindow(hwnd, show);
    }
    return FromHandle(hwnd) ? hwnd : nullptr;
}

HWND WINAPI CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                         HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

BOOL WINAPI DestroyWindow(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    if (!w || w == WM().Desktop() || w->destroying)
        return FALSE;
    w->destroying = true;
    CallCbtHook(HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hwnd), 0);
    if (w->IsChild() && !(w->exStyle & WS_EX_NOPARENTNOTIFY) && w->parent)
        SendMessage(w->parent->hwnd, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, w->id), reinterpret_cast<LPARAM>(hwnd));
    if (!FromHandle(hwnd))
        return TRUE;
    if (w->Visible())
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!FromHandle(hwnd))
        return TRUE;
    // Owned windows go before their owner.
    if (!w->IsChild()) {
        for (Window* t : WM().TopLevel())
            if (t->owner == w && FromHandle(t->hwnd))
                DestroyWindow(t->hwnd);
    }
    if (!FromHandle(hwnd))
        return TRUE;
    bool topLevel = !w->IsChild();
    if (topLevel)
        TraceDestroy(w);
    SendDestroy(w);
    if (!FromHandle(hwnd))
        return TRUE;
    if (topLevel)
        ScreenWindowGone(w);
    for (Window* t : WM().TopLevel())
        if (t->owner == w)
            t->owner = nullptr;
    DestroyTree(w);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) { return FromHandle(hwnd) != nullptr; }

BOOL WINAPI IsChild(HWND parentHandle, HWND hwnd)
{
    Window* parent = FromHandle(parentHandle);
    Window* w = FromHandle(hwnd);
    if (!parent || !w)
        return FALSE;
    for (; w && w->IsChild(); w = w->parent)
        if (w->parent == parent)
            return TRUE;
    return FALSE;
}

HWND WINAPI GetDesktopWindow() { return WM().Desktop()->hwnd; }

HWND WINAPI GetParent(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return nullptr;
    if (w->IsChild())
        return w->parent ? w->parent->hwnd : nullptr;
    return w->owner ? w->owner->hwnd : nullptr;
}

HWND WINAPI SetParent(HWND hwnd, HWND parentHandle)
{
    Window* w = FromHandle(hwnd);
    Window* parent = parentHandle ? FromHandle(parentHandle) : WM().Desktop();
    if (!w || !parent || IsDescendant(w, parent))
        return nullptr;
    HWND old = w->parent ? w->parent->hwnd : nullptr;
    bool visible = w->Visible();
    if (visible)
        ShowWindow(hwnd, SW_HIDE);
    Unlink(w);
    Link(w, parent, HWND_TOP);
    if (visible)
        ShowWindow(hwnd, SW_SHOWNA);
    return old;
}

HWND WINAPI GetWindow(HWND hwnd, UINT cmd)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return nullptr;
    if (cmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front()->hwnd;
    if (cmd == GW_OWNER)
        return (!w->IsChild() && w->owner) ? w->owner->hwnd : nullptr;
    if (!w->parent)
        return nullptr;
    auto& list = w->parent->children;
    auto it = std::find(list.begin(), list.end(), w);
    switch (cmd) {
    case GW_HWNDFIRST: return list.front()->hwnd;
    case GW_HWNDLAST: return list.back()->hwnd;
    case GW_HWNDNEXT: return (it != list.end() && it + 1 != list.end()) ? (*(it + 1))->hwnd : nullptr;
    case GW_HWNDPREV: return (it != list.begin() && it != list.end()) ? (*(it - 1))->hwnd : nullptr;
    }
    return nullptr;
}

HWND WINAPI GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD); }
HWND WINAPI GetNextWindow(HWND hwnd, UINT cmd) { return GetWindow(hwnd, cmd); }

HWND WINAPI GetLastActivePopup(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    Window* active = WM().active;
    if (w && active && active->owner == w)
        return active->hwnd;
    return hwnd;
}

HWND WINAPI FindWindow(LPCSTR className, LPCSTR windowName)
{
    for (Window* w : WM().TopLevel()) {
        if (className && !SameName(w->cls->name, ClassNameOf(className)))
            continue;
        if (windowName && w->text != windowName)
            continue;
        return w->hwnd;
    }
    return nullptr;
}

BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM param)
{
    std::vector<HWND> handles;
    for (Window* w : WM().TopLevel())
        handles.push_back(w->hwnd);
    for (HWND h : handles)
        if (IsWindow(h) && !proc(h, param))
            return FALSE;
    // Then the titled top-level windows of the machine's other processes.
    for (HWND h : remote::OtherProcessWindows())
        if (!proc(h, param))
            return FALSE;
    return TRUE;
}

DWORD WINAPI GetWindowThreadProcessId(HWND hwnd, LPDWORD processId)
{
    if (remote::IsOtherProcessWindow(hwnd)) {
        // Another process's thread id is not known here: its process id stands in.
        DWORD pid = remote::ProcessOf(hwnd);
        if (processId)
            *processId = pid;
        return pid;
    }
    Window* w = FromHandle(hwnd);
    if (processId)
        *processId = w ? static_cast<DWORD>(::getpid()) : 0;
    return w ? w->threadId : 0;
}

// ---------------------------------------------------------------------------
// Long values, properties and text

LONG_PTR WINAPI GetWindowLongPtr(HWND hwnd, int index)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(GetParent(hwnd));
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWL_USERDATA: return w->userData;
    case GWL_ID: return static_cast<LONG_PTR>(w->id);
    default: return ReadExtra<LONG_PTR>(w->extra, index);
    }
}

LONG_PTR WINAPI SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWL_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWL_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWL_HWNDPARENT:
        if (!w->IsChild())
            w->owner = TopLevelOf(FromHandle(reinterpret_cast<HWND>(value)));
        break;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        DWORD& field = index == GWL_STYLE ? w->style : w->exStyle;
        DWORD keepVisible = index == GWL_STYLE ? (w->style & WS_VISIBLE) : 0;
        field = static_cast<DWORD>(value);
        if (index == GWL_STYLE)
            field = (field & ~WS_VISIBLE) | keepVisible;  // visibility changes only through ShowWindow
        RecalcClient(w);
        SendMessage(hwnd, WM_STYLECHANGED, index, 0);
        break;
    }
    case GWL_USERDATA: w->userData = value; break;
    case GWL_ID: w->id = static_cast<UINT_PTR>(value); break;
    default: return WriteExtra<LONG_PTR>(w->extra, index, value);
    }
    return old;
}

LONG WINAPI GetWindowLong(HWND hwnd, int index)
{
    Window* w = FromHandle(hwnd);
    if (w && index >= 0)
        return ReadExtra<LONG>(w->extra, index);
    return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG WINAPI SetWindowLong(HWND hwnd, int index, LONG value)
{
    Window* w = FromHandle(hwnd);
    if (w && index >= 0)
        return WriteExtra<LONG>(w->extra, index, value);
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

static std::string PropName(LPCSTR name) { return ClassNameOf(name); }

BOOL WINAPI SetProp(HWND hwnd, LPCSTR name, HANDLE data)
{
    Window* w = FromHandle(hwnd);
    if (!w || !name)
        return FALSE;
    w->props[PropName(name)] = data;
    return TRUE;
}

HANDLE WINAPI GetProp(HWND hwnd, LPCSTR name)
{
    Window* w = FromHandle(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(PropName(name));
    return it == w->props.end() ? nullptr : it->second;
}

HANDLE WINAPI RemoveProp(HWND hwnd, LPCSTR name)
{
    HANDLE old = GetProp(hwnd, name);
    if (Window* w = FromHandle(hwnd); w && name)
        w->props.erase(PropName(name));
    return old;
}

BOOL WINAPI SetWindowText(HWND hwnd, LPCSTR text)
{
    return FromHandle(hwnd) ? static_cast<BOOL>(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")))
                            : FALSE;
}

int WINAPI GetWindowText(HWND hwnd, LPSTR text, int size)
{
    if (!text || size <= 0)
        return 0;
    text[0] = 0;
    if (remote::IsOtherProcessWindow(hwnd)) {
        std::string title = remote::TextOf(hwnd);
        size_t n = std::min(title.size(), static_cast<size_t>(size - 1));
        std::memcpy(text, title.data(), n);
        text[n] = 0;
        return static_cast<int>(n);
    }
    if (!FromHandle(hwnd))
        return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, size, reinterpret_cast<LPARAM>(text)));
}

int WINAPI GetWindowTextLength(HWND hwnd)
{
    return FromHandle(hwnd) ? static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    BOOL wasDisabled = !w->Enabled();
    if (enable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        SendMessage(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        SendMessage(hwnd, WM_CANCELMODE, 0, 0);
        if (!FromHandle(hwnd))
            return FALSE;
        w->style |= WS_DISABLED;
        Window* focus = WM().focus;
        if (focus && IsDescendant(w, focus))
            SetFocus(nullptr);
        if (WM().capture && IsDescendant(w, WM().capture))
            ReleaseCapture();
        SendMessage(hwnd, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    return w && w->Enabled();
}

// ---------------------------------------------------------------------------
// Hooks

HHOOK WINAPI SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE instance, DWORD threadId)
{
    if (idHook != WH_CBT || !proc)
        return nullptr;
    static UINT_PTR next = 0x100;
    HHOOK h = reinterpret_cast<HHOOK>(next++);
    WM().hooks.push_back({h, idHook, proc});
    return h;
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hook)
{
    auto& hooks = WM().hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
    if (it == hooks.end())
        return FALSE;
    hooks.erase(it);
    return TRUE;
}

LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    auto hooks = WM().hooks;
    // The hook installed before this one, if any.
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
        if (it->handle != hook)
            continue;
        for (auto next = it + 1; next != hooks.rend(); ++next)
            if (next->kind == it->kind)
                return next->proc(code, wParam, lParam);
        break;
    }
    return 0;
}
