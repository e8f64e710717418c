// Starting tasks: a module built for the session runs its WinMain on a thread
// of its own; any other program of the machine runs as a process, watched by a
// thread that stands for it in the task table.
#include "session.h"

#include <kernel/program_start.h>
#include <user/task_switch.h>

#include <winbase.h>
#include <winuser.h>

#include <array>
#include <string>
#include <thread>

namespace platform::toolhelp {

namespace {

constexpr UINT kFileNotFound = 2;
constexpr UINT kPathNotFound = 3;
constexpr UINT kBadFormat = 11;

// ELF: a shared object without a program interpreter is a module to load; an
// executable (fixed or position-independent) names its interpreter.
constexpr size_t kElfType = 16, kElfPhoff = 32, kElfPhentsize = 54, kElfPhnum = 56;
constexpr unsigned kElfTypeShared = 3, kSegmentInterpreter = 3;

uint64_t Little(const unsigned char* p, int bytes)
{
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

bool IsSessionModule(const std::string& windowsPath)
{
    HANDLE file = CreateFile(windowsPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    auto read = [&](uint64_t offset, unsigned char* into, DWORD n) {
        DWORD got = 0;
        return SetFilePointer(file, static_cast<LONG>(offset), nullptr, FILE_BEGIN) == offset &&
               ReadFile(file, into, n, &got, nullptr) && got == n;
    };
    std::array<unsigned char, 64> header{};
    bool module = false;
    if (read(0, header.data(), 64) && header[0] == 0x7F && header[1] == 'E' && header[2] == 'L' && header[3] == 'F' &&
        header[4] == 2 && Little(&header[kElfType], 2) == kElfTypeShared) {
        uint64_t phoff = Little(&header[kElfPhoff], 8);
        uint64_t entry = Little(&header[kElfPhentsize], 2);
        uint64_t count = Little(&header[kElfPhnum], 2);
        module = entry >= 4;
        for (uint64_t i = 0; module && i < count; ++i) {
            unsigned char type[4];
            if (!read(phoff + i * entry, type, 4) || Little(type, 4) == kSegmentInterpreter)
                module = false;
        }
    }
    CloseHandle(file);
    return module;
}

// A program found by the program search order; WinExec adds ".EXE" to a
// name without an extension, LoadModule takes the name as given.
std::optional<std::string> FindProgram(const std::string& name, bool addExe)
{
    std::string file = name;
    size_t slash = file.find_last_of("\\/:");
    size_t dot = file.rfind('.');
    if (addExe && (dot == std::string::npos || (slash != std::string::npos && dot < slash)))
        file += ".EXE";
    char found[MAX_PATH + 1];
    DWORD n = SearchPath(nullptr, file.c_str(), nullptr, sizeof found, found, nullptr);
    if (n == 0 || n >= sizeof found)
        return std::nullopt;
    return std::string(found);
}

void RunModuleTask(std::shared_ptr<Task> task, HMODULE module, WINMAINPROC main, std::string cmdLine, int show)
{
    Session& s = Session::Get();
    s.Enter(task);
    GetQueueStatus(0);  // the task's queue exists before anyone can post to it
    s.Raise(NFY_STARTTASK, 0);
    s.MarkStarted(*task);
    int code = main(reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(task->instance)), nullptr, cmdLine.data(), show);
    s.Raise(NFY_EXITTASK, static_cast<DWORD>(code) & 0xFFFF);
    FreeLibrary(module);
    s.Leave();
}

void RunProcessTask(std::shared_ptr<Task> task, HANDLE process)
{
    Session& s = Session::Get();
    s.Enter(task);
    s.Raise(NFY_STARTTASK, 0);
    s.MarkStarted(*task);
    s.Release();
    WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    s.Acquire();
    s.Raise(NFY_EXITTASK, code & 0xFFFF);
    s.Leave();
}

UINT StartModule(const std::string& path, const std::string& cmdLine, UINT show)
{
    HMODULE module = LoadLibrary(path.c_str());
    if (!module)
        return kBadFormat;
    auto main = reinterpret_cast<WINMAINPROC>(GetProcAddress(module, "WinMain"));
    if (!main) {
        FreeLibrary(module);
        return kBadFormat;
    }
    Session& s = Session::Get();
    s.Current();
    auto task = s.NewTask();
    std::thread(RunModuleTask, task, module, main, cmdLine, static_cast<int>(show)).detach();
    s.WaitUntilStarted(task);
    return task->instance;
}

UINT StartProcess(const std::string& cmdLine, UINT show)
{
    STARTUPINFO si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(show);
    PROCESS_INFORMATION pi{};
    std::string line = cmdLine;
    if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        switch (GetLastError()) {
        case ERROR_PATH_NOT_FOUND:
            return kPathNotFound;
        case ERROR_BAD_EXE_FORMAT:
            return kBadFormat;
        default:
            return kFileNotFound;
        }
    }
    CloseHandle(pi.hThread);
    Session& s = Session::Get();
    s.Current();
    auto task = s.NewTask();
    std::thread(RunProcessTask, task, pi.hProcess).detach();
    s.WaitUntilStarted(task);
    return task->instance;
}

UINT Start(const std::string& program, const std::string& args, UINT show, bool addExe)
{
    auto path = FindProgram(program, addExe);
    if (!path) {
        // A named folder that does not exist is a missing path, not a missing file.
        size_t slash = program.find_last_of("\\/");
        if (slash == std::string::npos)
            return kFileNotFound;
        DWORD folder = GetFileAttributes(program.substr(0, slash == 2 && program[1] == ':' ? 3 : slash).c_str());
        return folder != INVALID_FILE_ATTRIBUTES && (folder & FILE_ATTRIBUTE_DIRECTORY) ? kFileNotFound : kPathNotFound;
    }
    if (IsSessionModule(*path))
        return StartModule(*path, args, show);
    return StartProcess(args.empty() ? *path : *path + " " + args, show);
}

void SwitchTasks(platform::user::TaskSwitch at)
{
    Session& s = Session::Get();
    if (!s.IsTaskThread() || (at != platform::user::TaskSwitch::WaitEnd && !s.Holding()))
        return;
    switch (at) {
    case platform::user::TaskSwitch::Yield:
        s.YieldOnce();
        break;
    case platform::user::TaskSwitch::WaitBegin:
        s.Release();
        break;
    case platform::user::TaskSwitch::WaitEnd:
        if (!s.Holding())
            s.Acquire();
        break;
    }
}

// Installed as the layer loads: from then on this process is a 3.1 session.
struct Install {
    Install()
    {
        platform::user::SetTaskSwitchHook(SwitchTasks);
        platform::user::SetTaskThreadHook([](HTASK task) { return Session::Get().ThreadOf(FromHandle(task)); });
        platform::kernel::SetWinExecHook([](LPCSTR cmdLine, UINT show) -> std::optional<UINT> {
            // "PROGRAM args": the first word names the program.
            std::string line = cmdLine;
            size_t start = line.find_first_not_of(' ');
            if (start == std::string::npos)
                return kFileNotFound;
            size_t end = line.find(' ', start);
            size_t argsAt = end == std::string::npos ? std::string::npos : line.find_first_not_of(' ', end);
            return Start(line.substr(start, end - start), argsAt == std::string::npos ? "" : line.substr(argsAt), show, true);
        });
    }
} install;

}  // namespace

}  // namespace platform::toolhelp

using namespace platform::toolhelp;

HINSTANCE LoadModule(LPCSTR moduleName, LPVOID parameterBlock)
{
    if (!moduleName || !*moduleName)
        return reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(kFileNotFound));
    std::string args;
    UINT show = SW_SHOWNORMAL;
    if (auto* params = static_cast<const LOADPARMS*>(parameterBlock)) {
        if (params->lpszCmdLine)
            args.assign(params->lpszCmdLine + 1, static_cast<unsigned char>(params->lpszCmdLine[0]));
        if (params->lpShow && params->lpShow[0] >= 2)
            show = params->lpShow[1];
    }
    UINT result = Start(moduleName, args, show, false);
    return reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(result));
}
