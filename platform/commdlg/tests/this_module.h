// The test program's own module: the instance its dialog templates and
// window classes are found in.
#pragma once

#include <windef.h>

#include <dlfcn.h>

inline HINSTANCE ThisModule()
{
    Dl_info info{};
    dladdr(reinterpret_cast<const void*>(&ThisModule), &info);
    return static_cast<HINSTANCE>(info.dli_fbase);
}
