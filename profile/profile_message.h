// The one way this library shows a message: the framework's message box, so
// that a person sees it and an automation script can answer it.
#pragma once

#include <windef.h>

int ProfileMessageBox(LPCTSTR lpszText, UINT nType);
