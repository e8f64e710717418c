// A library with resources of its own, as a library that joins its caller's
// resource chain is.
#include <windef.h>

#include <dlfcn.h>

extern "C" HINSTANCE ChainLibHandle() {
    Dl_info info{};
    return dladdr(reinterpret_cast<const void*>(&ChainLibHandle), &info) ? static_cast<HINSTANCE>(info.dli_fbase) : nullptr;
}
