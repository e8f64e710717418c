// The platform layers the window classes stand on, included in one place.
#pragma once

#include <afx.h>
#include <winbase.h>
#include <winresource.h>
#include <wingdi.h>
#include <winuser.h>
#include <shellapi.h>
