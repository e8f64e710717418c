#include <command_line.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "setup_fixture.h"

TEST(CommandLine, WordsBecomeKeysAndValues)
{
    struct Case {
        const char* line;
        const char* key;
        bool present;
        const char* value;
    } cases[] = {
        {"/D:C:\\TW", "D", true, "C:\\TW"},       // the colon form keeps a drive in the value
        {"/DC:\\TW", "D", false, ""},             // ... without it the key is DC
        {"/DC:\\TW", "DC", true, "\\TW"},
        {"/DE:\\SETUP", "DE", true, "\\SETUP"},
        {"/T1234", "T", true, "1234"},
        {"/T:1234", "T", true, "1234"},
        {"/U", "U", true, ""},
        {"/u", "U", false, ""},                   // keys keep their case
        {"  /B   /I  ", "B", true, ""},            // runs of blanks are one separator
        {"  /B   /I  ", "I", true, ""},
        {"/D:A /D:B", "D", true, "B"},            // a later word wins
        {"/D:C:\\MY DIR", "D", true, "C:\\MY"},   // no quoting
        {"/D:C:\\MY DIR", "#0", true, "DIR"},     // positional words
        {"/ /N", "N", true, ""},                  // a lone switch character is ignored
        {"SETUP", "#0", true, "SETUP"},
    };
    for (const Case& c : cases) {
        CCommandLine commandLine(c.line, '/');
        CString value;
        EXPECT_EQ(bool(commandLine.GetOption(c.key, value)), c.present) << c.line << " " << c.key;
        if (c.present) {
            EXPECT_STREQ(value, c.value) << c.line << " " << c.key;
        }
    }
    CCommandLine empty(NULL, '/');
    EXPECT_EQ(empty.GetCount(), 0);
    CString value;
    EXPECT_FALSE(empty.GetOption("D", value, "fallback"));
    EXPECT_STREQ(value, "fallback");
}

using StartUp = SetupTest;

TEST_F(StartUp, SwitchesSetTheApplicationsFields)
{
    CSetupApp& app = Start("/U /B /I /N /D:E:\\SETUP /T:77");
    EXPECT_TRUE(app.m_bUninstall);
    EXPECT_TRUE(app.m_bBatch);
    EXPECT_TRUE(app.m_bIgnoreConditions);
    EXPECT_TRUE(app.m_bRunFromSource);
    EXPECT_EQ(app.m_nNotifyThread, 77u);
    EXPECT_STREQ(*app.m_pSourcePath, "E:\\SETUP\\");
    EXPECT_STREQ(*app.m_pLogPath, "C:\\WINDOWS\\twwin4.log");
    EXPECT_STREQ(app.m_strTitle, "Tidewick 4.0 Setup");
    EXPECT_STREQ(app.m_strCompany, "Quenmark");
    EXPECT_TRUE(app.m_bWriteLog);
    EXPECT_TRUE(AfxGetMainWnd()->IsIconic());  // batch: the background starts minimised
}

TEST_F(StartUp, AnOldLogIsDeletedUnlessUninstalling)
{
    for (bool uninstall : {false, true}) {
        platform::machine::testing::TempMachine machine;
        std::filesystem::path log = machine.c() / "WINDOWS" / "twwin4.log";
        std::ofstream(log) << "[destinations]\n";
        app_ = std::make_unique<CSetupApp>();
        commandLine_ = uninstall ? "/U" : "";
        AfxWinInit(::GetModuleHandle(NULL), NULL, commandLine_.data(), SW_SHOWNORMAL);
        ASSERT_TRUE(app_->PrepareSetup());
        EXPECT_EQ(std::filesystem::exists(log), uninstall);
        Discard();
    }
}

TEST_F(StartUp, The3DControlsAreTriedOnNTUnlessItsMajorVersionIs4)
{
    using platform::machine::WindowsVersion;
    struct Case {
        WindowsVersion version;
        bool nt, nt4, loader;
    } cases[] = {
        {WindowsVersion::Win95, false, false, false},
        {WindowsVersion::NT4, true, true, false},
        {WindowsVersion::NT351, true, false, true},  // tried; its absence is silent
    };
    for (const Case& c : cases) {
        CSetupApp& app = Start("", c.version);
        EXPECT_EQ(bool(app.m_bWindowsNT), c.nt);
        EXPECT_EQ(bool(app.m_bWindowsNT4), c.nt4);
        EXPECT_EQ(app.m_pCtl3d != NULL, c.loader);
        Discard();
    }
}

TEST_F(StartUp, MacroListsFallBackToTheLongPathAndEndWithTheLaunchDirectory)
{
    CSetupApp& app = Start("/D:C:\\SETUP");
    // Destination 0 names a directory that does not exist yet: no short name.
    app.m_pDestinations->SetPath(0, "C:\\Program Files\\Tidewick Calendars\\");
    CStringArray names, values;
    BuildMacroLists(names, values);
    bool found = false;
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i] == "?0?") {
            found = true;
            EXPECT_STREQ(values[i], "C:\\Program Files\\Tidewick Calendars\\");
        }
    EXPECT_TRUE(found);
    ASSERT_GT(names.GetSize(), 0);
    EXPECT_STREQ(names[names.GetSize() - 1], "?LaunchDrive?");
    EXPECT_STREQ(values[values.GetSize() - 1], "C:\\SETUP\\");
}
