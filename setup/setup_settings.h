// The parsed settings script and its readers.
#pragma once

#include "install_settings.h"
#include "option.h"
#include "profile_tree.h"
#include "registry_entry.h"
#include "setup_command.h"
