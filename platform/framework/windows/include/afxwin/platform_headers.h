// The platform layers the window classes stand on, included in one place.
#pragma once

#include <afx.h>
#include <winbase.h>
#include <winresource.h>
#include <wingdi.h>

// GDI and the window manager both declare DrawFocusRect (with different
// results); until one of them gives it up, the window manager's declaration
// is set aside here so that both headers can be read together.
#define DrawFocusRect DrawFocusRect_DeclaredByWindowManager
#include <winuser.h>
#undef DrawFocusRect
