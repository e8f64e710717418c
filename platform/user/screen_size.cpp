#include "screen.h"

#if TW_HAVE_MACHINE
#include <machine/machine.h>
#endif

namespace platform::user {

SIZE ScreenSize()
{
#if TW_HAVE_MACHINE
    try {
        auto& m = platform::machine::Machine::Current();
        if (m.ScreenWidth() > 0 && m.ScreenHeight() > 0)
            return {m.ScreenWidth(), m.ScreenHeight()};
    } catch (...) {
        // No machine: the default screen.
    }
#endif
    return {800, 600};
}

}  // namespace platform::user
