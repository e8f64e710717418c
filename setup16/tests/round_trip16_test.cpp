// The 16-bit setup installs from the sample media on a Windows 3.1 machine
// and its uninstaller takes it all away again: the log it writes names every
// file, folder and program item.
#include <kernel/program_start.h>
#include <program_manager_dde.h>
#include <setup_ids.h>
#include <uninstall_log.h>

#include "media_fixture.h"

#include <setup_app16.h>

namespace fs = std::filesystem;
using platform::machine::WindowsVersion;

class RoundTrip16 : public MediaTest {
protected:
    std::unique_ptr<CSetupApp> MakeApp() override { return std::make_unique<CSetupApp16>(); }
};

TEST_F(RoundTrip16, InstallThenUninstallLeavesTheMachineAsBefore)
{
    auto& app = static_cast<CSetupApp16&>(StartWithMedia("", WindowsVersion::Win31));
    // Win32s and Video for Windows in place: the sub-systems page is passed over.
    app.m_bNeedVideoForWindows = FALSE;
    // Program Manager holds the program items: the first command starts it.
    fs::copy_file(TW_PROGMAN, machine_->c() / "WINDOWS" / "progman.exe");
    ASSERT_TRUE(SetCurrentDirectory("C:\\"));
    // It is started here, while programs still start; the fixture then keeps
    // the command lines again.
    platform::kernel::SetWinExecHook(nullptr);
    CProgramManagerDde::s_dwStartWait = 5000;
    {
        CProgramManagerDde progman;
        ASSERT_TRUE(progman.Connect(TRUE));
    }
    platform::kernel::SetWinExecHook([](LPCSTR cmdLine, UINT) -> std::optional<UINT> {
        StartedPrograms().push_back(cmdLine);
        return 33;
    });
    auto tree = Tree();
    // The group that page 106 records.
    WritePrivateProfileString(PMGROUP_SECTION, PMGROUP_KEY, "Quenmark", *app.m_pLogPath);
    std::string install = InstallWith("wait #143\nclick 2\nwait #115\nclick 1\n");
    ASSERT_TRUE(ExistsC("TIDEWICK/twwin.hlp")) << install;

    std::string transcript = platform::machine::testing::ReadHostFile(machine_->dir() / "progman-transcript");
    EXPECT_NE(transcript.find("CreateGroup"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("AddItem"), std::string::npos) << transcript;

    std::string trace = UninstallWith("wait #1545\nclick 1\nwait #1547\nclick 1\n");
    EXPECT_NE(std::string::npos, PageLines(trace).find("create #1547")) << trace;
    std::map<std::string, std::string> after = Tree();
    // The user's calendars stay, with the folders that hold them. Program
    // Manager's own files are its business.
    for (const char* kept : {"TIDEWICK", "TIDEWICK/My Calendars", "TIDEWICK/My Calendars/mycal.cal",
                             "WINDOWS/progman.ini", "WINDOWS/QUENMARK.GRP", "WINDOWS/STARTUP.GRP"})
        after.erase(kept);
    std::string differences;
    for (const auto& [path, bytes] : after)
        if (!tree.count(path) || tree.at(path) != bytes) differences += "+ " + path + "\n";
    for (const auto& [path, bytes] : tree)
        if (!after.count(path)) differences += "- " + path + "\n";
    EXPECT_EQ("", differences);
    transcript = platform::machine::testing::ReadHostFile(machine_->dir() / "progman-transcript");
    EXPECT_NE(transcript.find("DeleteItem (Tidewick Scheduler)"), std::string::npos) << transcript;
}
