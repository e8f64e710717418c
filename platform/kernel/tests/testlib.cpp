// A library the module tests load from the machine.
#include <winbase.h>

extern "C" int TestAnswer() { return 42; }
extern "C" int SPAWNANDWAIT() { return 16; }

TW_EXPORT_ORDINALS({1, "SPAWNANDWAIT"}, {3, "TestAnswer"});
