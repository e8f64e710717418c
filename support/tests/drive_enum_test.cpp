#include "drive_enum.h"
#include "support_testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A removable, C fixed, D CD-ROM, E fixed.
class DriveEnum : public support_testing::MachineTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(machine_->dir() / "second");
        machine_->SetDrives("E=second,3,SECOND,1,0");
    }
};

TEST_F(DriveEnum, NextStopsAtEveryLetterThe32BitPlatformTypes) {
    // Letters without a root answer DRIVE_NO_ROOT_DIR, which is a type too;
    // only a drive whose type cannot be determined is passed over.
    std::filesystem::create_directories(machine_->dir() / "odd");
    machine_->SetDrives("F=odd,0,ODD,1,0");
    CDriveEnum drives;
    std::string seen;
    while (drives.Next()) {
        seen += drives.GetLetter();
        seen += std::to_string(drives.GetType());
    }
    EXPECT_EQ(seen, "A2B1C3D5E3G1H1I1J1K1L1M1N1O1P1Q1R1S1T1U1V1W1X1Y1Z1");
    EXPECT_EQ(drives.GetLetter(), 'Z');  // the cursor stays on the last letter
}

TEST_F(DriveEnum, NextOfTypeFindsTheFixedDrivesInOrder) {
    CDriveEnum drives;
    ASSERT_TRUE(drives.NextFixed());
    EXPECT_EQ(drives.GetLetter(), 'C');
    CPath root;
    EXPECT_TRUE(drives.GetRootPath(root));
    EXPECT_STREQ(root, "c:\\");
    ASSERT_TRUE(drives.NextFixed());
    EXPECT_EQ(drives.GetLetter(), 'E');
    EXPECT_FALSE(drives.NextFixed());
    EXPECT_EQ(drives.GetLetter(), 'E');  // unchanged after the last

    CDriveEnum cdrom;
    ASSERT_TRUE(cdrom.NextOfType(DRIVE_CDROM));
    EXPECT_EQ(cdrom.GetLetter(), 'D');
    CDriveEnum copy;
    copy = cdrom;
    EXPECT_EQ(copy.GetType(), UINT(DRIVE_CDROM));
    EXPECT_TRUE(copy.NextOfType(DRIVE_FIXED));
    EXPECT_EQ(copy.GetLetter(), 'E');
    EXPECT_EQ(cdrom.GetLetter(), 'D');

    // No RAM disk: the enumerator stays before A.
    CDriveEnum ram;
    EXPECT_FALSE(ram.NextOfType(DRIVE_RAMDISK));
    EXPECT_EQ(ram.GetLetter(), 'A' - 1);
    CDriveEnum removable;
    ASSERT_TRUE(removable.NextOfType(DRIVE_REMOVABLE));
    EXPECT_EQ(removable.GetLetter(), 'A');
    EXPECT_STREQ((removable.GetRootPath(root), root), "a:\\");
}

}  // namespace
