// Icons, cursors and bitmaps from resources. Cursors and icons are kept as
// handles to what they name (no host cursor exists); bitmaps become GDI bitmaps.
#include "internal.h"
#include "pictures.h"
#include "surface.h"

#include <winuser.h>

#include <map>
#include <memory>
#include <string>

namespace platform::user {

namespace {

std::map<UINT_PTR, std::unique_ptr<Picture>>& Pictures()
{
    static auto* m = new std::map<UINT_PTR, std::unique_ptr<Picture>>();
    return *m;
}

std::string NameOf(LPCSTR name) { return IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<UINT_PTR>(name)) : name; }

HANDLE Remember(HINSTANCE instance, LPCSTR name, bool cursor, const BYTE* bytes, size_t size)
{
    std::string key = NameOf(name);
    // The same resource gives the same handle, as shared icons do.
    for (auto& [h, p] : Pictures())
        if (p->instance == instance && p->name == key && p->cursor == cursor)
            return reinterpret_cast<HANDLE>(h);
    static UINT_PTR next = 0x20000;
    UINT_PTR h = next += 4;
    Pictures()[h] = std::make_unique<Picture>(Picture{instance, key, cursor, bytes, size});
    return reinterpret_cast<HANDLE>(h);
}

bool IsSystemId(LPCSTR name, UINT_PTR first, UINT_PTR last)
{
    UINT_PTR id = reinterpret_cast<UINT_PTR>(name);
    return IS_INTRESOURCE(name) && id >= first && id <= last;
}

}  // namespace

const Picture* PictureOf(HANDLE handle)
{
    auto it = Pictures().find(reinterpret_cast<UINT_PTR>(handle));
    return it == Pictures().end() ? nullptr : it->second.get();
}

}  // namespace platform::user

using namespace platform::user;

HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name)
{
    if (!name)
        return nullptr;
    if (!instance) {
        if (!IsSystemId(name, 32512, 32517))
            return nullptr;
        return static_cast<HICON>(Remember(nullptr, name, false, nullptr, 0));
    }
    size_t size = 0;
    const BYTE* bytes = FindResourceBytes(instance, name, MAKEINTRESOURCE(kRtGroupIcon), &size);
    if (!bytes)
        return nullptr;
    return static_cast<HICON>(Remember(instance, name, false, bytes, size));
}

HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name)
{
    if (!name)
        return nullptr;
    if (!instance) {
        if (!IsSystemId(name, 32512, 32651))
            return nullptr;
        return static_cast<HCURSOR>(Remember(nullptr, name, true, nullptr, 0));
    }
    size_t size = 0;
    const BYTE* bytes = FindResourceBytes(instance, name, MAKEINTRESOURCE(kRtGroupCursor), &size);
    if (!bytes)
        return nullptr;
    return static_cast<HCURSOR>(Remember(instance, name, true, bytes, size));
}

HBITMAP WINAPI LoadBitmap(HINSTANCE instance, LPCSTR name)
{
    if (!name)
        return nullptr;
    size_t size = 0;
    const BYTE* bytes = FindResourceBytes(instance, name, MAKEINTRESOURCE(kRtBitmap), &size);
    return bytes ? BitmapFromDib(bytes, size) : nullptr;
}

