// Double clicks by Windows' rule: a second press of the same button within the
// double-click time and inside the double-click rectangle around the first.
// The third press starts over. Whether the window sees a double click is the
// window manager's business (its class must ask for them).
#pragma once

#include <windef.h>

namespace platform::presenter {

class ClickCounter {
public:
    ClickCounter(DWORD maxGapMs, int width, int height) : maxGap_(maxGapMs), width_(width), height_(height) {}
    // A button press; true when it makes a double click.
    bool Press(int button, POINT at, DWORD timeMs);

private:
    DWORD maxGap_;
    int width_, height_;
    int button_ = -1;  // the press that may start a double click, or -1
    POINT at_{};
    DWORD time_ = 0;
};

}  // namespace platform::presenter
