#include "clicks.h"

#include <cstdlib>

namespace platform::presenter {

bool ClickCounter::Press(int button, POINT at, DWORD timeMs)
{
    bool twice = button == button_ && timeMs - time_ <= maxGap_ && std::abs(at.x - at_.x) <= width_ / 2 &&
                 std::abs(at.y - at_.y) <= height_ / 2;
    if (twice) {
        button_ = -1;
        return true;
    }
    button_ = button;
    at_ = at;
    time_ = timeMs;
    return false;
}

}  // namespace platform::presenter
