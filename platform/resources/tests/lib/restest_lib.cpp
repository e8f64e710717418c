// A library that carries resources of its own, for the module-handle tests.
extern "C" const void* RestestAnchor()
{
    return reinterpret_cast<const void*>(&RestestAnchor);
}
