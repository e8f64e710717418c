#pragma once
#include <user/screen.h>
