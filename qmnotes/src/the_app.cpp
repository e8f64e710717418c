// The one application object of the program.
#include "note_app.h"

CNoteApp theApp;
