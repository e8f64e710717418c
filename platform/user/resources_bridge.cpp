// Resource bytes for dialogs, menus and accelerators, through the resources layer.
#include "internal.h"

#include <winresource.h>

namespace platform::user {

const BYTE* FindResourceBytes(HINSTANCE instance, LPCSTR name, LPCSTR type, size_t* size)
{
    HRSRC found = FindResource(instance, name, type);
    if (!found)
        return nullptr;
    HGLOBAL loaded = LoadResource(instance, found);
    if (!loaded)
        return nullptr;
    *size = SizeofResource(instance, found);
    return static_cast<const BYTE*>(LockResource(loaded));
}

}  // namespace platform::user

namespace platform::user {

int TemplateIdOfBytes(HINSTANCE instance, const void* bytes)
{
    // A template handed over by pointer is usually a module's own RT_DIALOG
    // resource, loaded by the caller: its id is found by where its bytes lie.
    struct Search {
        const void* bytes;
        int id;
    } search{bytes, 0};
    auto visit = [](HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        if (!IS_INTRESOURCE(name))
            return TRUE;
        HRSRC found = FindResource(module, name, type);
        HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
        if (loaded && LockResource(loaded) == s->bytes) {
            s->id = static_cast<int>(reinterpret_cast<UINT_PTR>(name));
            return FALSE;
        }
        return TRUE;
    };
    EnumResourceNames(instance, MAKEINTRESOURCE(kRtDialog), visit, reinterpret_cast<LONG_PTR>(&search));
    if (!search.id && instance)
        EnumResourceNames(nullptr, MAKEINTRESOURCE(kRtDialog), visit, reinterpret_cast<LONG_PTR>(&search));
    return search.id;
}

}  // namespace platform::user
