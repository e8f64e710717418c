// A machine program for the process tests: writes what it knows of itself to
// C:\CHILD<first argument>.OUT, then exits with the code that argument gives,
// or sleeps.
#include <winbase.h>

#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    char module[MAX_PATH], dir[MAX_PATH];
    GetModuleFileName(nullptr, module, sizeof module);
    GetCurrentDirectory(sizeof dir, dir);
    std::string report = std::string(module) + "\n" + GetCommandLine() + "\n" + dir + "\n" + std::to_string(argc) + "\n";
    for (int i = 1; i < argc; ++i) report += std::string(argv[i]) + "\n";
    std::string out = std::string("C:\\CHILD") + (argc > 1 ? argv[1] : "") + ".OUT";
    HANDLE h = CreateFile(out.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n;
    WriteFile(h, report.data(), static_cast<DWORD>(report.size()), &n, nullptr);
    CloseHandle(h);
    if (argc > 1 && std::strcmp(argv[1], "sleep") == 0) Sleep(20000);
    ExitProcess(argc > 1 ? static_cast<UINT>(std::atoi(argv[1])) : 0);
}
