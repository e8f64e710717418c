// A 16-bit style library with an initialisation and an exit procedure, which
// note their calls in the environment (it outlives the library).
#include <winbase.h>

#include <cstdlib>
#include <string>

namespace {

void Note(const char* what)
{
    const char* log = std::getenv("INITLIB_LOG");
    std::string next = std::string(log ? log : "") + what;
    setenv("INITLIB_LOG", next.c_str(), 1);
}

}  // namespace

// It is known by name while it initialises; INITLIB_FAIL makes it refuse.
extern "C" int LibMain(HINSTANCE instance, WORD, WORD, LPSTR)
{
    Note(GetModuleHandle("initlib.dll") == reinterpret_cast<HMODULE>(instance) ? "init;" : "init-unknown;");
    return std::getenv("INITLIB_FAIL") ? 0 : 1;
}

extern "C" int WEP(int exitType) { Note(exitType == WEP_FREE_DLL ? "exit;" : "exit-other;"); return 1; }
