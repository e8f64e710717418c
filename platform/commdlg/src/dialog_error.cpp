#include <commdlg.h>

namespace {
thread_local DWORD lastError = 0;
}

DWORD WINAPI CommDlgExtendedError() { return lastError; }

namespace platform::commdlg {
void SetExtendedError(DWORD error) { lastError = error; }
}  // namespace platform::commdlg
