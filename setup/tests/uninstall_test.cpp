// The uninstaller: an installation from the sample media removed again on
// each Windows version, a cancel on the way, a missing log, and a damaged
// log that must not lead the removal outside the installation's folders.
#include <setup_ids.h>
#include <uninstall_pages.h>

#include "media_fixture.h"

#include <chrono>
#include <thread>

namespace fs = std::filesystem;
using platform::machine::WindowsVersion;

namespace {

const char kInstall[] = "wait #143\nclick 2\nwait #115\nclick 1\n";
const char kUninstall[] = "wait #1545\nclick 1\nwait #1546\nsnapshot uninstall-1546.png\nwait #1547\nsnapshot uninstall-1547.png\nclick 1\n";

// What stays by design: the user's files of destination 1000 and the
// folders that hold them.
const char* const kKept[] = {"TIDEWICK", "TIDEWICK/My Calendars", "TIDEWICK/My Calendars/mycal.cal"};

std::string Differences(std::map<std::string, std::string> after, const std::map<std::string, std::string>& before)
{
    for (const char* kept : kKept) after.erase(kept);
    std::string out;
    for (const auto& [path, bytes] : after)
        if (!before.count(path) || before.at(path) != bytes) out += "+ " + path + "\n";
    for (const auto& [path, bytes] : before)
        if (!after.count(path)) out += "- " + path + "\n";
    return out;
}

}  // namespace

using Uninstall = MediaTest;

TEST_F(Uninstall, InstallThenUninstallLeavesTheMachineAsBeforeOnEveryVersionDrivenOrInBatch)
{
    for (bool batch : {false, true})
    for (WindowsVersion version : {WindowsVersion::Win95, WindowsVersion::NT351, WindowsVersion::NT4}) {
        SCOPED_TRACE(std::to_string(int(version)) + (batch ? " /B" : ""));
        StartWithMedia(batch ? "/B" : "", version);
        auto tree = Tree();
        std::string registry = Registry();
        // In batch mode the pages go on by themselves; dialog 143 still asks.
        InstallWith(batch ? "wait #143\nclick 2\nwait-gone #108\ndetach\n" : kInstall);
        ASSERT_TRUE(ExistsC("TIDEWICK/twwin.hlp"));
        ASSERT_NE(registry, Registry());

        std::string trace = batch ? UninstallWith("/U /B", "wait #1546\nwait-gone #1547\ndetach\n")
                                  : UninstallWith(kUninstall);
        EXPECT_NE(std::string::npos, PageLines(trace).find("create #114 \"Tidewick 4.0 Unsetup\"")) << trace;
        EXPECT_NE(std::string::npos, PageLines(trace).find("create #1547")) << trace;
        EXPECT_EQ("", Differences(Tree(), tree));
        EXPECT_TRUE(ExistsC("TIDEWICK/My Calendars/mycal.cal"));
        EXPECT_EQ("", RegistryDifferences(Registry(), registry));
        TearDown();
        SetUp();
    }
}

TEST_F(Uninstall, ACancelConfirmedOnTheWayStillRemovesEverythingAndEndsOn179)
{
    StartWithMedia("", WindowsVersion::Win95);
    auto tree = Tree();
    InstallWith(kInstall);
    std::string trace = UninstallWith("wait #1545\nclick 1\nwait #1546\nkey Escape\n"
                                      "expect-message \"Tidewick 4.0  Uninstallation not complete. Do you really "
                                      "want to exit Unsetup?\"\nanswer Yes\nwait #179\nclick 1\n");
    EXPECT_NE(std::string::npos, PageLines(trace).find("create #179")) << trace;
    EXPECT_TRUE(app_->m_bUninstallCancelled);
    EXPECT_EQ("", Differences(Tree(), tree));
}

TEST_F(Uninstall, WithoutALogNothingIsRemoved)
{
    StartWithMedia("", WindowsVersion::Win95);
    InstallWith(kInstall);
    fs::remove(machine_->c() / "WINDOWS/twwin4.log");
    auto tree = Tree();
    std::string trace = UninstallWith("wait #1545\nclick 1\nwait #1544\nsnapshot uninstall-nolog.png\nclick 1\n"
                                      "wait #114\nkey Escape\nanswer Yes\nwait #179\nclick 1\n");
    EXPECT_EQ(std::string::npos, PageLines(trace).find("create #1546")) << trace;
    EXPECT_EQ(tree, Tree());
}

TEST_F(Uninstall, ADamagedLogRemovesNothingOutsideTheInstallationsFolders)
{
    StartWithMedia("", WindowsVersion::Win95);
    fs::path c = machine_->c();
    fs::create_directories(c / "TIDEWICK/Mine");
    fs::create_directories(c / "WINDOWS/TEMP");
    for (const char* victim : {"victim.txt", "WINDOWS/victim.txt", "WINDOWS/SYSTEM/victim.txt", "TIDEWICK/gone.txt",
                               "TIDEWICK/Mine/keep.txt", "TIDEWICK/sys.txt", "WINDOWS/win.ini", "WINDOWS/SYSTEM/system.ini",
                               "WINDOWS/Start Menu/Programs/Victim.lnk", "WINDOWS/Start Menu/Programs/StartUp/Other.lnk"})
        std::ofstream(c / victim) << "precious";
    // Keys of other programs and of Windows that a log can name.
    HKEY h = NULL;
    for (const char* key : {"Environment", "Software\\Other\\App"}) {
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKey(HKEY_CURRENT_USER, key, &h));
        RegCloseKey(h);
    }
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", &h));
    DWORD count = 3;
    RegSetValueEx(h, "C:\\OTHER\\their.dll", 0, REG_DWORD, reinterpret_cast<BYTE*>(&count), 4);
    RegCloseKey(h);
    ASSERT_TRUE(::SetFileAttributes("C:\\TIDEWICK\\Mine\\keep.txt", FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(::SetFileAttributes("C:\\TIDEWICK\\gone.txt", FILE_ATTRIBUTE_READONLY));
    std::ofstream(c / "WINDOWS/twwin4.log") << "[destinations]\r\n"
                                               "0=Main|-1|C:\\TIDEWICK\\\r\n"
                                               "1=Root|-1|C:\\\r\n"
                                               "2=Windows|-1|C:\\WINDOWS\\\r\n"
                                               "3=System|-1|c:\\windows\\system\r\n"
                                               "4=Relative|-1|TIDEWICK\\\r\n"
                                               "5=Climbing|-1|C:\\TIDEWICK\\..\\WINDOWS\\\r\n"
                                               "6=Blank|-1|C:\\WINDOWS \\\r\n"
                                               "7=Slashes|-1|C:/windows/system/\r\n"
                                               "8=Dots|-1|C:\\WINDOWS.\\SYSTEM. .\\\r\n"
                                               "10=RootBlank|-1|C:\\ \\\r\n"
                                               "1000=Mine|0|C:\\TIDEWICK\\Mine\\\r\n"
                                               "[groups]\r\n"
                                               "a=A|a|1|1|1\r\nb=B|b|1|1|1\r\nc=C|c|1|1|1\r\nd=D|d|1|1|1\r\n"
                                               "e=E|e|1|1|1\r\n"
                                               "[PMGroup]\r\npmgroup=Tidewick\r\n"
                                               "[targets]\r\n"
                                               "gone.txt=0|0|0|..\\Victim|||C:\\TIDEWICK\\gone.txt\r\n"
                                               "[Registry]\r\n"
                                               "HKEY_CURRENT_USER\\Environment=x\r\n"
                                               "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs=x\r\n"
                                               "HKEY_CURRENT_USER=x\r\n"
                                               "[SharedDll]\r\n"
                                               "C:\\OTHER\\their.dll=1\r\n"
                                               "[a]\r\n"
                                               "..\\victim.txt=0|1|0\r\n"
                                               "sub/victim.txt=0|1|0\r\n"
                                               "C:victim.txt=0|1|0\r\n"
                                               "..=0|1|0\r\n"
                                               "victim.txt=1|1|0\r\n"
                                               "keep.txt=1000|1|0\r\n"
                                               "gone.txt=0|1|0\r\n"
                                               "sys.txt=65533|1|0\r\n"
                                               "[b]\r\n"
                                               "victim.txt=2|1|0\r\n"
                                               "[c]\r\n"
                                               "victim.txt=3|1|0\r\n"
                                               "[d]\r\n"
                                               "victim.txt=5|1|0\r\n"
                                               "sys.txt=9|1|0\r\n"
                                               "noid.txt=|1|0\r\n"
                                               "[e]\r\n"
                                               "win.ini=6|1|0\r\n"
                                               "system.ini=7|1|0\r\n"
                                               "victim.txt=8|1|0\r\n"
                                               "sys.txt=10|1|0\r\n";
    // The log records none of the libraries: none is loaded.
    UninstallWith("wait #1545\nclick 1\nwait #1547\nclick 1\n");
    for (const char* kept : {"victim.txt", "WINDOWS/victim.txt", "WINDOWS/SYSTEM/victim.txt", "TIDEWICK/sys.txt",
                             "TIDEWICK/Mine/keep.txt", "WINDOWS/win.ini", "WINDOWS/SYSTEM/system.ini",
                             "WINDOWS/Start Menu/Programs/Victim.lnk", "WINDOWS/Start Menu/Programs/StartUp/Other.lnk"})
        EXPECT_TRUE(fs::exists(c / kept)) << kept;
    for (const char* key : {"Environment", "Software\\Other\\App"}) {
        EXPECT_EQ(ERROR_SUCCESS, RegOpenKey(HKEY_CURRENT_USER, key, &h)) << key;
        RegCloseKey(h);
    }
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", &h));
    DWORD type = 0, size = sizeof count;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(h, "C:\\OTHER\\their.dll", NULL, &type, reinterpret_cast<BYTE*>(&count), &size));
    EXPECT_EQ(3u, count);
    RegCloseKey(h);
    EXPECT_FALSE(fs::exists(c / "TIDEWICK/gone.txt"));
    // The file that stays keeps its attribute.
    EXPECT_EQ(DWORD(FILE_ATTRIBUTE_READONLY), ::GetFileAttributes("C:\\TIDEWICK\\Mine\\keep.txt") & FILE_ATTRIBUTE_READONLY);
    // The built-in temporary directory stays although it is empty.
    EXPECT_TRUE(fs::is_directory(c / "WINDOWS/TEMP"));
    EXPECT_FALSE(fs::exists(c / "WINDOWS/twwin4.log"));
}

TEST(UninstallRules, OnlyPlainNamesAndTheInstallationsOwnFoldersQualify)
{
    for (const char* name : {"twwin.exe", "a", "read me.txt"})
        EXPECT_TRUE(CUninstallPage::IsPlainFileName(name)) << name;
    for (const char* name : {"", ".", "..", "..\\x", "a/b", "C:x", "\\x"})
        EXPECT_FALSE(CUninstallPage::IsPlainFileName(name)) << name;
}

namespace {

// Starts a program of the machine; its process handle.
HANDLE StartProgram(const char* path)
{
    std::string line = std::string("\"") + path + "\"";
    STARTUPINFO si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!::CreateProcess(NULL, line.data(), NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) return NULL;
    ::CloseHandle(pi.hThread);
    return pi.hProcess;
}

// Until a titled window of another process shows.
bool WaitForOtherWindows(size_t count)
{
    for (int i = 0; i < 1000; ++i) {
        size_t found = 0;
        ::EnumWindows([](HWND hwnd, LPARAM lParam) -> BOOL {
            char title[32] = {};
            ::GetWindowText(hwnd, title, sizeof title);
            DWORD pid = 0;
            ::GetWindowThreadProcessId(hwnd, &pid);
            if (pid != ::GetCurrentProcessId() && std::string(title) == "TWScheduler") ++*reinterpret_cast<size_t*>(lParam);
            return TRUE;
        }, reinterpret_cast<LPARAM>(&found));
        if (found >= count) return true;
        // Real time: the test's own clock is virtual.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

TEST_F(Uninstall, AnUninstallThatCouldDeleteNoneOfItsFilesSaysSoAndKeepsTheLog)
{
    StartWithMedia("", WindowsVersion::Win95);
    fs::path c = machine_->c();
    fs::create_directories(c / "TIDEWICK");
    std::ofstream(c / "TIDEWICK/twwin.hlp") << "help";
    // A directory the uninstaller may not take apart: nothing of it goes.
    const char kLog[] = "[destinations]\r\n0=Main|-1|C:\\TIDEWICK\\..\\TIDEWICK\\\r\n"
                        "[groups]\r\nprogram=Program|program|1|1|1\r\n[program]\r\ntwwin.hlp=0|1|0\r\n";
    std::ofstream(c / "WINDOWS/twwin4.log") << kLog;
    std::string trace = UninstallWith("wait #1545\nclick 1\nwait #179\nclick 1\n");
    EXPECT_EQ(std::string::npos, PageLines(trace).find("create #1547")) << trace;
    EXPECT_TRUE(fs::exists(c / "TIDEWICK/twwin.hlp"));
    EXPECT_EQ(kLog, ReadC("WINDOWS/twwin4.log"));
}

TEST_F(Uninstall, TheSchedulerIsClosedButAWindowOfTheSameTitleFromAnotherProgramIsNot)
{
    StartWithMedia("", WindowsVersion::NT4);
    InstallWith(kInstall);
    fs::create_directories(machine_->c() / "OTHER");
    fs::copy_file(machine_->c() / "TIDEWICK/twsched.exe", machine_->c() / "OTHER/notsched.exe");
    HANDLE scheduler = StartProgram("C:\\TIDEWICK\\twsched.exe");
    HANDLE other = StartProgram("C:\\OTHER\\notsched.exe");
    ASSERT_TRUE(scheduler != NULL && other != NULL);
    ASSERT_TRUE(WaitForOtherWindows(2));

    UninstallWith(kUninstall);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(scheduler, 5000));
    // Closed, its file could go.
    EXPECT_FALSE(ExistsC("TIDEWICK/twsched.exe"));
    DWORD code = 0;
    ASSERT_TRUE(::GetExitCodeProcess(other, &code));
    EXPECT_EQ(DWORD(STILL_ACTIVE), code);
    ::TerminateProcess(other, 0);
    ::CloseHandle(other);
    ::CloseHandle(scheduler);
}
