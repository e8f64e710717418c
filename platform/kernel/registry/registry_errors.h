// The Win32 error codes that the registry functions return: the kernel's, and
// the one it does not name yet.
#pragma once

#include <winerror.h>

#ifndef ERROR_REGISTRY_IO_FAILED
#define ERROR_REGISTRY_IO_FAILED 1016L
#endif
