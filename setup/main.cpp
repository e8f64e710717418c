// The setup program: its one application object. The framework's program
// entry runs it.
#include "setup_app.h"

CSetupApp theApp;
