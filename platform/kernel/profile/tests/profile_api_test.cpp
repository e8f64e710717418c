// The public profile functions find their files in the machine.
#include <winprofile.h>

#include "temp_machine.h"

#include <machine/metadata.h>

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using platform::machine::Machine;
using platform::machine::testing::TempMachine;

namespace {

class ProfileApi : public ::testing::Test {
protected:
    static fs::path Host(const std::string& windowsPath) { return Machine::Current().ToHost(windowsPath).value(); }

    TempMachine machine_;
};

TEST_F(ProfileApi, BareNamesLiveInTheWindowsDirectory)
{
    EXPECT_TRUE(WritePrivateProfileString("s", "k", "v", "twwin4.log"));
    char buffer[16];
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", buffer, sizeof buffer, "C:\\windows\\TWWIN4.LOG"), 1u);
    EXPECT_STREQ(buffer, "v");
    EXPECT_TRUE(fs::exists(Host("C:\\WINDOWS\\twwin4.log")));
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 7, "nothere.ini"), 7u);
}

TEST_F(ProfileApi, ProfileFunctionsUseWinIni)
{
    EXPECT_TRUE(WriteProfileString("windows", "device", "PDF,pdf,FILE:"));
    EXPECT_TRUE(WriteProfileString("intl", "iDate", "1"));
    char buffer[32];
    EXPECT_EQ(GetProfileString("Windows", "Device", "", buffer, sizeof buffer), 13u);
    EXPECT_STREQ(buffer, "PDF,pdf,FILE:");
    EXPECT_EQ(GetProfileInt("intl", "idate", 0), 1u);
    EXPECT_EQ(GetPrivateProfileString("intl", "iDate", "", buffer, sizeof buffer, "win.ini"), 1u);
    EXPECT_TRUE(fs::exists(Host("C:\\WINDOWS\\WIN.INI")));
}

TEST_F(ProfileApi, SectionFunctionsAndPathsOutsideTheMachine)
{
    std::ofstream(Host("C:\\SYSTEM.INI"), std::ios::binary) << "[386Enh]\r\ndevice=a\r\ndevice=b\r\n";
    char buffer[32];
    EXPECT_EQ(GetPrivateProfileSection("386enh", buffer, sizeof buffer, "C:\\SYSTEM.INI"), 18u);
    EXPECT_EQ(std::string(buffer, 19), std::string("device=a\0device=b\0", 19));
    // A path that leaves the machine is neither read nor written.
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "C:\\..\\..\\escape.ini"));
    EXPECT_FALSE(fs::exists(machine_.dir() / "escape.ini"));
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "Q:\\nodrive.ini"));
    // Nor is a file on the CD-ROM written.
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "D:\\SETUP.INI"));
}

TEST_F(ProfileApi, AttributesStayAndReadOnlyFilesAreNotWritten)
{
    namespace metadata = platform::machine::metadata;
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "1", "TW.INI"));
    fs::path host = Host("C:\\WINDOWS\\TW.INI");
    // Hidden and archive: kept through a rewrite, which makes a new file.
    ASSERT_TRUE(metadata::Set(host, "attributes", "22"));
    EXPECT_TRUE(WritePrivateProfileString("s", "k", "2", "TW.INI"));
    EXPECT_EQ(metadata::Get(host, "attributes"), std::optional<std::string>("22"));
    // Read-only and archive: the write fails and the file stays.
    ASSERT_TRUE(metadata::Set(host, "attributes", "21"));
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "3", "TW.INI"));
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 0, "TW.INI"), 2u);
}

}  // namespace
