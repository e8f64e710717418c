#include "destination.h"
#include "engine_testing.h"
#include "file_group.h"
#include "error_report.h"
#include "source_item.h"

#include <windows.h>

namespace {

using engine_testing::ArchiveVolumes;
using engine_testing::EngineTest;
using engine_testing::Member;
using engine_testing::Quoted;
using engine_testing::RunScripted;

class SourceItemTest : public EngineTest {
protected:
    SourceItemTest()
    {
        engine_->m_pDestinations->SetPath(0, "C:\\APP\\");
        group_ = new CFileGroup(PROGRAM_GROUP, "", "", TRUE);
        engine_->m_pGroups->SetAt(PROGRAM_GROUP, group_);
    }
    CFileGroup* group_;
};

TEST_F(SourceItemTest, ItemsAreWalkedByDiskThenContinuation)
{
    CSourceList list;
    list.AddSorted(new CSourceItem("two", 0, 1, 1, 2, FALSE, 0, "", group_));
    list.AddSorted(new CSourceItem("one-continues", 1, 1, 1, 1, TRUE, 0, "", group_));
    list.AddSorted(new CSourceItem("one", 0, 1, 1, 1, FALSE, 0, "", group_));
    list.AddSorted(new CSourceItem("zero", 0, 1, 1, 0, FALSE, 0, "", group_));
    list.AddSorted(new CSourceItem("one-later", 0, 1, 1, 1, FALSE, 0, "", group_));
    std::string order;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;) order += std::string(list.GetNextItem(pos)->m_strName) + " ";
    EXPECT_EQ("zero one one-later one-continues two ", order);
}

TEST_F(SourceItemTest, SizesOnDiskCountClustersAndSlack)
{
    CSourceItem plain("p", SOURCE_PLAIN, 5000, 1, 0, FALSE, 0, "", group_);
    CSourceItem archive("a", SOURCE_ARCHIVE, 5000, 3, 0, FALSE, 0, "", group_);
    EXPECT_EQ(8192, plain.GetSizeOnDisk(4096));
    EXPECT_EQ(11144, archive.GetSizeOnDisk(4096));
    EXPECT_EQ(5000, plain.GetSizeOnDisk(0));
    EXPECT_EQ(5000, archive.GetSizeOnDisk(0));
}

TEST_F(SourceItemTest, ProfileRecordsGiveItemsAndLabels)
{
    WriteFile("drive_c/SETUP/install.ini",
              "[program]\r\na.ar1=300|1|3|-1|0|text\r\nb.txt=10|0|1|2|4|\r\n[diskettes]\r\n1=First\r\n30=Far\r\n-2=Bad\r\n");
    engine_->m_pSources->ReadFromProfile("C:\\SETUP\\install.ini");
    ASSERT_EQ(2, engine_->m_pSources->GetCount());
    CSourceItem* a = static_cast<CSourceItem*>(engine_->m_pSources->GetHead());
    EXPECT_STREQ("a.ar1", a->m_strName);
    EXPECT_EQ(1, a->m_nDisk);
    EXPECT_TRUE(a->m_bContinues);
    EXPECT_STREQ("text", a->m_strText);
    EXPECT_EQ(310, engine_->m_pSources->GetTotalSize(0, TRUE));
    EXPECT_EQ(300 + 3 * 256 + 512, group_->GetSize(512, TRUE));

    CDisketteList& labels = *engine_->m_pDiskettes;
    labels.ReadFromProfile("C:\\SETUP\\install.ini");
    EXPECT_STREQ("First", labels.GetLabel(1));
    EXPECT_STREQ("Diskette 2", labels.GetLabel(2));
    EXPECT_STREQ("", labels.GetLabel(25));
    EXPECT_STREQ("Far", labels.GetLabel(30));
    for (int disk : {-1, 31}) {
        try {
            labels.GetLabel(disk);
            ADD_FAILURE() << disk;
        } catch (CInstallProfileException* e) {
            EXPECT_EQ(CInstallProfileException::badDiskNumber, e->m_nCause);
            e->Delete();
        }
    }
}

TEST_F(SourceItemTest, TheNextDiskImageIsFoundWithoutAsking)
{
    WriteFile("cdrom/SETUP/DISK09/first.txt", "1");
    WriteFile("cdrom/SETUP/DISK10/second.txt", "2");
    engine_->SetSourceDir("D:\\SETUP\\DISK09\\");
    EXPECT_TRUE(engine_->LocateSource("first.txt", 9));
    EXPECT_STREQ("D:\\SETUP\\DISK09\\", *engine_->m_pSourcePath);
    EXPECT_TRUE(engine_->LocateSource("second.txt", 10));
    EXPECT_STREQ("D:\\SETUP\\DISK10\\", *engine_->m_pSourcePath);
}

TEST_F(SourceItemTest, DialogAsksForEachDisketteOfAMemberThatRunsOverThreeVolumes)
{
    std::string data(9000, 'd');
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
    std::vector<std::string> volumes = ArchiveVolumes({{"long.dat", data, 0}, {"after.txt", "after", 0}},
                                                      {346 + 3000, 346 + 6000});
    ASSERT_EQ(3u, volumes.size());
    WriteFile("floppy/diskette.001", "");
    WriteFile("floppy/twwin.ar1", volumes[0]);
    WriteFile("disk2/twwin.ar2", volumes[1]);
    WriteFile("disk3/diskette.003", "");
    WriteFile("disk3/twwin.ar3", volumes[2]);
    engine_->SetSourceDir("A:\\");
    CSourceItem item("twwin.ar1", SOURCE_ARCHIVE, 9005, 2, 1, FALSE, 0, "", group_);
    const std::string disk2 = (Dir() / "disk2").string(), disk3 = (Dir() / "disk3").string();
    RunScripted("wait #113\n"
                "expect 1026 " + Quoted("Please insert the diskette labelled 'Diskette 2' in drive A:") + "\n"
                // Not yet changed: OK beeps and the dialog stays.
                "click 1\n"
                "wait #113\n"
                "swap-disk A " + Quoted(disk2) + "\n"
                "click 1\n"
                "wait #113\n"
                "expect 1026 " + Quoted("Please insert the diskette labelled 'Diskette 3' in drive A:") + "\n"
                "swap-disk A " + Quoted(disk3) + "\n"
                "click 1\n",
                [&] { item.Install(NULL); });
    EXPECT_EQ(std::vector<std::string>{}, engine_->errors);
    EXPECT_EQ(data, ReadFile("drive_c/APP/long.dat"));
    EXPECT_EQ("after", ReadFile("drive_c/APP/after.txt"));
}

TEST_F(SourceItemTest, CancelInTheDialogAbortsTheSetup)
{
    WriteFile("floppy/diskette.001", "");
    engine_->SetSourceDir("A:\\");
    engine_->m_pDiskettes->SetAt(0, "");
    CSourceItem item("absent.txt", SOURCE_PLAIN, 5, 1, 0, FALSE, 0, "", group_);
    RunScripted("wait #113\n"
                "expect 1026 " + Quoted("Please insert diskette 0 in drive A:") + "\n"
                "click 2\n",
                [&] { item.Install(NULL); });
    EXPECT_TRUE(engine_->IsAborted());
    EXPECT_EQ(std::vector<std::string>{}, engine_->errors);
}

TEST_F(SourceItemTest, ACutArchiveIsReportedAsDamagedAndTheWalkStops)
{
    std::vector<std::string> volumes = ArchiveVolumes({{"first.txt", "first", 0}, {"second.txt", "second", 0},
                                                       {"third.txt", "third", 0}});
    size_t second = 8 + 346 + 5;  // where second.txt's header starts
    struct Case {
        const char* name;
        std::string archive;
        std::vector<std::string> errors;
    } cases[] = {
        {"cut in a header", volumes[0].substr(0, second + 200),
         {"Cannot install files from 'twwin.ar1': Archive file damaged (missing entry header)."}},
        {"cut in stored data", volumes[0].substr(0, second + 346 + 3),
         {"Cannot install files from 'twwin.ar1': End of file."}},
    };
    for (const Case& c : cases) {
        engine_->errors.clear();
        WriteFile("drive_c/SETUP/twwin.ar1", c.archive);
        engine_->SetSourceDir("C:\\SETUP\\");
        CSourceItem item("twwin.ar1", SOURCE_ARCHIVE, 16, 3, 0, FALSE, 0, "", group_);
        item.Install(NULL);
        EXPECT_EQ(c.errors, engine_->errors) << c.name;
        EXPECT_EQ("first", ReadFile("drive_c/APP/first.txt")) << c.name;
        EXPECT_FALSE(Exists("drive_c/APP/second.txt")) << c.name;
        EXPECT_FALSE(Exists("drive_c/APP/third.txt")) << c.name;
    }
}

TEST_F(SourceItemTest, GivingUpOnTheNextVolumeCancelsWithoutAnError)
{
    std::vector<std::string> volumes = ArchiveVolumes({{"long.dat", std::string(5000, 'x'), 0}}, {346 + 3000});
    WriteFile("floppy/diskette.001", "");
    WriteFile("floppy/twwin.ar1", volumes[0]);
    engine_->SetSourceDir("A:\\");
    CSourceItem item("twwin.ar1", SOURCE_ARCHIVE, 5000, 1, 1, FALSE, 0, "", group_);
    RunScripted("wait #113\nclick 2\n", [&] { item.Install(NULL); });
    EXPECT_TRUE(engine_->IsAborted());
    EXPECT_EQ(std::vector<std::string>{}, engine_->errors);
    EXPECT_FALSE(Exists("drive_c/APP/long.dat"));
}

TEST_F(SourceItemTest, TheTagFileOfTheRightDiskSendsStraightToTheDialog)
{
    // Disk 1 is in the drive but the file is not on it; the image folder
    // DISK02 is never a candidate for a diskette.
    WriteFile("cdrom/SETUP/DISK01/diskette.001", "");
    WriteFile("cdrom/SETUP/DISK02/file.txt", "x");
    engine_->SetSourceDir("D:\\SETUP\\DISK01\\");
    BOOL found = TRUE;
    RunScripted("wait #113\nclick 2\n", [&] { found = engine_->LocateSource("file.txt", 1); });
    EXPECT_FALSE(found);
    EXPECT_STREQ("D:\\SETUP\\DISK01\\", *engine_->m_pSourcePath);
}

}  // namespace
