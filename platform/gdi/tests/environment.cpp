#include "gdi_fixture.h"

static ::testing::Environment* const gMachine = ::testing::AddGlobalTestEnvironment(new FreshMachine);
