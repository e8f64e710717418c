// Drive typing on Windows 3.1 through the CD-ROM extension and the boot sector.
#include <path.h>

#include "setup16_fixture.h"

TEST_F(Setup16Test, DrivesAreTypedAsMsDosReportsThem)
{
    Start16();
    machine_->SetDrives(
        "D=cdrom,5,CD,1,1\n"            // reported as remote by Windows 3.1
        "E=ram,6,,1,0\n"                // a RAM-disk driver's disk: F8, one FAT
        "F=hard,3,,1,0,boot=F8/2\n"     // a hard disk with two FATs
        "G=big,3,,1,0,boot=none\n"      // a read that needs the extended call
        "H=net,4,,1,0\n"
        "I=cdnet,4,,1,1,mscdex\n");     // a CD-ROM the extension reaches over the net
    struct {
        const char* root;
        UINT type;
    } cases[] = {
        {"A:\\", DRIVE_REMOVABLE}, {"c:\\", DRIVE_FIXED}, {"D:\\", DRIVE_CDROM}, {"e:\\", DRIVE_RAMDISK},
        {"F:\\", DRIVE_FIXED},     {"G:\\", DRIVE_FIXED}, {"H:\\", DRIVE_REMOTE}, {"I:\\", DRIVE_CDROM},
        {"Q:\\", DRIVE_UNKNOWN}, {"1:\\", DRIVE_UNKNOWN}, {"\\\\server\\share", DRIVE_UNKNOWN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetDriveTypeOf(c.root), c.type) << c.root;
}
