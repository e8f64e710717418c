// A library the module tests load from the machine.
extern "C" int TestAnswer() { return 42; }
