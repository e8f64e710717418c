#include "destination.h"
#include "engine_testing.h"
#include "uninstall_log.h"

#include <windows.h>

namespace {

using engine_testing::EngineTest;

class UninstallLogTest : public EngineTest {};

TEST_F(UninstallLogTest, TheFixedRecordsFollowDestinationThreeAndReplaceRecordEleven)
{
    CDestinationMap& d = *engine_->m_pDestinations;
    d.SetNameAndParent(0, "Main", -1);
    d.SetPath(0, "C:\\TWWIN\\");
    d.SetNameAndParent(3, "Calendars", 0);
    d.SetNameAndParent(11, "Mine", 0);
    d.ResolveAll();
    CString log = UninstallLogPath();
    EXPECT_STREQ("C:\\WINDOWS\\twwin4.log", log);
    d.WriteToProfile(log);
    WriteFixedLogRecords(log, d);

    EXPECT_TRUE(std::filesystem::is_directory(Dir() / "drive_c/TWWIN/Calendars/Alarms"));
    char value[200] = {};
    GetPrivateProfileString("destinations", "11", "", value, sizeof value, log);
    EXPECT_STREQ("Alarms|3|C:\\TWWIN\\Calendars\\Alarms\\", value);
    for (const char* name : {"twwin.GID", "twwin.FTS", "vistarow.gid", "vistarow.FTS", "wb_list.wbl"}) {
        GetPrivateProfileString("program", name, "", value, sizeof value, log);
        EXPECT_STREQ("0|1|0", value) << name;
    }
    // The built-ins are written as unsigned 16-bit numbers.
    EXPECT_STREQ("65534|0|1", FormatFileRecord(-2, FALSE, TRUE));
    EXPECT_STREQ("65531|1|1", FormatFileRecord(-5, TRUE, TRUE));
}

TEST_F(UninstallLogTest, WithoutDestinationThreeNoAlarmsRecordOrFolderIsMade)
{
    CDestinationMap& d = *engine_->m_pDestinations;
    d.SetNameAndParent(0, "Main", -1);
    d.SetPath(0, "C:\\TWWIN\\");
    d.ResolveAll();
    CString log = UninstallLogPath();
    WriteFixedLogRecords(log, d);

    EXPECT_FALSE(std::filesystem::exists(Dir() / "drive_c/Alarms"));
    char value[200] = {};
    GetPrivateProfileString("destinations", "11", "", value, sizeof value, log);
    EXPECT_STREQ("", value);
    GetPrivateProfileString("program", "twwin.GID", "", value, sizeof value, log);
    EXPECT_STREQ("0|1|0", value);
}

}  // namespace
