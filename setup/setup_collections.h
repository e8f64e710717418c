// The install collections the application object owns: the installation
// engine's.
#pragma once

#include "destination.h"
#include "file_group.h"
#include "file_type.h"
#include "shared_dll.h"
#include "source_item.h"
