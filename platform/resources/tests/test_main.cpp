// Every test of the program runs on a fresh 1252 machine of its own.
#include "temp_machine_environment.h"

namespace {
const auto* const kMachine =
    ::testing::AddGlobalTestEnvironment(new platform::machine::testing::TempMachineEnvironment);
}
