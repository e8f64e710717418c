// The library joins the calling program's resource chain while it is loaded,
// so its strings (and the program's layout names) are found through it.
#include <afxwin.h>
#include <elements/array_elements.h>
#include <windows.h>

#include <dlfcn.h>

namespace {

HINSTANCE SnapStyleInstance() {
    Dl_info info{};
    return dladdr(reinterpret_cast<void*>(&SnapStyleInstance), &info) ? static_cast<HINSTANCE>(info.dli_fbase)
                                                                      : HINSTANCE(NULL);
}

AFX_EXTENSION_MODULE g_snapStyleModule = {};

struct ExtensionModule {
    ExtensionModule() {
        if (!AfxInitExtensionModule(g_snapStyleModule, SnapStyleInstance())) return;
        new CDynLinkLibrary(g_snapStyleModule);  // the chain owns it; it leaves with the module
    }
    ~ExtensionModule() { AfxTermExtensionModule(g_snapStyleModule); }
};

ExtensionModule g_join;

}  // namespace

// The array element functions stand first in the library's ordinal table.
_Pragma("GCC visibility push(default)")
TW_EXPORT_ORDINALS(TW_ELEMENTS_ORDINALS(1));
_Pragma("GCC visibility pop")
