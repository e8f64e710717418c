// The store's one way out of a state it cannot continue from (swap file
// exhausted, every buffer pinned, an id or page counter used up): a C++
// exception carries the failure to the outermost exported call, which turns it
// into the jump to the caller's error exit once every destructor has run.
#pragma once

#include <recstore.h>

#include <type_traits>

namespace platform::recstore {

struct StoreExhausted {
    const char* what;
};

[[noreturn]] inline void Exhausted(const char* what) { throw StoreExhausted{what}; }

// Jumps to the error exit armed in bm, or ends the process when none is armed.
[[noreturn]] void TakeErrorExit(BMcontext* bm, const char* what);

// Depth of exported calls on this thread: only the outermost one converts.
class ExportFrame {
public:
    ExportFrame();
    ~ExportFrame();
    bool Outermost() const { return outermost_; }

private:
    bool outermost_;
};

// Runs an exported call's body for the context bm.
template <class F>
auto Exported(BMcontext* bm, F&& body) -> decltype(body())
{
    using R = decltype(body());
    const char* failure = nullptr;
    {
        ExportFrame frame;
        if (!frame.Outermost())
            return body();
        try {
            if constexpr (std::is_void_v<R>) {
                body();
                return;
            } else {
                return body();
            }
        } catch (const StoreExhausted& e) {
            failure = e.what;
        }
    }
    TakeErrorExit(bm, failure);
}

}  // namespace platform::recstore
