// Puts the name-folding rules of the machine's code page in force.
#pragma once

#include <machine/machine.h>

namespace platform::kernel {

void UseMachineNameFolding(const machine::Machine& m);

}  // namespace platform::kernel
