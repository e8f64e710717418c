// What the common dialogs share: their own module, whose resources hold
// their templates, and the choice between their own template and a caller's.
#pragma once

#include <windef.h>
#include <winuser.h>

namespace platform::commdlg {

// The common dialogs' module (their templates are its resources).
HINSTANCE OwnModule();

// A dialog's template: a resource (instance and name) or bytes in memory.
struct DialogTemplate {
    HINSTANCE instance = nullptr;
    LPCSTR name = nullptr;
    LPCDLGTEMPLATE bytes = nullptr;
};

// The caller's template (bytes given as its hInstance when byHandle, a
// resource when byName), else the dialog's own template ownId. False, with
// the extended error set, when the caller's template is missing.
bool ChooseTemplate(bool byHandle, bool byName, HINSTANCE hInstance, LPCSTR templateName, int ownId,
                    DialogTemplate* chosen);

}  // namespace platform::commdlg
