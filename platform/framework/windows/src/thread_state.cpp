#include "thread_state.h"

#include <mutex>
#include <vector>

namespace platform::afx {

ThreadState& GetThreadState()
{
    // Never destroyed: windows and the application object outlive the
    // thread's other objects at exit and still look themselves up. The
    // states of threads that have ended (the tasks of a Windows 3.1 machine)
    // stay reachable, so that they are kept, not lost.
    static std::mutex keptMutex;
    static auto* kept = new std::vector<ThreadState*>;
    static thread_local ThreadState* state = [] {
        auto* made = new ThreadState;
        std::lock_guard lock(keptMutex);
        kept->push_back(made);
        return made;
    }();
    return *state;
}

CString ExceptionText(CException* e)
{
    TCHAR text[512] = {0};
    if (e != NULL && e->GetErrorMessage(text, sizeof text) && text[0] != 0) return CString(text);
    return CString("An unsupported operation was attempted.");
}

}  // namespace platform::afx
