// Windows share modes between the layer's processes, kept as open-file-
// description locks on bytes far beyond any file's end: each open holds a
// shared lock on a byte for every access it has and every access it denies,
// and a new open looks for the locks that rule it out.
#pragma once

#include <windef.h>

namespace platform::kernel {

struct ShareRequest {
    bool read = false, write = false, remove = false;                // access wanted
    bool shareRead = true, shareWrite = true, shareRemove = true;    // what others may have
};

// Checks the request against every other open of the file and, when it fits,
// takes the locks on fd (an open file description of its own, readable) so
// that later opens see it. False on a conflict (a sharing violation).
bool AcquireShare(int fd, const ShareRequest& request);
// Only checks; takes nothing (deleting or renaming a file asks this).
bool ShareAllows(int fd, const ShareRequest& request);

}  // namespace platform::kernel
