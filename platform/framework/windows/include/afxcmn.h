// The framework's common controls build on its window classes.
#pragma once

#include <afxwin.h>

#if __has_include(<afxwin/common_controls.h>)
#include <afxwin/common_controls.h>
#endif
