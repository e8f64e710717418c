// Win32s' information library: its version and build in a 6-byte block.
#include <cstdlib>

#ifndef TW_NO_INFO_ENTRY
namespace {

int Setting(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::atoi(value) : fallback;
}

}  // namespace

extern "C" int GETWIN32SINFO(unsigned char* info)
{
    int build = Setting("TW_WIN32S_BUILD", 172);
    info[0] = 1;
    info[1] = 30;
    info[2] = static_cast<unsigned char>(build & 0xFF);
    info[3] = static_cast<unsigned char>(build >> 8);
    info[4] = 0;
    info[5] = 0;
    return Setting("TW_WIN32S_RESULT", 0);
}
#else
// An old Win32s: the library is there, the entry is not.
extern "C" int W32SYS_VERSION() { return 0; }
#endif
