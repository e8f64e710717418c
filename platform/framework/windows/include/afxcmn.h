// The framework's common controls build on its window classes.
#pragma once

#include <afxwin.h>

#include <afxwin/common_controls.h>
