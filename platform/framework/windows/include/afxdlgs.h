// The framework's standard dialogs build on its window classes.
#pragma once

#include <afxwin.h>
