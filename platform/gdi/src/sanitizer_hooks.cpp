// Under LeakSanitizer: fontconfig keeps a few bytes of its parsed
// configuration unreachable for the life of the process, and D-Bus, which the
// host window's input methods open when there is a display, keeps its
// connection data to the end. Those are the libraries' own, once per process,
// and not ours to free.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
#endif
