#include "destination.h"
#include "engine_testing.h"
#include "file_group.h"
#include "file_installer.h"
#include "shared_dll.h"
#include "source_item.h"

#include <windows.h>


namespace {

using engine_testing::ArchiveVolumes;
using engine_testing::EngineTest;
using engine_testing::Holder;
using engine_testing::Member;
using engine_testing::VersionedFile;
using platform::machine::WindowsVersion;

class FileInstallerTest : public EngineTest {
protected:
    explicit FileInstallerTest(WindowsVersion version = WindowsVersion::Win95) : EngineTest(version)
    {
        engine_->m_pDestinations->SetPath(0, "C:\\APP\\");
        group_ = new CFileGroup(PROGRAM_GROUP, "", "", TRUE);
        engine_->m_pGroups->SetAt(PROGRAM_GROUP, group_);
        engine_->SetSourceDir("C:\\SRC\\");
    }

    // Installs the members from a one-volume archive of the source directory.
    void Install(const std::vector<Member>& members)
    {
        WriteFile("drive_c/SRC/one.ar1", ArchiveVolumes(members)[0]);
        CSourceItem item("one.ar1", SOURCE_ARCHIVE, 0, static_cast<int>(members.size()), 0, FALSE, 0, "", group_);
        item.Install(NULL);
    }
    std::string Record(const char* name) const
    {
        char value[64] = {};
        GetPrivateProfileString(PROGRAM_GROUP, name, "none", value, sizeof value, *engine_->m_pLogPath);
        return value;
    }
    // The files of a host directory of the machine.
    size_t FilesIn(const std::string& relative) const
    {
        size_t n = 0;
        for (auto& entry : std::filesystem::directory_iterator(Dir() / relative))
            if (entry.is_regular_file()) ++n;
        return n;
    }

    CFileGroup* group_;
};

TEST_F(FileInstallerTest, VersionsAndTimesDecideWhetherTheCopyInPlaceIsReplaced)
{
    const std::string v1 = VersionedFile("4,0,0,1"), v2 = VersionedFile("4,0,0,2"), v3 = VersionedFile("4,0,0,3");
    const std::string plain = "no version";
    struct Case {
        const char* what;
        std::string existing;
        long existingTime;
        std::string incoming;
        unsigned incomingTime;
        bool replaced;
    } cases[] = {
        {"older version", v1, 0, v2, 1000000000, true},
        {"equal version", v2, 0, v2 + "", 1000000000, false},
        {"newer version in place", v3, 0, v2, 1000000000, false},
        {"no version over a version", v1, 0, plain, 2000000000, false},
        {"a version over none", plain, 0, v1, 1000, true},
        {"same time", plain, 1000000000, "other text", 1000000000, false},
        {"later time", plain, 1000000000, "other text", 1000000001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("drive_c/APP/file.dll", c.existing);
        if (c.existingTime) SetTime("drive_c/APP/file.dll", c.existingTime);
        else SetTime("drive_c/APP/file.dll", 1500000000);
        Install({{"file.dll", c.incoming, 0, c.incomingTime}});
        EXPECT_EQ(c.replaced ? c.incoming : c.existing, ReadFile("drive_c/APP/file.dll"));
        EXPECT_EQ(c.replaced ? "0|1|1" : "0|0|0", Record("file.dll"));
        EXPECT_EQ(1u, FilesIn("drive_c/APP"));
    }
    EXPECT_TRUE(engine_->m_bRestartNotNeeded);
    EXPECT_EQ(std::vector<std::string>{}, engine_->errors);
}

TEST_F(FileInstallerTest, EachMemberIsLoggedWithItsOwnFlags)
{
    WriteFile("drive_c/APP/old.txt", "old");
    SetTime("drive_c/APP/old.txt", 100);
    // A read-only member that must be dropped goes all the same.
    WriteFile("drive_c/APP/keep.txt", "kept");
    SetTime("drive_c/APP/keep.txt", 2000000000);
    Install({{"old.txt", "new", 0, 1000}, {"fresh.txt", "fresh", 0}, {"keep.txt", "dropped", 0, 1000, 0x21}});
    EXPECT_EQ("0|1|1", Record("old.txt"));
    EXPECT_EQ("0|1|0", Record("fresh.txt"));
    EXPECT_EQ("0|0|0", Record("keep.txt"));
    EXPECT_EQ("kept", ReadFile("drive_c/APP/keep.txt"));
    EXPECT_EQ(3u, FilesIn("drive_c/APP"));
}

TEST_F(FileInstallerTest, ACopyInTheSystemDirectoryCountsForTheWindowsDirectory)
{
    WriteFile("drive_c/WINDOWS/SYSTEM/lib.dat", "old");
    SetTime("drive_c/WINDOWS/SYSTEM/lib.dat", 100);
    Install({{"lib.dat", "new", 65534, 1000}});
    EXPECT_FALSE(Exists("drive_c/WINDOWS/SYSTEM/lib.dat"));
    EXPECT_EQ("new", ReadFile("drive_c/WINDOWS/lib.dat"));
    EXPECT_EQ("65534|1|1", Record("lib.dat"));
}

TEST_F(FileInstallerTest, SharedAndSystemRuntimeLibrariesGetNoRecord)
{
    engine_->m_pSharedDlls->AddEntry(new CSharedDllEntry);
    CSharedDllEntry* shared = new CSharedDllEntry;
    shared->Set(SHARED_DLLS_KEY, "?-3?CTL3D32.DLL", "#1", "1", "", 0, KEY_ALL_ACCESS, NULL);
    engine_->m_pSharedDlls->AddEntry(shared);
    Install({{"ctl3d32.dll", "3d", 65533}, {"mfc30.dll", "mfc", 65533}, {"other.dll", "o", 65533}});
    EXPECT_EQ("none", Record("ctl3d32.dll"));
    EXPECT_EQ("none", Record("mfc30.dll"));
    EXPECT_EQ("65533|1|0", Record("other.dll"));
    EXPECT_EQ("mfc", ReadFile("drive_c/WINDOWS/SYSTEM/mfc30.dll"));
}

TEST_F(FileInstallerTest, ABrokenMemberLeavesNoTemporaryFileAndIsReportedForItsItem)
{
    std::string archive = ArchiveVolumes({{"good.txt", "good"}, {"bad.txt", "damaged data"}})[0];
    archive[archive.size() - 1] ^= 1;
    WriteFile("drive_c/SRC/one.ar1", archive);
    CSourceItem item("one.ar1", SOURCE_ARCHIVE, 0, 2, 0, FALSE, 0, "", group_);
    item.Install(NULL);
    ASSERT_EQ(1u, engine_->errors.size());
    EXPECT_EQ(0u, engine_->errors[0].find("Cannot install files from 'one.ar1':")) << engine_->errors[0];
    EXPECT_EQ("good", ReadFile("drive_c/APP/good.txt"));
    EXPECT_EQ("none", Record("bad.txt"));
    EXPECT_EQ(1u, FilesIn("drive_c/APP"));
    EXPECT_FALSE(engine_->IsAborted());

    // Cancel in the report ends the setup.
    engine_->goOn = false;
    item.Install(NULL);
    EXPECT_TRUE(engine_->IsAborted());
}

TEST_F(FileInstallerTest, AFileInUseIsReplacedAtTheNextStartThroughWininit)
{
    WriteFile("drive_c/WINDOWS/WININIT.INI", "[Other]\r\na=b\r\n[RENAME]\r\nNUL=C:\\X.TMP\r\n[Last]\r\n");
    WriteFile("drive_c/APP/twwin.exe", "old");
    SetTime("drive_c/APP/twwin.exe", 100);
    // A wininit.ini beside the source is not the one Windows reads.
    WriteFile("drive_c/SRC/wininit.ini", "[rename]\r\n");
    Holder holder("C:\\APP\\twwin.exe", Dir() / "held");
    ASSERT_TRUE(holder.Holding());
    Install({{"twwin.exe", "new", 0, 1000}});
    EXPECT_EQ("0|0|1", Record("twwin.exe"));
    EXPECT_FALSE(engine_->m_bRestartNotNeeded);
    EXPECT_EQ("old", ReadFile("drive_c/APP/twwin.exe"));
    std::string wininit = ReadFile("drive_c/WINDOWS/WININIT.INI");
    EXPECT_EQ("[rename]\r\n", ReadFile("drive_c/SRC/wininit.ini"));

    // The new line stands directly behind the header; the rest keeps its order.
    std::string temporary;
    for (auto& entry : std::filesystem::directory_iterator(Dir() / "drive_c/APP"))
        if (entry.path().filename() != "twwin.exe") temporary = entry.path().filename().string();
    ASSERT_EQ(12u, temporary.size());
    for (char& ch : temporary) ch = static_cast<char>(toupper(ch));
    EXPECT_EQ("[Other]\r\na=b\r\n[RENAME]\r\nC:\\APP\\TWWIN.EXE=C:\\APP\\" + temporary + "\r\nNUL=C:\\X.TMP\r\n[Last]\r\n",
              wininit);

    holder.Release();
    EXPECT_EQ(0, std::system((std::string(TW_BIN_DIR) + "/tw-reboot").c_str()));
    EXPECT_EQ("new", ReadFile("drive_c/APP/twwin.exe"));
    EXPECT_EQ(1u, FilesIn("drive_c/APP"));
}

TEST_F(FileInstallerTest, AMissingWininitIsMadeInTheWindowsDirectory)
{
    WriteFile("drive_c/APP/held.dat", "old");
    SetTime("drive_c/APP/held.dat", 100);
    Holder holder("C:\\APP\\held.dat", Dir() / "held");
    Install({{"held.dat", "new", 0, 1000}});
    std::string wininit = ReadFile("drive_c/WINDOWS/wininit.ini");
    EXPECT_EQ(0u, wininit.find("[rename]\r\nC:\\APP\\HELD.DAT=C:\\APP\\")) << wininit;
    EXPECT_EQ(wininit.size() - 2, wininit.find("\r\n", 12));
}

TEST_F(FileInstallerTest, AWininitThatCannotBeWrittenLeavesNoUnpackedCopy)
{
    WriteFile("drive_c/APP/held.dat", "old");
    SetTime("drive_c/APP/held.dat", 100);
    std::filesystem::create_directories(Dir() / "drive_c/WINDOWS/wininit.ini");
    Holder holder("C:\\APP\\held.dat", Dir() / "held");
    ASSERT_TRUE(holder.Holding());
    Install({{"held.dat", "new", 0, 1000}});
    ASSERT_EQ(1u, engine_->errors.size());
    EXPECT_EQ("old", ReadFile("drive_c/APP/held.dat"));
    EXPECT_EQ(1u, FilesIn("drive_c/APP"));
}

class FileInstallerNtTest : public FileInstallerTest {
protected:
    FileInstallerNtTest() : FileInstallerTest(WindowsVersion::NT4) {}
};

TEST_F(FileInstallerNtTest, AFileInUseIsMovedAtTheNextStart)
{
    ASSERT_TRUE(engine_->m_bWindowsNT);
    WriteFile("drive_c/APP/twwin.exe", "old");
    SetTime("drive_c/APP/twwin.exe", 100);
    Holder holder("C:\\APP\\twwin.exe", Dir() / "held");
    ASSERT_TRUE(holder.Holding());
    Install({{"twwin.exe", "new", 0, 1000}, {"mfc30.dll", "mfc", 0}});
    EXPECT_EQ("0|0|1", Record("twwin.exe"));
    // Only Windows 95 shares the run-time libraries without counts.
    EXPECT_EQ("0|1|0", Record("mfc30.dll"));
    EXPECT_FALSE(engine_->m_bRestartNotNeeded);
    EXPECT_FALSE(Exists("drive_c/WINDOWS/wininit.ini"));
    EXPECT_NE(std::string::npos, ReadFile("pending-renames").find("!\\??\\C:\\APP\\twwin.exe"));
    EXPECT_EQ("old", ReadFile("drive_c/APP/twwin.exe"));

    holder.Release();
    EXPECT_EQ(0, std::system((std::string(TW_BIN_DIR) + "/tw-reboot").c_str()));
    EXPECT_EQ("new", ReadFile("drive_c/APP/twwin.exe"));
    EXPECT_EQ(2u, FilesIn("drive_c/APP"));
}

}  // namespace
