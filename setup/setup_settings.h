// The parsed settings script and its readers. The profile's headers take the
// stand-ins' place here.
#pragma once

#include "standins/settings_readers.h"
