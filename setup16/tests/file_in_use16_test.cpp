// The 16-bit file installer: an older copy in use is not replaced at the
// next start (Windows 3.1 has no such thing); it stays, and is named.
#include "engine_testing.h"

#include <destination.h>
#include <file_group.h>
#include <source_item.h>

#include <windows.h>

#include <gtest/gtest.h>

using engine_testing::ArchiveVolumes;
using engine_testing::EngineTest;
using engine_testing::Holder;
using engine_testing::TestEngine;

// The engine as the 16-bit application object sets it up.
class TestEngine16 : public TestEngine {
public:
    using TestEngine::TestEngine;
    BOOL ReplacesAtRestart() const override { return FALSE; }
    BOOL KeepsUseCounts() const override { return FALSE; }
};

class FileInUse16 : public EngineTest {
protected:
    FileInUse16() : EngineTest(platform::machine::WindowsVersion::Win31)
    {
        engine_.reset();
        engine_ = std::make_unique<TestEngine16>("C:\\SETUP\\");
    }
};

TEST_F(FileInUse16, TheOlderCopyStaysTheNewOneGoesAndTheFileIsNamed)
{
    engine_->m_pDestinations->SetPath(0, "C:\\APP\\");
    auto* group = new CFileGroup("program", "", "", TRUE);
    engine_->m_pGroups->SetAt("program", group);
    engine_->SetSourceDir("C:\\SRC\\");
    WriteFile("drive_c/APP/twwin.exe", "old");
    SetTime("drive_c/APP/twwin.exe", 100);
    Holder holder("C:\\APP\\twwin.exe", Dir() / "held");
    ASSERT_TRUE(holder.Holding());
    WriteFile("drive_c/SRC/one.ar1", ArchiveVolumes({{"twwin.exe", "new", 0, 1000}})[0]);
    CSourceItem item("one.ar1", SOURCE_ARCHIVE, 0, 1, 0, FALSE, 0, "", group);
    item.Install(NULL);
    holder.Release();

    EXPECT_EQ("old", ReadFile("drive_c/APP/twwin.exe"));
    size_t files = 0;
    for (auto& entry : std::filesystem::directory_iterator(Dir() / "drive_c/APP"))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
    EXPECT_FALSE(Exists("drive_c/WINDOWS/WININIT.INI"));
    EXPECT_TRUE(engine_->m_bRestartNotNeeded);
    ASSERT_EQ(engine_->m_filesNotReplaced.GetSize(), 1);
    EXPECT_EQ(engine_->m_filesNotReplaced[0], "C:\\APP\\twwin.exe");
    char record[32] = {};
    GetPrivateProfileString("program", "twwin.exe", "none", record, sizeof record, *engine_->m_pLogPath);
    EXPECT_STREQ(record, "0|0|1");
}
