#include "temp_machine.h"

#include <winbase.h>

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

using platform::machine::testing::ReadHostFile;
using platform::machine::testing::TempMachine;
namespace fs = std::filesystem;

namespace {

void InstallChild(const TempMachine& tm) {
    fs::create_directories(tm.c() / "Program Files" / "Tidewick");
    fs::copy_file(TW_CHILD, tm.c() / "Program Files" / "Tidewick" / "Child.exe");
}

}  // namespace

TEST(Processes, StartedProgramsKnowTheirPathAndReturnExitCodes) {
    TempMachine tm;
    InstallChild(tm);
    ASSERT_TRUE(SetCurrentDirectory("C:\\WINDOWS"));
    char line[] = "\"C:\\Program Files\\Tidewick\\CHILD\" 7 \"two words\"";
    STARTUPINFO si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcess(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) << GetLastError();
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_TRUE(CloseHandle(pi.hThread));
    EXPECT_TRUE(CloseHandle(pi.hProcess));
    EXPECT_EQ(ReadHostFile(tm.c() / "CHILD7.OUT"),
              "C:\\Program Files\\Tidewick\\Child.exe\n"
              "\"C:\\Program Files\\Tidewick\\CHILD\" 7 \"two words\"\n"
              "C:\\WINDOWS\n"
              "3\n7\ntwo words\n");
}

TEST(Processes, WinExecSearchesAndARunningProgramIsInUse) {
    TempMachine tm;
    InstallChild(tm);
    ASSERT_TRUE(SetCurrentDirectory("C:\\Program Files\\Tidewick"));
    EXPECT_GT(WinExec("child 3", 1), 31u);
    EXPECT_EQ(WinExec("nosuch.exe", 1), 2u);
    std::ofstream(tm.c() / "NOTELF.EXE") << "MZ";
    EXPECT_EQ(WinExec("C:\\NOTELF.EXE", 1), 11u);

    char line[] = "child.exe sleep";
    STARTUPINFO si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcess(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, "C:\\", &si, &pi));
    for (int i = 0; i < 500 && !fs::exists(tm.c() / "CHILDsleep.OUT"); ++i) Sleep(10);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 20), static_cast<DWORD>(WAIT_TIMEOUT));
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    // Windows holds a running program's file: it cannot be written or deleted.
    EXPECT_FALSE(DeleteFile("C:\\Program Files\\Tidewick\\Child.exe"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(CreateFile("C:\\Program Files\\Tidewick\\Child.exe", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_TRUE(TerminateProcess(pi.hProcess, 99));
    ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 99u);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    // Once no copy runs (the first one may still be ending), the file is free.
    bool deleted = false;
    for (int i = 0; i < 200 && !deleted; ++i, Sleep(10)) deleted = DeleteFile("C:\\Program Files\\Tidewick\\Child.exe");
    EXPECT_TRUE(deleted);
}

TEST(Processes, VersionNumbersFollowTheMachine) {
    struct Case {
        platform::machine::WindowsVersion version;
        DWORD getVersion;
        DWORD major, minor, platform;
    } cases[] = {
        {platform::machine::WindowsVersion::Win95, 0x80000004u, 4, 0, VER_PLATFORM_WIN32_WINDOWS},
        {platform::machine::WindowsVersion::NT351, 0x04213303u, 3, 51, VER_PLATFORM_WIN32_NT},
        {platform::machine::WindowsVersion::NT4, 0x05650004u, 4, 0, VER_PLATFORM_WIN32_NT},
        {platform::machine::WindowsVersion::Win31, 0x80000A03u, 3, 10, VER_PLATFORM_WIN32s},
    };
    for (const Case& c : cases) {
        TempMachine tm({c.version, 1252});
        EXPECT_EQ(GetVersion(), c.getVersion);
        OSVERSIONINFO info{};
        info.dwOSVersionInfoSize = sizeof info;
        ASSERT_TRUE(GetVersionEx(&info));
        EXPECT_EQ(info.dwMajorVersion, c.major);
        EXPECT_EQ(info.dwMinorVersion, c.minor);
        EXPECT_EQ(info.dwPlatformId, c.platform);
    }
    TempMachine tm;
    char buf[64];
    ASSERT_GT(GetEnvironmentVariable("windir", buf, sizeof buf), 0u);
    EXPECT_STREQ(buf, "C:\\WINDOWS");
    EXPECT_EQ(GetEnvironmentVariable("TEMP", buf, 3), 16u);
    EXPECT_EQ(GetEnvironmentVariable("TW_SURELY_UNSET", buf, sizeof buf), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));
}

TEST(Memory, GlobalBlocksLockAndFree) {
    HGLOBAL h = GlobalAlloc(GHND, 16);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 16u);
    auto* p = static_cast<char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[15], 0);
    std::strcpy(p, "hello");
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    EXPECT_EQ(GlobalFree(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u);
}

TEST(Processes, AStartedProgramDoesNotHoldItsParentsOutputOpen) {
    TempMachine tm;
    InstallChild(tm);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t parent = fork();
    ASSERT_GE(parent, 0);
    if (parent == 0) {
        // A program whose output is a pipe starts a long-running program and ends.
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        char line[] = "\"C:\\Program Files\\Tidewick\\Child.exe\" sleep";
        STARTUPINFO si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (!CreateProcess(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, "C:\\", &si, &pi)) _exit(1);
        std::string pid = std::to_string(pi.dwProcessId) + "\n";
        if (write(1, pid.data(), pid.size()) < 0) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    // The reader sees the end of the output when the parent is gone, not
    // when the program it started ends twenty seconds later.
    std::string output;
    bool ended = false;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0) break;
        char buffer[256];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) {
            ended = n == 0;
            break;
        }
        output.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(parent, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(ended);
    pid_t started = static_cast<pid_t>(std::atoi(output.c_str()));
    ASSERT_GT(started, 0) << output;
    kill(started, SIGKILL);
}
