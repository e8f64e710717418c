#include "dialog_template.h"

#include <commdlg.h>
#include <winresource.h>

#include <dlfcn.h>

namespace platform::commdlg {

HINSTANCE OwnModule()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&OwnModule), &info) == 0) return nullptr;
    return static_cast<HINSTANCE>(info.dli_fbase);
}

bool ChooseTemplate(bool byHandle, bool byName, HINSTANCE hInstance, LPCSTR templateName, int ownId,
                    DialogTemplate* chosen)
{
    *chosen = {};
    if (byHandle) {
        if (!hInstance) {
            return false;
        }
        chosen->instance = OwnModule();
        chosen->bytes = reinterpret_cast<LPCDLGTEMPLATE>(hInstance);
        return true;
    }
    if (byName) {
        if (!templateName) {
            return false;
        }
        if (!FindResource(hInstance, templateName, RT_DIALOG)) {
            return false;
        }
        chosen->instance = hInstance;
        chosen->name = templateName;
        return true;
    }
    chosen->instance = OwnModule();
    chosen->name = MAKEINTRESOURCE(ownId);
    return true;
}

}  // namespace platform::commdlg
