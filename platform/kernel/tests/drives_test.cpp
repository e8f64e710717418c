#include "temp_machine.h"

#include <winbase.h>

#include <gtest/gtest.h>

#include <fstream>

using platform::machine::testing::TempMachine;
namespace fs = std::filesystem;

TEST(Drives, TypesAndTheLogicalDriveMask) {
    TempMachine tm;
    EXPECT_EQ(GetLogicalDrives(), (1u << 0) | (1u << 2) | (1u << 3));
    struct Case {
        const char* root;
        UINT type;
    } cases[] = {
        {"A:\\", DRIVE_REMOVABLE}, {"c:\\", DRIVE_FIXED}, {"C:", DRIVE_FIXED}, {"D:\\", DRIVE_CDROM},
        {"E:\\", DRIVE_NO_ROOT_DIR}, {"C:\\WINDOWS\\", DRIVE_NO_ROOT_DIR}, {"bogus", DRIVE_NO_ROOT_DIR},
        {nullptr, DRIVE_FIXED}, {"\\", DRIVE_FIXED}, {"/", DRIVE_FIXED},
    };
    for (const Case& c : cases) EXPECT_EQ(GetDriveType(c.root), c.type) << (c.root ? c.root : "NULL");
    // A lone backslash is the root of the current drive.
    ASSERT_TRUE(SetCurrentDirectory("A:\\"));
    EXPECT_EQ(GetDriveType("\\"), UINT(DRIVE_REMOVABLE));
    DWORD spc, bps, freeC, totalC;
    ASSERT_TRUE(GetDiskFreeSpace("\\", &spc, &bps, &freeC, &totalC));
    EXPECT_EQ(spc * bps * totalC, 1474560u);
}

TEST(Drives, FreeSpaceComesFromTheDriveTable) {
    TempMachine tm;
    DWORD spc, bps, freeC, totalC;
    ASSERT_TRUE(GetDiskFreeSpace("A:\\", &spc, &bps, &freeC, &totalC));
    EXPECT_EQ(spc * bps * totalC, 1474560u);
    EXPECT_EQ(freeC, totalC);
    std::ofstream(tm.dir() / "floppy" / "DISK1.TAG") << std::string(1000, 'x');  // two sectors
    ASSERT_TRUE(GetDiskFreeSpace("A:\\", &spc, &bps, &freeC, &totalC));
    EXPECT_EQ(freeC, totalC - 2);

    std::ofstream(tm.dir() / "cdrom" / "SETUP.EXE") << std::string(5000, 'x');
    ASSERT_TRUE(GetDiskFreeSpace("D:\\", &spc, &bps, &freeC, &totalC));
    EXPECT_EQ(freeC, 0u);  // a CD-ROM is full
    EXPECT_EQ(totalC, 3u);

    EXPECT_FALSE(GetDiskFreeSpace("E:\\", &spc, &bps, &freeC, &totalC));
    ASSERT_TRUE(GetDiskFreeSpace("C:\\", &spc, &bps, &freeC, &totalC));  // the host's own figures
    EXPECT_GT(totalC, 0u);
}

TEST(Drives, LargeDrivesReportAtMostTwoGigabytesLessThirtyTwoKilobytes) {
    TempMachine tm;
    fs::create_directories(tm.dir() / "big");
    // 64 sectors of 512 bytes a cluster: 32 KB clusters; 3 GB free of 8 GB.
    tm.SetDrives("E=big,3,BIG,1,0,64,512,98304,262144");
    DWORD spc, bps, freeC, totalC;
    ASSERT_TRUE(GetDiskFreeSpace("E:\\", &spc, &bps, &freeC, &totalC));
    EXPECT_EQ(spc, 64u);
    EXPECT_EQ(bps, 512u);
    EXPECT_EQ(freeC, 65535u);
    EXPECT_EQ(totalC, 65535u);
    EXPECT_EQ(uint64_t(spc) * bps * freeC, 2147483648ULL - 32768ULL);
    // The product fits 32 bits, as programs of the time compute it.
    EXPECT_EQ(spc * bps * freeC, 2147450880u);
}

TEST(Drives, MissingMediaAndVolumeInformation) {
    TempMachine tm;
    fs::create_directories(tm.dir() / "empty");
    tm.SetDrives("B=empty,2,,0,0");
    DWORD spc, bps, freeC, totalC;
    EXPECT_FALSE(GetDiskFreeSpace("B:\\", &spc, &bps, &freeC, &totalC));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_READY));
    EXPECT_EQ(GetDriveType("B:\\"), static_cast<UINT>(DRIVE_REMOVABLE));
    EXPECT_EQ(GetFileAttributes("B:\\X.TXT"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_READY));

    char label[32], fsName[16];
    DWORD serial = 0, maxLen = 0, flags = 0, serial2 = 0;
    ASSERT_TRUE(GetVolumeInformation("D:\\", label, sizeof label, &serial, &maxLen, &flags, fsName, sizeof fsName));
    EXPECT_STREQ(label, "TIDEWICK40");
    EXPECT_STREQ(fsName, "CDFS");
    ASSERT_TRUE(GetVolumeInformation("D:\\", nullptr, 0, &serial2, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(serial, serial2);
    ASSERT_TRUE(GetVolumeInformation("C:\\", label, sizeof label, nullptr, &maxLen, nullptr, fsName, sizeof fsName));
    EXPECT_STREQ(fsName, "FAT");
    EXPECT_EQ(maxLen, 255u);
}

TEST(Drives, AWriteStopsWhereADriveThatCountsItsContentsIsFull) {
    TempMachine tm;
    // B: holds 8 clusters of 1024 bytes and counts its free space from what
    // it holds; H: maps the whole machine folder, so B:'s folder lies in it.
    fs::create_directories(tm.dir() / "small");
    tm.SetDrives("B=small,2,,1,0,2,512,*,8\r\nH=.,3,,1,0\r\n");
    std::string chunk(3000, 'x');
    struct Case {
        const char* path;
        bool limited;
    } cases[] = {{"B:\\FILL.DAT", true}, {"H:\\small\\FILL2.DAT", true}, {"C:\\FILL.DAT", false}};
    for (const Case& c : cases) {
        HANDLE h = CreateFile(c.path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << c.path;
        DWORD written = 0;
        int ok = 0;
        for (int i = 0; i < 4; ++i) ok += WriteFile(h, chunk.data(), static_cast<DWORD>(chunk.size()), &written, NULL) ? 1 : 0;
        EXPECT_EQ(ok, c.limited ? 2 : 4) << c.path;  // two writes take six of the eight clusters
        if (c.limited) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL)) << c.path;
        }
        CloseHandle(h);
        if (c.limited) DeleteFile(c.path);
    }
}
