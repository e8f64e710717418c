// The clipboard: one per session, several formats at once, data handles owned
// by the clipboard once set.
#include "internal.h"

#include <winuser.h>

#include <winbase.h>

#include <cstring>
#include <map>

namespace platform::user {

namespace {

struct Clipboard {
    HWND openedBy = nullptr;
    bool open = false;
    HWND owner = nullptr;
    std::map<UINT, HANDLE> formats;
    std::map<UINT, std::string> names;  // registered formats
};

Clipboard& TheClipboard()
{
    static auto* c = new Clipboard();
    return *c;
}

void FreeData(UINT format, HANDLE data)
{
    if (data && format != CF_BITMAP && format != CF_PALETTE)
        GlobalFree(data);
}

}  // namespace

bool SetClipboardText(HWND owner, const std::string& text)
{
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (h) {
        char* p = static_cast<char*>(GlobalLock(h));
        std::memcpy(p, text.c_str(), text.size() + 1);
        GlobalUnlock(h);
        SetClipboardData(CF_TEXT, h);
    }
    CloseClipboard();
    return true;
}

bool GetClipboardText(HWND owner, std::string* text)
{
    if (!OpenClipboard(owner))
        return false;
    bool ok = false;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(h))) {
            *text = p;
            GlobalUnlock(h);
            ok = true;
        }
    }
    CloseClipboard();
    return ok;
}

}  // namespace platform::user

using namespace platform::user;

BOOL WINAPI OpenClipboard(HWND owner)
{
    Clipboard& c = TheClipboard();
    if (c.open && c.openedBy != owner)
        return FALSE;
    c.open = true;
    c.openedBy = owner;
    return TRUE;
}

BOOL WINAPI CloseClipboard()
{
    Clipboard& c = TheClipboard();
    if (!c.open)
        return FALSE;
    c.open = false;
    c.openedBy = nullptr;
    return TRUE;
}

BOOL WINAPI EmptyClipboard()
{
    Clipboard& c = TheClipboard();
    if (!c.open)
        return FALSE;
    if (c.owner && c.owner != c.openedBy && IsWindow(c.owner))
        SendMessage(c.owner, WM_DESTROYCLIPBOARD, 0, 0);
    for (auto& [format, data] : c.formats)
        FreeData(format, data);
    c.formats.clear();
    c.owner = c.openedBy;
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE data)
{
    Clipboard& c = TheClipboard();
    if (!c.open || !format)
        return nullptr;
    auto it = c.formats.find(format);
    if (it != c.formats.end() && it->second != data)
        FreeData(format, it->second);
    c.formats[format] = data;
    return data;
}

HANDLE WINAPI GetClipboardData(UINT format)
{
    Clipboard& c = TheClipboard();
    if (!c.open)
        return nullptr;
    auto it = c.formats.find(format);
    if (it == c.formats.end())
        return nullptr;
    // A format offered without data (delayed rendering): its owner renders
    // it now, with SetClipboardData while the clipboard stays open.
    if (!it->second && c.owner && IsWindow(c.owner)) {
        SendMessage(c.owner, WM_RENDERFORMAT, format, 0);
        it = c.formats.find(format);
        return it == c.formats.end() ? nullptr : it->second;
    }
    return it->second;
}

UINT WINAPI RegisterClipboardFormat(LPCSTR name)
{
    if (!name || !*name)
        return 0;
    Clipboard& c = TheClipboard();
    for (auto& [id, n] : c.names)
        if (SameName(n, name))
            return id;
    UINT id = 0xC000 + static_cast<UINT>(c.names.size());
    c.names[id] = name;
    return id;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format)
{
    Clipboard& c = TheClipboard();
    return c.formats.count(format) != 0;
}
