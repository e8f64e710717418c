// Icons and cursors as the window manager keeps them: the resource they name.
#pragma once

#include <windef.h>

#include <string>

namespace platform::user {

struct Picture {
    HINSTANCE instance = nullptr;
    std::string name;             // "#N" for numbered resources
    bool cursor = false;
    const BYTE* bytes = nullptr;  // the RT_GROUP_ICON or RT_GROUP_CURSOR entry
    size_t size = 0;
};

const Picture* PictureOf(HANDLE handle);

}  // namespace platform::user
