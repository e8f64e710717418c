// A library with a dialog of its own, as a library that joins its caller's
// resource chain has.
#include <windef.h>

#include <dlfcn.h>

extern "C" HINSTANCE AfxLibHandle()
{
    Dl_info info{};
    return dladdr(reinterpret_cast<const void*>(&AfxLibHandle), &info) ? static_cast<HINSTANCE>(info.dli_fbase)
                                                                        : nullptr;
}
