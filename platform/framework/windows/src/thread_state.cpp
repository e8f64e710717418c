#include "thread_state.h"

namespace platform::afx {

ThreadState& GetThreadState()
{
    // Never destroyed: windows and the application object outlive the
    // thread's other objects at exit and still look themselves up.
    static thread_local ThreadState* state = new ThreadState;
    return *state;
}

CString ExceptionText(CException* e)
{
    TCHAR text[512] = {0};
    if (e != NULL && e->GetErrorMessage(text, sizeof text) && text[0] != 0) return CString(text);
    return CString("An unsupported operation was attempted.");
}

}  // namespace platform::afx
