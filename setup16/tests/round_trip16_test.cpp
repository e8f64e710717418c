// The 16-bit setup installs from the sample media on a Windows 3.1 machine
// and its uninstaller takes it all away again: the log it writes names every
// file, folder and program item.
#include <setup_ids.h>

#include "media_fixture.h"

namespace fs = std::filesystem;
using platform::machine::WindowsVersion;

using RoundTrip16 = MediaTest;

TEST_F(RoundTrip16, InstallThenUninstallLeavesTheMachineAsBefore)
{
    CSetupApp& app = StartWithMedia("", WindowsVersion::Win31);
    // Win32s and Video for Windows in place: the sub-systems page is passed over.
    app.m_bNeedVideoForWindows = FALSE;
    auto tree = Tree();
    std::string install = InstallWith("wait #143\nclick 2\nwait #115\nclick 1\n");
    ASSERT_TRUE(ExistsC("TIDEWICK/twwin.hlp")) << install;

    std::string trace = UninstallWith("wait #1545\nclick 1\nwait #1547\nclick 1\n");
    EXPECT_NE(std::string::npos, PageLines(trace).find("create #1547")) << trace;
    std::map<std::string, std::string> after = Tree();
    // The user's calendars stay, with the folders that hold them, and so
    // does the calendar program's settings file, which no log record names.
    for (const char* kept : {"TIDEWICK", "TIDEWICK/My Calendars", "TIDEWICK/My Calendars/mycal.cal", "WINDOWS/TWWin40.ini"})
        after.erase(kept);
    std::string differences;
    for (const auto& [path, bytes] : after)
        if (!tree.count(path) || tree.at(path) != bytes) differences += "+ " + path + "\n";
    for (const auto& [path, bytes] : tree)
        if (!after.count(path)) differences += "- " + path + "\n";
    EXPECT_EQ("", differences);
}
