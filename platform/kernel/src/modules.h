// What the kernel knows of the running program and its loaded libraries.
#pragma once

#include <windef.h>

#include <string>
#include <vector>

namespace platform::kernel {

// The program's Windows path (see GetModuleFileName).
std::string ProgramPath();
std::string ProgramDirectory();
// The folders a bare file name is searched in, in Windows' order.
std::vector<std::string> SearchFolders();
// Holds a file open the way a running image is held: others may read it, not
// write or delete it. Returns the descriptor to close when the image goes.
int HoldImage(const char* hostPath);

}  // namespace platform::kernel
