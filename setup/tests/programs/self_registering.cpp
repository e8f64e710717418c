// A library of the product that registers itself, for the tests: each entry
// point appends "register NAME" or "unregister NAME" to the host file named
// by TW_SELFREG_LOG, and fails (answers 1) when TW_SELFREG_FAIL names it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long Record(const char* what)
{
    if (const char* log = std::getenv("TW_SELFREG_LOG")) {
        if (FILE* f = std::fopen(log, "a")) {
            std::fprintf(f, "%s %s\n", what, TW_LIBRARY_NAME);
            std::fclose(f);
        }
    }
    const char* fail = std::getenv("TW_SELFREG_FAIL");
    return fail && std::strstr(fail, TW_LIBRARY_NAME) ? 1 : 0;
}

}  // namespace

extern "C" long DllRegisterServer() { return Record("register"); }
extern "C" long DllUnregisterServer() { return Record("unregister"); }
