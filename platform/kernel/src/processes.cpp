// Processes: machine programs are Linux ELF files under Windows names, started
// with posix_spawn. A child learns its Windows path and command line from
// TIDEWICK_PROGRAM and TIDEWICK_COMMAND_LINE, which the kernel reads and
// removes from the environment when it loads, so that they reach no further.
#include "handles.h"
#include "modules.h"
#include "win_path.h"

#include <kernel/program_start.h>

#include <winbase.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace platform::kernel;
namespace machine = platform::machine;

namespace {

struct Startup {
    std::string program;      // TIDEWICK_PROGRAM
    std::string commandLine;  // TIDEWICK_COMMAND_LINE
};

Startup& TheStartup() {
    static Startup s = [] {
        Startup st;
        if (const char* p = std::getenv("TIDEWICK_PROGRAM")) st.program = p;
        if (const char* c = std::getenv("TIDEWICK_COMMAND_LINE")) st.commandLine = c;
        ::unsetenv("TIDEWICK_COMMAND_LINE");
        ::unsetenv("TIDEWICK_PROGRAM");
        return st;
    }();
    return s;
}

// Read at load, before the program can start anything.
const bool kStartupRead = (TheStartup(), true);

// Whether a process that is not our child still runs (a zombie has ended).
bool OtherProcessRuns(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z' && line[close + 2] != 'X';
}

class ProcessObject : public KernelObject {
public:
    explicit ProcessObject(pid_t pid, bool child = true) : pid_(pid), child_(child) {}
    pid_t pid() const { return pid_; }

    // Reaps the child when it has ended; true once it has. Another
    // process's end is seen but its exit code is not: it reads as 0.
    bool Poll(bool block) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (ended_) return true;
        if (!child_) {
            while (OtherProcessRuns(pid_)) {
                if (!block) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            ended_ = true;
            if (!forced_) exitCode_ = 0;
            return true;
        }
        int status = 0;
        pid_t r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
        if (r == pid_) {
            ended_ = true;
            if (!forced_) exitCode_ = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status)) : 0xC0000005u;
        } else if (r < 0 && errno == ECHILD) {
            ended_ = true;
        }
        return ended_;
    }
    void Terminated(DWORD code) {
        std::lock_guard<std::mutex> lock(mutex_);
        forced_ = true;
        exitCode_ = code;
    }
    DWORD exitCode() {
        std::lock_guard<std::mutex> lock(mutex_);
        return exitCode_;
    }

private:
    std::mutex mutex_;
    pid_t pid_;
    bool child_;
    bool ended_ = false, forced_ = false;
    DWORD exitCode_ = STILL_ACTIVE;
};

// The thread handle of a started process stands for the same process.
class ThreadObject : public KernelObject {
public:
    explicit ThreadObject(std::shared_ptr<ProcessObject> p) : process(std::move(p)) {}
    std::shared_ptr<ProcessObject> process;
};

std::shared_ptr<ProcessObject> ProcessOf(HANDLE h) {
    if (auto p = Find<ProcessObject>(h)) return p;
    if (auto t = Find<ThreadObject>(h)) return t->process;
    return nullptr;
}

// Splits a command line as the C run-time splits it for main's argv.
std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> args;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string arg;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            size_t slashes = 0;
            while (i < line.size() && line[i] == '\\') {
                ++slashes;
                ++i;
            }
            if (i < line.size() && line[i] == '"') {
                arg.append(slashes / 2, '\\');
                if (slashes % 2) {
                    arg.push_back('"');
                } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    arg.push_back('"');
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                arg.append(slashes, '\\');
                if (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) arg.push_back(line[i++]);
            }
        }
        args.push_back(arg);
    }
    return args;
}

bool HasExtension(const std::string& name) {
    size_t slash = name.find_last_of("\\/:");
    return name.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
}

// The program a name stands for: a path as given, else searched for as
// Windows searches; ".EXE" is added when the name has no extension.
std::optional<std::string> FindProgram(std::string name) {
    if (!HasExtension(name)) name += ".EXE";
    char found[MAX_PATH + 1];
    DWORD n = SearchPath(nullptr, name.c_str(), nullptr, sizeof found, found, nullptr);
    if (n == 0 || n >= sizeof found) return std::nullopt;
    return std::string(found);
}

bool IsElf(const fs::path& host) {
    std::ifstream in(host, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    return in && std::memcmp(magic, "\x7F" "ELF", 4) == 0;
}

}  // namespace

BOOL CreateProcess(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                   BOOL inheritHandles, DWORD, LPVOID, LPCSTR currentDirectory, LPSTARTUPINFO, LPPROCESS_INFORMATION info) {
    std::string line = commandLine ? commandLine : "";
    std::optional<std::string> program;
    try {
        if (applicationName) {
            program = FullPath(applicationName);
        } else {
            // An unquoted name with blanks is tried at each blank, shortest first.
            std::string trimmed = line.substr(std::min(line.size(), line.find_first_not_of(" \t")));
            if (!trimmed.empty() && trimmed[0] == '"') {
                size_t close = trimmed.find('"', 1);
                program = FindProgram(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            } else {
                for (size_t blank = 0; !program;) {
                    blank = trimmed.find(' ', blank + 1);
                    program = FindProgram(trimmed.substr(0, blank));
                    if (blank == std::string::npos) break;
                }
            }
        }
    } catch (const std::exception&) {
    }
    if (!program) return FailWith(ERROR_FILE_NOT_FOUND);
    auto file = Resolve(program->c_str());
    if (!file) return FALSE;
    std::error_code ec;
    if (!fs::is_regular_file(file->host, ec)) return FailWith(ERROR_FILE_NOT_FOUND);
    if (!IsElf(file->host)) return FailWith(ERROR_BAD_EXE_FORMAT);
    // Windows has no execute permission: a program that a setup unpacked is
    // a plain file to the host until it is first started.
    if (::access(file->host.c_str(), X_OK) != 0) {
        fs::permissions(file->host, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add, ec);
    }
    std::string windowsProgram = TheMachine().ToWindows(file->host).value_or(file->windows);
    if (line.empty()) line = windowsProgram.find(' ') == std::string::npos ? windowsProgram : "\"" + windowsProgram + "\"";

    std::string startDir = currentDirectory ? currentDirectory : CurrentDirectory();
    auto dir = Resolve(startDir.c_str());
    if (!dir) return FALSE;

    // A script and its trace belong to the program they were given to: a child
    // such as the machine's Program Manager must not replay its parent's steps.
    static const char* const kNotInherited[] = {"TIDEWICK_PROGRAM=", "TIDEWICK_COMMAND_LINE=", "TIDEWICK_MACHINE=",
                                                "TIDEWICK_AUTOMATION=", "TIDEWICK_TRACE="};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        bool inherited = true;
        for (const char* name : kNotInherited)
            if (std::strncmp(*e, name, std::strlen(name)) == 0) inherited = false;
        if (inherited) env.emplace_back(*e);
    }
    env.push_back("TIDEWICK_PROGRAM=" + windowsProgram);
    env.push_back("TIDEWICK_COMMAND_LINE=" + line);
    env.push_back("TIDEWICK_MACHINE=" + TheMachine().Root().string());
    std::vector<std::string> args = SplitCommandLine(line);
    if (args.empty()) args.push_back(windowsProgram);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir->host.c_str());
    // A started program has its own (empty) standard streams: it must not
    // hold the output of whoever ran its parent open (a pipe would never
    // end). A caller that hands its handles on keeps them shared.
    if (!inheritHandles) {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    int err = posix_spawn(&pid, file->host.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) return Fail(err, file->host);

    auto process = std::make_shared<ProcessObject>(pid);
    if (info) {
        info->hProcess = AddHandle(process);
        info->hThread = AddHandle(std::make_shared<ThreadObject>(process));
        info->dwProcessId = static_cast<DWORD>(pid);
        info->dwThreadId = static_cast<DWORD>(pid);
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

namespace {

platform::kernel::WinExecHook& TheWinExecHook() {
    static auto* hook = new platform::kernel::WinExecHook();
    return *hook;
}

}  // namespace

void platform::kernel::SetWinExecHook(WinExecHook hook) { TheWinExecHook() = std::move(hook); }

UINT WinExec(LPCSTR cmdLine, UINT cmdShow) {
    if (!cmdLine) return 0;
    if (const auto& hook = TheWinExecHook()) {
        if (auto result = hook(cmdLine, cmdShow)) return *result;
    }
    std::string line = cmdLine;
    PROCESS_INFORMATION pi{};
    STARTUPINFO si{};
    si.cb = sizeof si;
    if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND: return 2;
        case ERROR_PATH_NOT_FOUND: return 3;
        case ERROR_BAD_EXE_FORMAT: return 11;
        default: return 0;
        }
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 33;  // above 31: started
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    auto process = ProcessOf(handle);
    if (!process) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    if (milliseconds == INFINITE) {
        process->Poll(true);
        return WAIT_OBJECT_0;
    }
    // A process runs in real time, whichever clock the program sees.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        if (process->Poll(false)) return WAIT_OBJECT_0;
        if (std::chrono::steady_clock::now() >= deadline) return WAIT_TIMEOUT;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

BOOL GetExitCodeProcess(HANDLE h, LPDWORD exitCode) {
    if (h == GetCurrentProcess()) {
        if (exitCode) *exitCode = STILL_ACTIVE;
        return TRUE;
    }
    auto process = ProcessOf(h);
    if (!process) return FailWith(ERROR_INVALID_HANDLE);
    process->Poll(false);
    if (exitCode) *exitCode = process->exitCode();
    return TRUE;
}

BOOL TerminateProcess(HANDLE h, UINT exitCode) {
    if (h == GetCurrentProcess()) ExitProcess(exitCode);
    auto process = ProcessOf(h);
    if (!process) return FailWith(ERROR_INVALID_HANDLE);
    if (process->Poll(false)) return FailWith(ERROR_ACCESS_DENIED);
    process->Terminated(exitCode);
    ::kill(process->pid(), SIGKILL);
    process->Poll(true);
    return TRUE;
}

HANDLE OpenProcess(DWORD, BOOL, DWORD processId) {
    pid_t pid = static_cast<pid_t>(processId);
    if (pid <= 0 || !OtherProcessRuns(pid)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AddHandle(std::make_shared<ProcessObject>(pid, false));
}

DWORD GetModuleFileNameEx(HANDLE process, HMODULE module, LPSTR fileName, DWORD size) {
    if (module) return GetModuleFileName(module, fileName, size);
    std::string windows;
    if (process == GetCurrentProcess()) {
        windows = ProgramPath();
    } else {
        auto p = ProcessOf(process);
        if (!p) return FailWith(ERROR_INVALID_HANDLE);
        std::error_code ec;
        fs::path host = fs::read_symlink("/proc/" + std::to_string(p->pid()) + "/exe", ec);
        if (ec) return FailWith(ERROR_ACCESS_DENIED);
        // A program outside the machine's drives has no Windows path.
        auto mapped = TheMachine().ToWindows(host);
        if (!mapped) return FailWith(ERROR_ACCESS_DENIED);
        windows = *mapped;
    }
    if (!fileName || size == 0) return 0;
    size_t n = std::min<size_t>(windows.size(), size - 1);
    std::memcpy(fileName, windows.data(), n);
    fileName[n] = 0;
    return static_cast<DWORD>(n);
}

void ExitProcess(UINT exitCode) {
    std::fflush(nullptr);
    std::exit(static_cast<int>(exitCode));
}

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)); }
DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }
DWORD GetCurrentThreadId() { return static_cast<DWORD>(::syscall(SYS_gettid)); }

LPSTR GetCommandLine() {
    static std::string line = [] {
        if (!TheStartup().commandLine.empty()) return TheStartup().commandLine;
        // Started from a shell: the program's Windows path and the arguments,
        // quoted where they hold blanks.
        std::string program = ProgramPath();
        std::string out = program.find(' ') == std::string::npos ? program : "\"" + program + "\"";
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        std::string arg;
        bool first = true;
        while (std::getline(in, arg, '\0')) {
            if (first) {
                first = false;
                continue;
            }
            bool quote = arg.empty() || arg.find_first_of(" \t") != std::string::npos;
            out += " " + (quote ? "\"" + arg + "\"" : arg);
        }
        return out;
    }();
    return line.data();
}

namespace platform::kernel {
const std::string& StartupProgram() { return TheStartup().program; }
}  // namespace platform::kernel
