// The tools' one rule for a FILE argument: one that starts with a drive
// letter (C:\...) is a path in the machine named by TIDEWICK_MACHINE,
// anything else a host path.
#pragma once

#include <string_view>

namespace tools {

inline bool IsMachinePath(std::string_view file)
{
    return file.size() >= 2 && file[1] == ':' &&
           ((file[0] >= 'A' && file[0] <= 'Z') || (file[0] >= 'a' && file[0] <= 'z'));
}

}  // namespace tools
