// Every test process gets a fresh machine of its own (removed at exit), so no
// test ever reads or writes the user's machine.
#include "temp_machine_environment.h"

static ::testing::Environment* const gMachine =
    ::testing::AddGlobalTestEnvironment(new platform::machine::testing::TempMachineEnvironment);
