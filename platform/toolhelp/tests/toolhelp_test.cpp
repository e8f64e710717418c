// The task model: one task runs at a time, the lock passes where Windows 3.1
// switched tasks, and ToolHelp sees tasks start and end.
#include "temp_machine.h"

#include <toolhelp.h>
#include <winbase.h>
#include <winuser.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::machine::testing::TempMachine;

std::vector<std::string> taskLog;
extern "C" void TaskLog(const char* entry) { taskLog.push_back(entry); }

namespace {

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

HINSTANCE Start(const char* file, const std::string& args)
{
    std::string counted(1, static_cast<char>(args.size()));
    counted += args;
    UINT show[2] = {2, SW_SHOWNORMAL};
    LOADPARMS params{0, counted.data(), show, nullptr};
    return LoadModule(file, &params);
}

class TaskTest : public ::testing::Test {
protected:
    TaskTest() { fs::copy_file(TW_TASK_MODULE, machine_.c() / "WINDOWS" / "TASKMOD.MOD"); }
    TempMachine machine_;
};

TEST_F(TaskTest, TheLockPassesOnlyAtYieldAndNotificationsRunInTheTaskConcerned)
{
    taskLog.clear();
    seen.clear();
    ASSERT_TRUE(NotifyRegister(nullptr, Watch, NF_NORMAL));
    HINSTANCE instance = Start("C:\\WINDOWS\\TASKMOD.MOD", "yield 3");
    ASSERT_GT(reinterpret_cast<UINT_PTR>(instance), 32u);
    // The new task ran until it yielded, then the host, each in turn.
    for (int i = 0; i < 3; ++i) {
        taskLog.push_back("h" + std::to_string(i));
        Yield();
    }
    EXPECT_EQ(taskLog, (std::vector<std::string>{"m0", "h0", "m1", "h1", "m2", "h2"}));
    EXPECT_EQ(GetModuleUsage(instance), 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id, NFY_STARTTASK);
    EXPECT_NE(seen[0].task, GetCurrentTask());
    EXPECT_EQ(seen[1].id, NFY_EXITTASK);
    EXPECT_EQ(seen[1].task, seen[0].task);
    EXPECT_EQ(LOWORD(seen[1].data), 12);
    EXPECT_TRUE(NotifyUnRegister(nullptr));
    EXPECT_FALSE(NotifyUnRegister(nullptr));
}

TEST_F(TaskTest, ATaskWaitingInGetMessageLetsOthersRunAndGetsItsAppMessages)
{
    taskLog.clear();
    seen.clear();
    ASSERT_TRUE(NotifyRegister(nullptr, Watch, NF_NORMAL));
    HINSTANCE instance = Start("TASKMOD.MOD", "loop");  // found by the program search
    ASSERT_GT(reinterpret_cast<UINT_PTR>(instance), 32u);
    ASSERT_EQ(seen.size(), 1u);
    HTASK task = seen[0].task;
    EXPECT_EQ(GetModuleUsage(instance), 1);
    EXPECT_TRUE(PostAppMessage(task, WM_USER + 1, 0, 0));
    EXPECT_TRUE(PostAppMessage(task, WM_QUIT, 21, 0));
    MSG msg;
    for (int i = 0; i < 2000 && GetModuleUsage(instance) > 0; ++i)
        PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(GetModuleUsage(instance), 0);
    EXPECT_EQ(taskLog, (std::vector<std::string>{"msg1"}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(LOWORD(seen[1].data), 21);
    EXPECT_FALSE(PostAppMessage(task, WM_USER, 0, 0));  // no such task any more
    NotifyUnRegister(nullptr);
}

TEST_F(TaskTest, MissingProgramsGiveFileOrPathNotFound)
{
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(Start("C:\\WINDOWS\\NOSUCH.MOD", "")), 2u);
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(Start("C:\\NODIR\\TASKMOD.MOD", "")), 3u);
    EXPECT_EQ(WinExec("NOSUCH 1 2", SW_SHOWNORMAL), 2u);
    EXPECT_EQ(WinExec("C:\\NODIR\\NOSUCH.EXE", SW_SHOWNORMAL), 3u);
}

}  // namespace
