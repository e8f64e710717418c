// The install collections the application object owns. The installation
// engine's headers take the stand-ins' place here.
#pragma once

#include "standins/install_collections.h"
