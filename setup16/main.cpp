// The 16-bit setup program: its one application object, the same class as
// the 32-bit program's, built for Windows 3.1.
#include "setup_app.h"

CSetupApp theApp;
