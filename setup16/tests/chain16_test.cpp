// The 16-bit page chain on a Windows 3.1 machine, driven as a user would:
// the start-up checks' warning pages and the Windows sub-systems page.
#include <setup16_ids.h>
#include <setup_ids.h>
#include <subsystems_page.h>

#include "setup16_fixture.h"

#include <chrono>
#include <thread>

using platform::machine::testing::ReadHostFile;

namespace fs = std::filesystem;

// The tasks of a Windows 3.1 session are threads that dispatch whatever the
// shared queue holds, the pages' messages too, and end without handing back
// the framework's state of their thread, which lives for the process.
// (The program's own list, fontconfig's cache included, is replaced here.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:platform::afx::GetThreadState\n"; }

namespace {

// The stand-in's log once it names the program, or what it holds after a while:
// a program that WinExec started runs on its own time.
std::string WaitForLog(const fs::path& log, const char* program)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string text = platform::machine::testing::ReadHostFile(log);
    while (text.find(program) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        text = platform::machine::testing::ReadHostFile(log);
    }
    return text;
}

}  // namespace

TEST_F(Setup16Test, SharingOffLeadsToTheSharePageWhichEditsAutoexecAndRestarts)
{
    Start16();
    Place("iniupd.dll", Source() / "WIN32S" / "DISK1" / "INIUPD.DLL");
    ::setenv("TW_SHARE_ENABLED", "0", 1);
    GoToPage(IDD_SPLASH);
    std::string trace = RunWith("wait #136\nexpect-checked 1022 on\nclick 1\n");
    EXPECT_EQ(PageLines(trace), "create #132 \"\"\ncreate #136 \"Warning\"\ndestroy #132\n"
                              "journal ExitWindows 67\ndestroy #136\n");
    EXPECT_NE(ReadHostFile(C() / "AUTOEXEC.BAT").find("rem Added By Tidewick 4.0 Setup\r\nLH SHARE /L:500 /F:5100\r\nPATH"),
              std::string::npos);
}

TEST_F(Setup16Test, AVeryOldWin32sIsRemovedAfterWindowsEnds)
{
    Start16();
    Place("w32sys_noinfo.dll", C() / "WINDOWS" / "SYSTEM" / "W32SYS.DLL");
    fs::path ini = C() / "WINDOWS" / "SYSTEM.INI";
    std::string systemIni = ReadHostFile(ini);
    // The Win32s driver is not the first device= line.
    std::string withWin32s = systemIni;
    withWin32s.insert(withWin32s.find("device=*vtd"), "device=C:\\WINDOWS\\SYSTEM\\WIN32S\\W32S.386\r\n");
    machine_->WriteFile(ini, withWin32s);
    GoToPage(IDD_SPLASH);
    std::string trace = RunWith("wait #137\nsnapshot old-win32s.png window\nexpect-checked 1025 on\nclick 1\nwait #116\nclick 1\n");
    EXPECT_NE(trace.find("journal ExitWindowsExec C:\\COMMAND.COM /c C:\\delwin32.bat\n"), std::string::npos);
    EXPECT_EQ(ReadHostFile(ini), systemIni);
    std::string batch = ReadHostFile(C() / "delwin32.bat");
    EXPECT_EQ(batch.substr(0, 37), "deltree /Y \\WINDOWS\\SYSTEM\\WIN32S\r\ncd");
    EXPECT_EQ(batch.substr(batch.size() - 16), "del delwin32.bat");
}

TEST_F(Setup16Test, OldWin32sPageWithRemovalClearedTouchesNothing)
{
    Start16();
    std::string systemIni = ReadHostFile(C() / "WINDOWS" / "SYSTEM.INI");
    GoToPage(IDD_OLD_WIN32S);
    std::string trace = RunWith("wait #137\ncheck 1025 off\nclick 1\nwait #116\nclick 1\n");
    EXPECT_EQ(trace.find("journal"), std::string::npos);
    EXPECT_EQ(ReadHostFile(C() / "WINDOWS" / "SYSTEM.INI"), systemIni);
    EXPECT_FALSE(fs::exists(C() / "delwin32.bat"));
}

TEST_F(Setup16Test, SubsystemsPageRunsVideoForWindowsThroughWaitlibThenStartsWin32s)
{
    CSetupApp16& app = Start16("/N");
    app.m_bNeedWin32s = TRUE;
    app.m_bWin32sAbsent = TRUE;
    fs::copy_file(TW_WAITLIB, Source() / "WAITLIB.DLL");
    fs::copy_file(TW_WAITTASK, Source() / "WAITTASK.MOD");
    Place("setup_program", Source() / "VFW11" / "SETUPVFW.EXE");
    Place("setup_program", Source() / "WIN32S" / "DISK1" / "SETUP32S.EXE");
    fs::path log = machine_->dir() / "standins.log";
    ::setenv("TW_STANDIN_LOG", log.c_str(), 1);
    ::setenv("TW_STANDIN_MS", "300", 1);
    GoToPage(IDD_SUBSYSTEMS);
    std::string trace = RunWith("wait #129\nsnapshot subsystems.png window\nexpect-checked 1022 on\nexpect-checked 1025 on\nclick 1\ndetach\n");
    EXPECT_EQ(PageLines(trace), "create #129 \"Windows Sub-systems Installation\"\ndestroy #129\n");
    std::string ran = WaitForLog(log, "SETUP32S");
    size_t vfw = ran.find("SETUPVFW"), win32s = ran.find("SETUP32S");
    ASSERT_NE(vfw, std::string::npos) << ran;
    ASSERT_NE(win32s, std::string::npos) << ran;
    EXPECT_LT(vfw, win32s);
}

TEST_F(Setup16Test, SubsystemsPageWithoutWaitlibSaysSoAndFinishes)
{
    Start16("/N");
    GoToPage(IDD_SUBSYSTEMS);
    std::string trace = RunWith(
        "wait #129\nclick 1\nwait message\n"
        "expect-message \"An error occured while trying to load Video for Windows Setup.\\n"
        "Please run it after Tidewick 4.0 Setup is complete.\"\nanswer OK\nwait #115\nclick 1\n");
    EXPECT_NE(trace.find("create #115"), std::string::npos);
}

TEST_F(Setup16Test, SkippingVideoForWindowsAsksAndNoShowsThePageAgain)
{
    Start16("/N");
    GoToPage(IDD_SUBSYSTEMS);
    std::string trace = RunWith("wait #129\ncheck 1022 off\nclick 1\nwait message\nanswer No\n"
                                "wait #129\nexpect-checked 1022 on\nclick 2\nwait #115\nclick 1\n");
    EXPECT_EQ(PageLines(trace).rfind("create #129 \"Windows Sub-systems Installation\"\n", 0), 0u);
    EXPECT_NE(trace.find("-> No"), std::string::npos);
}

TEST_F(Setup16Test, SubsystemsPageIsPassedOverWhenNothingIsNeededOrNoProgramIsInstalled)
{
    CSetupApp16& app = Start16("/N");
    app.m_bNeedVideoForWindows = FALSE;
    EXPECT_FALSE(CSubsystemsPage().ShouldShow());
    app.m_bNeedVideoForWindows = TRUE;
    EXPECT_TRUE(CSubsystemsPage().ShouldShow());
    app.m_bRunFromSource = FALSE;
    EXPECT_FALSE(CSubsystemsPage().ShouldShow());
}

TEST_F(Setup16Test, ACancelledUninstallEndsOnPage116)
{
    CSetupApp16& app = Start16("/U /T:77");
    app.StartUninstall();
    std::string trace = RunWith(
        "wait #1545\nclick 2\n"
        "expect-message \"Tidewick 4.0  Uninstallation not complete. Do you really want to exit Unsetup?\"\n"
        "answer Yes\nwait #116\nclick 1\n");
    std::string pages = PageLines(trace);
    EXPECT_NE(pages.find("create #116"), std::string::npos) << pages;
    EXPECT_EQ(pages.find("#179"), std::string::npos) << pages;
}

TEST_F(Setup16Test, ACancelConfirmedWhileRemovingEndsOnPage116)
{
    CSetupApp16& app = Start16("/U");
    std::filesystem::create_directories(C() / "TW");
    machine_->WriteFile(C() / "TW" / "twwin.hlp", "help");
    machine_->WriteFile(C() / "WINDOWS" / "twwin4.log", "[destinations]\r\n0=TW|-1|C:\\TW\\\r\n"
                                                  "[groups]\r\nprogram=Program|program|1|1|1\r\n"
                                                  "[program]\r\ntwwin.hlp=0|1|0\r\n");
    app.StartUninstall();
    std::string trace = RunWith("wait #1545\nclick 1\nwait #1546\nkey Escape\nwait message\nanswer Yes\n"
                                "wait #116\nclick 1\n");
    std::string pages = PageLines(trace);
    EXPECT_NE(pages.find("create #116"), std::string::npos) << pages;
    EXPECT_EQ(pages.find("#1547"), std::string::npos) << pages;
}
