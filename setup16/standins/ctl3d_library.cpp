// The 16-bit 3-D controls library: registers and subclasses nothing, and
// says it did.
extern "C" int Ctl3dRegister(void*) { return 1; }
extern "C" int Ctl3dAutoSubclass(void*) { return 1; }
extern "C" int Ctl3dUnregister(void*) { return 1; }
