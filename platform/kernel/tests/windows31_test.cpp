// The machine's Windows 3.1 personality as the kernel shows it: the version,
// the files Windows 3.1 has, the drive types it knows, the registration
// database, the profile functions over SYSTEM.INI and OpenFile's parse.
#include "temp_machine.h"

#include <winbase.h>
#include <winprofile.h>
#include <winreg.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using platform::machine::MachineOptions;
using platform::machine::WindowsVersion;
using platform::machine::testing::ReadHostFile;
using platform::machine::testing::TempMachine;

namespace {

MachineOptions Windows31() { return MachineOptions{WindowsVersion::Win31, 1252}; }

void WriteHostFile(const std::filesystem::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace

TEST(Windows31, ReportsVersion310WithItsFilesAndCommandInterpreter)
{
    TempMachine tm(Windows31());
    DWORD version = GetVersion();
    EXPECT_EQ(version & 0xFF, 3u);
    EXPECT_EQ((version >> 8) & 0xFF, 10u);
    char comspec[64] = {};
    ASSERT_GT(GetEnvironmentVariable("COMSPEC", comspec, sizeof comspec), 0u);
    EXPECT_STREQ(comspec, "C:\\COMMAND.COM");
    EXPECT_NE(ReadHostFile(tm.c() / "AUTOEXEC.BAT").find("PATH C:\\WINDOWS;C:\\DOS\r\n"), std::string::npos);
    char drivers[64] = {};
    GetPrivateProfileString("boot", "drivers", "", drivers, sizeof drivers, "SYSTEM.INI");
    EXPECT_STREQ(drivers, "mmsystem.dll");
}

TEST(Windows31, KnowsNoCdromOrRamDiskDriveType)
{
    TempMachine tm(Windows31());
    tm.SetDrives("E=ram,6,,1,0\n");
    EXPECT_EQ(GetDriveType("A:\\"), UINT(DRIVE_REMOVABLE));
    EXPECT_EQ(GetDriveType("C:\\"), UINT(DRIVE_FIXED));
    EXPECT_EQ(GetDriveType("D:\\"), UINT(DRIVE_REMOTE));
    EXPECT_EQ(GetDriveType("E:\\"), UINT(DRIVE_FIXED));
}

TEST(Windows31, RegistryHoldsDefaultTextsUnderClassesRootOnly)
{
    TempMachine tm(Windows31());
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".cal", REG_SZ, "Tidewick.Calendar", 0), ERROR_SUCCESS);
    char value[64] = {};
    LONG size = sizeof value;
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, ".cal", value, &size), ERROR_SUCCESS);
    EXPECT_STREQ(value, "Tidewick.Calendar");

    HKEY key = nullptr;
    EXPECT_NE(RegCreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenmark", &key), ERROR_SUCCESS);
    EXPECT_NE(RegCreateKey(HKEY_CURRENT_USER, "Software", &key), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, ".cal", &key), ERROR_SUCCESS);
    const char text[] = "x";
    EXPECT_NE(RegSetValueEx(key, "Named", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), 2), ERROR_SUCCESS);
    DWORD number = 1;
    EXPECT_NE(RegSetValueEx(key, nullptr, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST(Windows31, ProfileEditOfSystemIniKeepsEveryOtherLine)
{
    TempMachine tm(Windows31());
    // Duplicate device= lines, a comment, odd spacing and a line without '='.
    const std::string before =
        "[boot]\r\ndrivers=mmsystem.dll winmm16.dll\r\nshell=progman.exe\r\n\r\n"
        "[386Enh]\r\n; the old Win32s\r\ndevice=C:\\WINDOWS\\SYSTEM\\WIN32S\\W32S.386\r\n"
        "device = *vpicd \r\ndevice=*vtd\r\nEMMExclude=C000-C7FF\r\nbare line\r\n";
    WriteHostFile(tm.c() / "WINDOWS" / "SYSTEM.INI", before);
    ASSERT_TRUE(WritePrivateProfileString("boot", "drivers", "mmsystem.dll ", "system.ini"));
    ASSERT_TRUE(WritePrivateProfileString("386Enh", "device", nullptr, "system.ini"));
    EXPECT_EQ(ReadHostFile(tm.c() / "WINDOWS" / "SYSTEM.INI"),
              "[boot]\r\ndrivers=mmsystem.dll \r\nshell=progman.exe\r\n\r\n"
              "[386Enh]\r\n; the old Win32s\r\n"
              "device = *vpicd \r\ndevice=*vtd\r\nEMMExclude=C000-C7FF\r\nbare line\r\n");
}

TEST(Windows31, OpenFileParsesNamesAsMsDosTakesThem)
{
    TempMachine tm(Windows31());
    ASSERT_TRUE(SetCurrentDirectory("C:\\WINDOWS"));
    struct Case {
        const char* name;
        const char* full;  // nullptr: refused
    } cases[] = {
        {"C:\\TIDEWICK\\Myfile.txt", "C:\\TIDEWICK\\Myfile.txt"},
        {"c:\\tw\\..\\app\\a.b", "C:\\app\\a.b"},
        {"Myfile.txt", "C:\\WINDOWS\\Myfile.txt"},
        {"\\TW\\Myfile.txt", "C:\\TW\\Myfile.txt"},
        {"C:\\Program Files\\Myfile.txt", nullptr},
        {"C:\\TOOLONGNAME\\Myfile.txt", nullptr},
        {"C:\\TW\\A.B.C", nullptr},
        {"C:\\T*W\\Myfile.txt", nullptr},
        {"C:\\", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        OFSTRUCT of{};
        HFILE result = OpenFile(c.name, &of, OF_PARSE);
        if (c.full == nullptr) {
            EXPECT_EQ(result, HFILE_ERROR) << c.name;
        } else {
            EXPECT_EQ(result, 0) << c.name;
            EXPECT_STREQ(of.szPathName, c.full) << c.name;
        }
    }
    // Parsing touches nothing.
    EXPECT_FALSE(std::filesystem::exists(tm.c() / "TIDEWICK"));
}
