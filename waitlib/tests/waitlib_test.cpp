// A host task loads the run-and-wait library from a Windows 3.1 machine and
// waits on stand-in programs.
#include "temp_machine.h"

#include <waitlib.h>

#include <toolhelp.h>
#include <winbase.h>
#include <winuser.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::machine::MachineOptions;
using platform::machine::WindowsVersion;
using platform::machine::testing::TempMachine;

using SpawnAndWaitProc = DWORD (*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
using SpawnAndWaitIndirectProc = DWORD (*)(const SpawnAndWaitParams*);

MachineOptions Windows31()
{
    MachineOptions options;
    options.version = WindowsVersion::Win31;
    return options;
}

// What the host's own ToolHelp registration saw.
struct Seen {
    WORD id;
    HTASK task;
    DWORD data;
};
std::vector<Seen> seen;
BOOL Watch(WORD id, DWORD data)
{
    seen.push_back({id, GetCurrentTask(), data});
    return FALSE;
}

// Some task ended with this exit code.
bool Ended(WORD code)
{
    return std::any_of(seen.begin(), seen.end(), [&](const Seen& s) { return s.id == NFY_EXITTASK && LOWORD(s.data) == code; });
}

int ticks = 0;
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { ++ticks; }
void CALLBACK QuitOnTick(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    PostQuitMessage(4);
}

// Yields until the condition holds, for at most a few seconds.
template <typename Condition>
bool YieldUntil(Condition condition)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        MSG msg;
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // an empty queue lets the others run
    }
    return condition();
}

class WaitLibTest : public ::testing::Test {
protected:
    WaitLibTest() : machine_(Windows31())
    {
        fs::create_directories(setup());
        fs::copy_file(TW_STANDIN, setup() / "STANDIN.EXE");
        fs::copy_file(TW_STANDIN, machine_.c() / "WINDOWS" / "UNRELATE.EXE");
    }
    // Whatever a test loaded, registered or left behind goes with it, so
    // that the next one, in any order, meets a process as at the start.
    ~WaitLibTest() override
    {
        for (HMODULE lib : loaded_)
            FreeLibrary(lib);
        NotifyUnRegister(nullptr);
        unsetenv("LATETASK_NEVER_HOOKS");
        // The private task goes once the library has told it to.
        YieldUntil([] { return GetModuleHandle("WAITLIB") == nullptr && GetModuleHandle("WAITTASK") == nullptr; });
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    fs::path setup() const { return machine_.c() / "SETUP"; }
    void InstallLibrary()
    {
        fs::copy_file(TW_WAITLIB, setup() / "WAITLIB.DLL");
        fs::copy_file(TW_WAITTASK, setup() / "WAITTASK.MOD");
    }
    HMODULE Load()
    {
        InstallLibrary();
        return LoadKept();
    }
    // The library in C:\SETUP, freed at the end of the test unless the test
    // frees it itself (Free).
    HMODULE LoadKept()
    {
        HMODULE lib = LoadLibrary("C:\\SETUP\\WAITLIB.DLL");
        if (lib != nullptr)
            loaded_.push_back(lib);
        return lib;
    }
    BOOL Free(HMODULE lib)
    {
        loaded_.erase(std::find(loaded_.begin(), loaded_.end(), lib));
        return FreeLibrary(lib);
    }
    static SpawnAndWaitProc SpawnAndWait(HMODULE lib)
    {
        return reinterpret_cast<SpawnAndWaitProc>(GetProcAddress(lib, "SpawnAndWait"));
    }

    TempMachine machine_;
    std::vector<HMODULE> loaded_;
};

TEST_F(WaitLibTest, AProgramsExitCodeComesBackWhileTheCallersTimerKeepsRunning)
{
    HMODULE lib = Load();
    auto spawn = SpawnAndWait(lib);
    ASSERT_NE(spawn, nullptr);
    ticks = 0;
    UINT_PTR timer = SetTimer(nullptr, 0, 100, Tick);
    auto begin = std::chrono::steady_clock::now();
    // The first call right after loading: the private task has recorded itself.
    DWORD result = spawn(nullptr, nullptr, "C:\\SETUP\\STANDIN.EXE", "2000 3", nullptr, SW_SHOWNORMAL);
    auto took = std::chrono::steady_clock::now() - begin;
    KillTimer(nullptr, timer);
    EXPECT_EQ(LOWORD(result), 3);
    EXPECT_GT(HIWORD(result), 32);
    EXPECT_GE(took, std::chrono::milliseconds(1900));
    EXPECT_GE(ticks, 5);  // dispatched during the wait

    // A program that may end before the shell call returns keeps its code.
    EXPECT_EQ(LOWORD(spawn(nullptr, nullptr, "C:\\SETUP\\STANDIN.EXE", "0 5", nullptr, SW_SHOWNORMAL)), 5);
    EXPECT_TRUE(Free(lib));
}

SpawnAndWaitProc nestedSpawn = nullptr;
DWORD nestedResult = 0;
std::chrono::steady_clock::time_point outerBegin;
UINT lateUnrelated = 0;
void CALLBACK StartLateUnrelated(HWND, UINT, UINT_PTR, DWORD)
{
    // After the outer program has ended, while the nested wait goes on.
    if (!lateUnrelated && std::chrono::steady_clock::now() - outerBegin > std::chrono::milliseconds(450))
        lateUnrelated = WinExec("UNRELATE.EXE 1500 7", SW_SHOWNORMAL);
}
void WaitNested(MSG* msg)
{
    if (msg->message == WM_TIMER && !nestedResult)
        nestedResult = nestedSpawn(nullptr, nullptr, "C:\\SETUP\\STANDIN.EXE", "900 2", nullptr, SW_SHOWNORMAL);
}

TEST_F(WaitLibTest, ANestedWaitLeavesTheOuterOneItsOwnTask)
{
    HMODULE lib = Load();
    nestedSpawn = SpawnAndWait(lib);
    auto indirect = reinterpret_cast<SpawnAndWaitIndirectProc>(GetProcAddress(lib, "SpawnAndWaitIndirect"));
    ASSERT_NE(indirect, nullptr);
    UINT_PTR timer = SetTimer(nullptr, 0, 50, StartLateUnrelated);
    outerBegin = std::chrono::steady_clock::now();
    SpawnAndWaitParams outer{nullptr, nullptr, "C:\\SETUP\\STANDIN.EXE", "200 1", nullptr, SW_SHOWNORMAL, WaitNested};
    DWORD result = indirect(&outer);
    auto took = std::chrono::steady_clock::now() - outerBegin;
    KillTimer(nullptr, timer);
    EXPECT_GT(lateUnrelated, 32u);
    EXPECT_EQ(LOWORD(nestedResult), 2);
    EXPECT_EQ(LOWORD(result), 1);  // not the unrelated task's 7
    EXPECT_LT(took, std::chrono::milliseconds(1800));
    Free(lib);
}

TEST_F(WaitLibTest, ShellFailuresGiveTheirCodeAndNoExitCode)
{
    fs::create_directories(setup() / "DOCS");
    std::ofstream(setup() / "DOCS" / "README.ZZZ") << "text";
    HMODULE lib = Load();
    auto spawn = SpawnAndWait(lib);
    struct Case {
        const char* file;
        DWORD result;
    } cases[] = {
        {"C:\\SETUP\\NOSUCH.EXE", 0x0002FFFF},       // file not found
        {"C:\\NODIR\\STANDIN.EXE", 0x0003FFFF},      // path not found
        {"C:\\SETUP\\DOCS\\README.ZZZ", 0x001FFFFF}, // no association
    };
    for (const Case& c : cases)
        EXPECT_EQ(spawn(nullptr, "open", c.file, nullptr, nullptr, SW_SHOWNORMAL), c.result) << c.file;
    Free(lib);
}

UINT unrelatedStarted = 0;
void StartUnrelatedOnce(MSG* msg)
{
    // The hook sees the messages instead of the library dispatching them.
    if (msg->message == WM_TIMER && !unrelatedStarted)
        unrelatedStarted = WinExec("UNRELATE.EXE 10 7", SW_SHOWNORMAL);
}

TEST_F(WaitLibTest, TwoWaitsInTurnAreNotDisturbedByAnUnrelatedTask)
{
    HMODULE lib = Load();
    auto spawn = SpawnAndWait(lib);
    auto indirect = reinterpret_cast<SpawnAndWaitIndirectProc>(GetProcAddress(lib, MAKEINTRESOURCE(kOrdinalSpawnAndWaitIndirect)));
    ASSERT_NE(indirect, nullptr);
    ASSERT_TRUE(NotifyRegister(nullptr, Watch, NF_NORMAL));
    EXPECT_EQ(LOWORD(spawn(nullptr, nullptr, "C:\\SETUP\\STANDIN.EXE", "100 1", nullptr, SW_SHOWNORMAL)), 1);

    // Between the waits an unrelated task starts and ends.
    seen.clear();
    ASSERT_GT(WinExec("UNRELATE.EXE 50 9", SW_SHOWNORMAL), 32u);
    ASSERT_TRUE(YieldUntil([] { return Ended(9); }));

    // During the second, the hook starts another, which ends first.
    unrelatedStarted = 0;
    seen.clear();
    UINT_PTR timer = SetTimer(nullptr, 0, 50, Tick);
    SpawnAndWaitParams params{nullptr, "open", "C:\\SETUP\\STANDIN.EXE", "600 2", "C:\\SETUP", SW_SHOWNORMAL, StartUnrelatedOnce};
    DWORD result = indirect(&params);
    KillTimer(nullptr, timer);
    EXPECT_GT(unrelatedStarted, 32u);
    EXPECT_EQ(LOWORD(result), 2);
    EXPECT_TRUE(Ended(7));  // the unrelated task ended inside the wait
    NotifyUnRegister(nullptr);
    Free(lib);
}

TEST_F(WaitLibTest, QuitDuringAWaitEndsItAndStaysInTheQueue)
{
    HMODULE lib = Load();
    auto spawn = SpawnAndWait(lib);
    SetTimer(nullptr, 0, 200, QuitOnTick);
    DWORD result = spawn(nullptr, nullptr, "C:\\SETUP\\STANDIN.EXE", "1500 3", nullptr, SW_SHOWNORMAL);
    EXPECT_EQ(LOWORD(result), 0xFFFF);
    EXPECT_GT(HIWORD(result), 32);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, WPARAM(4));
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    Free(lib);
}

TEST_F(WaitLibTest, FreeingTheLibraryEndsThePrivateTaskAndItsRegistration)
{
    ASSERT_TRUE(NotifyRegister(nullptr, Watch, NF_NORMAL));
    seen.clear();
    HMODULE lib = Load();
    auto started = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.id == NFY_STARTTASK; });
    ASSERT_NE(started, seen.end());
    HTASK privateTask = started->task;
    EXPECT_NE(privateTask, GetCurrentTask());

    EXPECT_TRUE(Free(lib));
    ASSERT_TRUE(YieldUntil([&] {
        return std::any_of(seen.begin(), seen.end(),
                           [&](const Seen& s) { return s.id == NFY_EXITTASK && s.task == privateTask; });
    }));
    // Were the library's procedure still registered, this start would call
    // into a library that is gone.
    seen.clear();
    ASSERT_GT(WinExec("UNRELATE.EXE 0 0", SW_SHOWNORMAL), 32u);
    ASSERT_TRUE(YieldUntil([] { return seen.size() == 2; }));
    NotifyUnRegister(nullptr);
}

TEST_F(WaitLibTest, TheFirstCallWaitsForAPrivateTaskThatIsSlowToRecordItself)
{
    fs::copy_file(TW_WAITLIB, setup() / "WAITLIB.DLL");
    fs::copy_file(TW_LATETASK, setup() / "WAITTASK.MOD");
    HMODULE lib = LoadKept();
    ASSERT_NE(lib, nullptr);
    DWORD result = SpawnAndWait(lib)(nullptr, nullptr, "C:\\SETUP\\STANDIN.EXE", "0 6", nullptr, SW_SHOWNORMAL);
    EXPECT_EQ(LOWORD(result), 6);
    EXPECT_GT(HIWORD(result), 32);
}

TEST_F(WaitLibTest, APrivateTaskThatNeverRecordsItselfFailsTheCallAfterAWhile)
{
    setenv("LATETASK_NEVER_HOOKS", "1", 1);
    fs::copy_file(TW_WAITLIB, setup() / "WAITLIB.DLL");
    fs::copy_file(TW_LATETASK, setup() / "WAITTASK.MOD");
    HMODULE lib = LoadKept();
    ASSERT_NE(lib, nullptr);
    auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(SpawnAndWait(lib)(nullptr, nullptr, "C:\\SETUP\\STANDIN.EXE", "0 6", nullptr, SW_SHOWNORMAL),
              kSpawnAndWaitCannotWait);
    auto took = std::chrono::steady_clock::now() - begin;
    EXPECT_GE(took, std::chrono::milliseconds(1900));
    EXPECT_LT(took, std::chrono::seconds(4));
}

TEST_F(WaitLibTest, AMissingPrivateTaskFailsTheLoad)
{
    fs::copy_file(TW_WAITLIB, setup() / "WAITLIB.DLL");
    // Another file of that name on the program search path is not taken.
    fs::copy_file(TW_WAITTASK, machine_.c() / "WINDOWS" / "WAITTASK.MOD");
    EXPECT_EQ(LoadKept(), nullptr);
    EXPECT_EQ(GetModuleHandle("WAITLIB"), nullptr);
}

TEST_F(WaitLibTest, APrivateTaskWithoutHookUnregistersBeforeItEnds)
{
    fs::copy_file(TW_NOHOOK, setup() / "WAITLIB.DLL");
    fs::copy_file(TW_WAITTASK, setup() / "WAITTASK.MOD");
    HMODULE lib = LoadKept();
    ASSERT_NE(lib, nullptr);
    auto* notifications = reinterpret_cast<int*>(GetProcAddress(lib, "nohookNotifications"));
    ASSERT_NE(notifications, nullptr);
    char none[1] = {0};
    UINT show[2] = {2, SW_HIDE};
    LOADPARMS params{0, none, show, nullptr};
    auto task = reinterpret_cast<UINT_PTR>(LoadModule("C:\\SETUP\\WAITTASK.MOD", &params));
    ASSERT_GT(task, 32u);
    auto instance = reinterpret_cast<HINSTANCE>(task);
    ASSERT_TRUE(YieldUntil([&] { return GetModuleUsage(instance) == 0; }));
    ASSERT_GT(WinExec("UNRELATE.EXE 0 0", SW_SHOWNORMAL), 32u);
    Yield();
    EXPECT_EQ(*notifications, 0);
    Free(lib);
}

}  // namespace
