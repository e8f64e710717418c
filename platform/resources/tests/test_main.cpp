// Every test of the program runs on a fresh 1252 machine of its own.
#include "scoped_machine.h"

namespace {
const auto* const kMachine = ::testing::AddGlobalTestEnvironment(new platform::resources::testing::MachineEnvironment);
}
