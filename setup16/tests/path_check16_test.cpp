// The 16-bit check of an installation directory.
#include <path_check16.h>
#include <setup16_ids.h>

#include "setup16_fixture.h"

TEST_F(Setup16Test, InstallPathsAreCheckedAsMsDosTakesThem)
{
    Start16();
    ASSERT_TRUE(SetCurrentDirectory("C:\\WINDOWS"));
    struct {
        const char* dir;
        UINT result;
        const char* qualified;
    } cases[] = {
        {"C:\\TIDEWICK", 0, "C:\\TIDEWICK\\"},
        {"c:\\tw\\..\\app\\", 0, "C:\\app\\"},
        {"TIDEWICK", IDS_INVALID_PATH, ""},        // never the current directory's
        {"\\TIDEWICK", IDS_INVALID_PATH, ""},
        {"C:TIDEWICK", IDS_INVALID_PATH, ""},
        {"C:\\LONG NAME", IDS_INVALID_PATH, ""},
        {"C:\\TOOLONGNAME", IDS_INVALID_PATH, ""},
        {"A:\\TIDEWICK", IDS_FLOPPY_DRIVE, ""},
        {"D:\\TIDEWICK", 7, ""},                   // the CD-ROM has no free bytes
    };
    for (const auto& c : cases) {
        CString qualified;
        EXPECT_EQ(CheckInstallPath16(c.dir, &qualified), c.result) << c.dir;
        EXPECT_EQ(qualified, c.qualified) << c.dir;
    }
}
