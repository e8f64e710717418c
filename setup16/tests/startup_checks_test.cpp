// The splash page's start-up checks on a Windows 3.1 machine: file sharing,
// the Win32s in place and the Video for Windows in place.
#include <setup_ids.h>
#include <startup_checks.h>

#include "setup16_fixture.h"

namespace {

struct CheckCase {
    const char* name;
    bool shareLibrary;
    const char* shareEnabled;   // nullptr: the library's default (on)
    const char* win32sLibrary;  // nullptr: no Win32s
    const char* win32sBuild;
    const char* video;          // nullptr: no msvideo.dll
    int page;
    BOOL needWin32s, win32sAbsent, needVideo;
};

const CheckCase kCases[] = {
    {"no sharing test library: no SHARE check", false, nullptr, "w32sys.dll", "172", "msvideo.dll", 0, FALSE, FALSE, FALSE},
    {"sharing on", true, "1", "w32sys.dll", "172", "msvideo.dll", 0, FALSE, FALSE, FALSE},
    {"sharing off ends at 136 before the other checks", true, "0", nullptr, nullptr, nullptr, IDD_SHARE_WARNING, FALSE, FALSE, TRUE},
    {"no Win32s", true, "1", nullptr, nullptr, "msvideo.dll", 0, TRUE, TRUE, FALSE},
    {"Win32s without its information entry is very old", true, "1", "w32sys_noinfo.dll", nullptr, nullptr, IDD_OLD_WIN32S, FALSE, FALSE, TRUE},
    {"Win32s build 141 is very old", true, "1", "w32sys.dll", "141", nullptr, IDD_OLD_WIN32S, FALSE, FALSE, TRUE},
    {"Win32s build 142 is upgraded", true, "1", "w32sys.dll", "142", nullptr, 0, TRUE, FALSE, TRUE},
    {"Win32s build 171 is upgraded", true, "1", "w32sys.dll", "171", nullptr, 0, TRUE, FALSE, TRUE},
    {"old video library", true, "1", "w32sys.dll", "172", "msvideo_old.dll", 0, FALSE, FALSE, TRUE},
};

}  // namespace

TEST_F(Setup16Test, StartupChecksTable)
{
    for (const CheckCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CSetupApp16& app = Start16();
        if (c.shareLibrary)
            Place("iniupd.dll", Source() / "WIN32S" / "DISK1" / "INIUPD.DLL");
        if (c.shareEnabled)
            ::setenv("TW_SHARE_ENABLED", c.shareEnabled, 1);
        if (c.win32sLibrary)
            Place(c.win32sLibrary, C() / "WINDOWS" / "SYSTEM" / "W32SYS.DLL");
        if (c.win32sBuild)
            ::setenv("TW_WIN32S_BUILD", c.win32sBuild, 1);
        if (c.video)
            Place(c.video, C() / "WINDOWS" / "SYSTEM" / "MSVIDEO.DLL");
        EXPECT_EQ(RunStartupChecks(&app), c.page);
        EXPECT_EQ(app.m_bNeedWin32s, c.needWin32s);
        EXPECT_EQ(app.m_bWin32sAbsent, c.win32sAbsent);
        EXPECT_EQ(app.m_bNeedVideoForWindows, c.needVideo);
        Discard();
        ::unsetenv("TW_SHARE_ENABLED");
        ::unsetenv("TW_WIN32S_BUILD");
    }
}

TEST_F(Setup16Test, AWin32sThatFailsItsQueryIsLeftAlone)
{
    CSetupApp16& app = Start16();
    Place("w32sys.dll", C() / "WINDOWS" / "SYSTEM" / "W32SYS.DLL");
    ::setenv("TW_WIN32S_BUILD", "100", 1);
    ::setenv("TW_WIN32S_RESULT", "1", 1);
    EXPECT_EQ(CheckWin32s(&app), 0);
    EXPECT_FALSE(app.m_bNeedWin32s);
}

TEST_F(Setup16Test, MissingWin32sAddsItsSpaceToTheWindowsDrive)
{
    CSetupApp16& app = Start16();
    app.m_bWin32sAbsent = TRUE;
    SetSpaceFigures16(&app);
    const LONG expected[9] = {16943235, 8713947, 8229288, 35012081, 26782793, 8229288, 47148017, 38918729, 8229288};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(app.m_aSpace[i], expected[i]) << i;
}
