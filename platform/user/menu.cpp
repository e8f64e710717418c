// Menus and accelerator tables: built by code or read from RT_MENU and
// RT_ACCELERATOR resources, the menu bar drawn in the frame.
#include "draw.h"
#include "internal.h"
#include "window.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace platform::user {

namespace {

struct MenuItem {
    UINT flags = 0;   // MF_ state and kind bits
    UINT_PTR id = 0;  // the command, or the popup's handle
    std::string text;
    ULONG_PTR data = 0;  // an owner-drawn item's value, given where the text goes
    HBITMAP bitmap = nullptr;  // a bitmap item's picture, given where the text goes
};

struct Menu {
    std::vector<MenuItem> items;
    bool popup = false;
};

std::map<HMENU, std::unique_ptr<Menu>>& Menus()
{
    static auto* m = new std::map<HMENU, std::unique_ptr<Menu>>();
    return *m;
}

Menu* MenuOf(HMENU h)
{
    auto it = Menus().find(h);
    return it == Menus().end() ? nullptr : it->second.get();
}

HMENU NewMenu(bool popup)
{
    static UINT_PTR next = 0x30000;
    HMENU h = reinterpret_cast<HMENU>(next += 4);
    Menus()[h] = std::make_unique<Menu>();
    Menus()[h]->popup = popup;
    return h;
}

// The item an id or position names, searching popups for ids as Windows does.
MenuItem* Locate(HMENU h, UINT item, UINT flags, HMENU* owner = nullptr, size_t* index = nullptr)
{
    Menu* m = MenuOf(h);
    if (!m)
        return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size())
            return nullptr;
        if (owner)
            *owner = h;
        if (index)
            *index = item;
        return &m->items[item];
    }
    for (size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& it = m->items[i];
        if (it.flags & MF_POPUP) {
            if (MenuItem* inner = Locate(reinterpret_cast<HMENU>(it.id), item, flags, owner, index))
                return inner;
            continue;
        }
        if (it.id == item) {
            if (owner)
                *owner = h;
            if (index)
                *index = i;
            return &it;
        }
    }
    return nullptr;
}

MenuItem MakeItem(UINT flags, UINT_PTR id, LPCSTR text)
{
    MenuItem item;
    // Only the position flag says how to find the item; MF_APPEND and its
    // kin share their values with MF_OWNERDRAW, MF_HILITE and the others,
    // which the item keeps.
    item.flags = flags & ~static_cast<UINT>(MF_BYPOSITION);
    item.id = id;
    if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text)
        item.text = text;
    if (flags & MF_OWNERDRAW)
        item.data = reinterpret_cast<ULONG_PTR>(text);
    if (flags & MF_BITMAP)
        item.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(text));
    return item;
}

struct Reader {
    const BYTE* p;
    const BYTE* end;
    bool ok = true;
    WORD Word()
    {
        if (p + 2 > end) {
            ok = false;
            return 0;
        }
        WORD v = static_cast<WORD>(p[0] | (p[1] << 8));
        p += 2;
        return v;
    }
    std::string String()
    {
        std::u16string s;
        while (ok) {
            WORD c = Word();
            if (!ok || !c)
                break;
            s.push_back(static_cast<char16_t>(c));
        }
        std::string out;
        for (char16_t c : s)
            out.push_back(c < 256 ? static_cast<char>(c) : '?');
        return out;
    }
};

bool ReadItems(Reader& r, HMENU menu, int depth)
{
    if (depth > 16)
        return false;
    for (;;) {
        WORD flags = r.Word();
        if (!r.ok)
            return false;
        if (flags & MF_POPUP) {
            std::string text = r.String();
            HMENU sub = NewMenu(true);
            if (!ReadItems(r, sub, depth + 1)) {
                DestroyMenu(sub);
                return false;
            }
            AppendMenu(menu, (flags & ~MF_END) | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str());
        } else {
            WORD id = r.Word();
            std::string text = r.String();
            UINT kind = (id == 0 && text.empty()) ? MF_SEPARATOR : MF_STRING;
            AppendMenu(menu, (flags & ~MF_END) | kind, id, text.c_str());
        }
        if (!r.ok)
            return false;
        if (flags & MF_END)
            return true;
    }
}

struct Accelerators {
    std::vector<ACCEL> entries;
};

std::map<HACCEL, std::unique_ptr<Accelerators>>& Tables()
{
    static auto* m = new std::map<HACCEL, std::unique_ptr<Accelerators>>();
    return *m;
}

HACCEL NewTable(std::vector<ACCEL> entries)
{
    static UINT_PTR next = 0x38000;
    HACCEL h = reinterpret_cast<HACCEL>(next += 4);
    Tables()[h] = std::make_unique<Accelerators>(Accelerators{std::move(entries)});
    return h;
}

}  // namespace

}  // namespace platform::user

using namespace platform::user;

HMENU WINAPI CreateMenu() { return NewMenu(false); }
HMENU WINAPI CreatePopupMenu() { return NewMenu(true); }

BOOL WINAPI DestroyMenu(HMENU menu)
{
    Menu* m = MenuOf(menu);
    if (!m)
        return FALSE;
    for (const MenuItem& item : m->items)
        if (item.flags & MF_POPUP)
            DestroyMenu(reinterpret_cast<HMENU>(item.id));
    Menus().erase(menu);
    return TRUE;
}

BOOL WINAPI IsMenu(HMENU menu) { return MenuOf(menu) != nullptr; }

namespace platform::user {

HMENU MenuFromBytes(const BYTE* bytes, size_t size)
{
    if (!bytes || size < 4)
        return nullptr;
    Reader r{bytes, bytes + size};
    WORD version = r.Word();
    WORD offset = r.Word();
    if (version != 0 || 4u + offset > size)
        return nullptr;
    r.p += offset;
    HMENU menu = CreateMenu();
    if (!ReadItems(r, menu, 0)) {
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}

}  // namespace platform::user

HMENU WINAPI LoadMenu(HINSTANCE instance, LPCSTR name)
{
    size_t size = 0;
    const BYTE* bytes = FindResourceBytes(instance, name, MAKEINTRESOURCE(kRtMenu), &size);
    return MenuFromBytes(bytes, size);
}

BOOL WINAPI AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
    Menu* m = MenuOf(menu);
    if (!m)
        return FALSE;
    m->items.push_back(MakeItem(flags, idOrPopup, text));
    return TRUE;
}

BOOL WINAPI InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
    Menu* m = MenuOf(menu);
    if (!m)
        return FALSE;
    if ((flags & MF_BYPOSITION) || position == static_cast<UINT>(-1)) {
        size_t at = std::min<size_t>(position, m->items.size());
        m->items.insert(m->items.begin() + static_cast<long>(at), MakeItem(flags, idOrPopup, text));
        return TRUE;
    }
    HMENU owner = nullptr;
    size_t index = 0;
    if (!Locate(menu, position, flags, &owner, &index))
        return FALSE;
    Menu* o = MenuOf(owner);
    o->items.insert(o->items.begin() + static_cast<long>(index), MakeItem(flags, idOrPopup, text));
    return TRUE;
}

BOOL WINAPI ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
    MenuItem* item = Locate(menu, position, flags);
    if (!item)
        return FALSE;
    *item = MakeItem(flags, idOrPopup, text);
    return TRUE;
}

BOOL WINAPI RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    HMENU owner = nullptr;
    size_t index = 0;
    if (!Locate(menu, position, flags, &owner, &index))
        return FALSE;
    Menu* o = MenuOf(owner);
    o->items.erase(o->items.begin() + static_cast<long>(index));
    return TRUE;
}

BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    HMENU owner = nullptr;
    size_t index = 0;
    MenuItem* item = Locate(menu, position, flags, &owner, &index);
    if (!item)
        return FALSE;
    if (item->flags & MF_POPUP)
        DestroyMenu(reinterpret_cast<HMENU>(item->id));
    Menu* o = MenuOf(owner);
    o->items.erase(o->items.begin() + static_cast<long>(index));
    return TRUE;
}

UINT WINAPI EnableMenuItem(HMENU menu, UINT item, UINT enable)
{
    MenuItem* it = Locate(menu, item, enable);
    if (!it)
        return static_cast<UINT>(-1);
    UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return old;
}

DWORD WINAPI CheckMenuItem(HMENU menu, UINT item, UINT check)
{
    MenuItem* it = Locate(menu, item, check);
    if (!it)
        return static_cast<DWORD>(-1);
    DWORD old = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return old;
}

int WINAPI GetMenuItemCount(HMENU menu)
{
    Menu* m = MenuOf(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU menu, int position)
{
    Menu* m = MenuOf(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size()))
        return static_cast<UINT>(-1);
    const MenuItem& item = m->items[static_cast<size_t>(position)];
    return (item.flags & MF_POPUP) ? static_cast<UINT>(-1) : static_cast<UINT>(item.id);
}

HMENU WINAPI GetSubMenu(HMENU menu, int position)
{
    Menu* m = MenuOf(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size()))
        return nullptr;
    const MenuItem& item = m->items[static_cast<size_t>(position)];
    return (item.flags & MF_POPUP) ? reinterpret_cast<HMENU>(item.id) : nullptr;
}

UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags)
{
    MenuItem* it = Locate(menu, item, flags);
    if (!it)
        return static_cast<UINT>(-1);
    if (it->flags & MF_POPUP) {
        Menu* sub = MenuOf(reinterpret_cast<HMENU>(it->id));
        return (static_cast<UINT>(sub ? sub->items.size() : 0) << 8) | (it->flags & 0xFF);
    }
    return it->flags & 0xFFFF;
}

int WINAPI GetMenuString(HMENU menu, UINT item, LPSTR text, int size, UINT flags)
{
    MenuItem* it = Locate(menu, item, flags);
    if (!it)
        return 0;
    if (!text || size <= 0)
        return static_cast<int>(it->text.size());
    int n = std::min<int>(size - 1, static_cast<int>(it->text.size()));
    std::memcpy(text, it->text.data(), n);
    text[n] = 0;
    return n;
}

BOOL WINAPI GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFO info)
{
    MenuItem* it = Locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!it || !info)
        return FALSE;
    if (info->fMask & MIIM_STATE)
        info->fState = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
    if (info->fMask & MIIM_ID)
        info->wID = (it->flags & MF_POPUP) ? 0 : static_cast<UINT>(it->id);
    if (info->fMask & MIIM_SUBMENU)
        info->hSubMenu = (it->flags & MF_POPUP) ? reinterpret_cast<HMENU>(it->id) : nullptr;
    if (info->fMask & MIIM_DATA)
        info->dwItemData = it->data;
    if (info->fMask & MIIM_TYPE) {
        info->fType = it->flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW | MF_RIGHTJUSTIFY);
        if (it->flags & MF_BITMAP) {
            // A bitmap item answers with its picture's handle.
            info->dwTypeData = reinterpret_cast<LPSTR>(it->bitmap);
            info->cch = 0;
            return TRUE;
        }
        if (info->dwTypeData && info->cch) {
            UINT n = std::min<UINT>(info->cch - 1, static_cast<UINT>(it->text.size()));
            std::memcpy(info->dwTypeData, it->text.data(), n);
            info->dwTypeData[n] = 0;
        }
        info->cch = static_cast<UINT>(it->text.size());
    }
    return TRUE;
}

BOOL WINAPI SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFO info)
{
    MenuItem* it = Locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!it || !info)
        return FALSE;
    if (info->fMask & MIIM_DATA)
        it->data = info->dwItemData;
    if (info->fMask & MIIM_STATE) {
        constexpr UINT kState = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
        it->flags = (it->flags & ~kState) | (info->fState & kState);
    }
    return TRUE;
}

LONG WINAPI GetMenuCheckMarkDimensions() { return MAKELONG(13, 13); }

BOOL WINAPI SetMenu(HWND hwnd, HMENU menu)
{
    Window* w = FromHandle(hwnd);
    if (!w || w->IsChild())
        return FALSE;
    w->menu = menu;
    RecalcClient(w);
    w->needsFrame = true;
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->ClientWidth(), w->ClientHeight()));
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

HMENU WINAPI GetMenu(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    return w && !w->IsChild() ? w->menu : nullptr;
}

HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL revert)
{
    static HMENU system = nullptr;
    if (!system) {
        system = CreatePopupMenu();
        AppendMenu(system, MF_STRING, SC_RESTORE, "&Restore");
        AppendMenu(system, MF_STRING, SC_MOVE, "&Move");
        AppendMenu(system, MF_STRING, SC_SIZE, "&Size");
        AppendMenu(system, MF_STRING, SC_MINIMIZE, "Mi&nimize");
        AppendMenu(system, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
        AppendMenu(system, MF_SEPARATOR, 0, nullptr);
        AppendMenu(system, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    }
    return IsWindow(hwnd) ? system : nullptr;
}

BOOL WINAPI DrawMenuBar(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    w->needsFrame = true;
    return TRUE;
}

HACCEL WINAPI LoadAccelerators(HINSTANCE instance, LPCSTR name)
{
    size_t size = 0;
    const BYTE* p = FindResourceBytes(instance, name, MAKEINTRESOURCE(kRtAccelerator), &size);
    if (!p)
        return nullptr;
    std::vector<ACCEL> entries;
    // Eight bytes an entry: flags, key, command, padding; the last flags carry 0x80.
    for (size_t at = 0; at + 8 <= size; at += 8) {
        WORD flags = static_cast<WORD>(p[at] | (p[at + 1] << 8));
        ACCEL a{static_cast<BYTE>(flags & 0x7F), static_cast<WORD>(p[at + 2] | (p[at + 3] << 8)),
                static_cast<WORD>(p[at + 4] | (p[at + 5] << 8))};
        entries.push_back(a);
        if (flags & 0x80)
            break;
    }
    return entries.empty() ? nullptr : NewTable(std::move(entries));
}

int WINAPI TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg)
{
    auto it = Tables().find(table);
    if (it == Tables().end() || !msg || !hwnd)
        return 0;
    bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    bool character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (!keyDown && !character)
        return 0;
    bool shift = GetKeyState(VK_SHIFT) & 0x8000;
    bool ctrl = GetKeyState(VK_CONTROL) & 0x8000;
    bool alt = (msg->lParam & (1 << 29)) != 0;
    for (const ACCEL& a : it->second->entries) {
        bool virt = a.fVirt & FVIRTKEY;
        if (virt != keyDown)
            continue;
        if (virt) {
            if (a.key != msg->wParam || ((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != ctrl ||
                ((a.fVirt & FALT) != 0) != alt)
                continue;
        } else {
            if (a.key != msg->wParam || ((a.fVirt & FALT) != 0) != alt)
                continue;
        }
        if (!IsWindowEnabled(hwnd))
            return 0;
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
