#include "screen.h"

#include <machine/machine.h>

namespace platform::user {

SIZE ScreenSize()
{
    try {
        auto& m = platform::machine::Machine::Current();
        if (m.ScreenWidth() > 0 && m.ScreenHeight() > 0)
            return {m.ScreenWidth(), m.ScreenHeight()};
    } catch (...) {
        // No machine: the default screen.
    }
    return {800, 600};
}

}  // namespace platform::user
