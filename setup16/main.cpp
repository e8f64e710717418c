// The 16-bit setup program: its one application object, the setup's
// application with what Windows 3.1 makes different.
#include "setup_app16.h"

CSetupApp16 theApp;
