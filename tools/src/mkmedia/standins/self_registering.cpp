// One of the product's self-registering libraries as the media carry it:
// DllRegisterServer writes the key HKEY_CLASSES_ROOT\Tidewick.NAME with the
// library's path, DllUnregisterServer deletes it again.
#include <windows.h>

#include <dlfcn.h>

#include <cstring>
#include <string>

namespace {

const std::string kKey = std::string("Tidewick.") + TW_LIBRARY_NAME;

// A module's handle is the base address of its image: any symbol of this
// library gives it.
HMODULE ThisModule()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&ThisModule), &info) == 0) return NULL;
    return static_cast<HMODULE>(info.dli_fbase);
}

}  // namespace

extern "C" LONG DllRegisterServer()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileName(ThisModule(), path, sizeof path);
    HKEY key = NULL;
    if (::RegCreateKey(HKEY_CLASSES_ROOT, kKey.c_str(), &key) != ERROR_SUCCESS) return 1;
    LONG result = ::RegSetValueEx(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), DWORD(std::strlen(path) + 1));
    ::RegCloseKey(key);
    return result == ERROR_SUCCESS ? 0 : 1;
}

extern "C" LONG DllUnregisterServer()
{
    LONG result = ::RegDeleteKey(HKEY_CLASSES_ROOT, kKey.c_str());
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND ? 0 : 1;
}
