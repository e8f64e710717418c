// Under LeakSanitizer: fontconfig keeps a few bytes of its parsed
// configuration unreachable for the life of the process. That is the
// library's own, once per process, and not ours to free.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif
