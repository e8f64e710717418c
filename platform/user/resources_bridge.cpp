// Resource bytes for dialogs, menus and accelerators, through the resources layer.
#include "internal.h"

#if TW_HAVE_RESOURCES
#include <winresource.h>
#endif

namespace platform::user {

const BYTE* FindResourceBytes(HINSTANCE instance, LPCSTR name, LPCSTR type, size_t* size)
{
#if TW_HAVE_RESOURCES
    HRSRC found = FindResource(instance, name, type);
    if (!found)
        return nullptr;
    HGLOBAL loaded = LoadResource(instance, found);
    if (!loaded)
        return nullptr;
    *size = SizeofResource(instance, found);
    return static_cast<const BYTE*>(LockResource(loaded));
#else
    return nullptr;
#endif
}

}  // namespace platform::user
