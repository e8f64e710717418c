// Window classes: registering them, looking them up by name or atom, and
// what a class tells about itself.
#include "window.h"

#include "internal.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace platform::user {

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

}  // namespace platform::user

using namespace platform::user;

namespace {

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

}  // namespace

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
