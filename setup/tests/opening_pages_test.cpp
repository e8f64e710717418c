// The opening and choosing pages driven as a user would: the road from the
// splash to the summary, the checks of the target path, the browse dialog,
// the space pages on a drive with little room, the check list and the summary.
#include <closing_pages.h>
#include <destination.h>
#include <file_group.h>
#include <path.h>
#include <program_item.h>
#include <registry_entry.h>
#include <install_ids.h>
#include <setup_ids.h>
#include <source_item.h>
#include <summary_page.h>

#include <machine/machine.h>

#include "setup_fixture.h"

#include <fstream>
#include <map>
#include <sstream>

namespace {

// What the application held when the road reached its last page (the
// application frees its collections when the loop ends).
struct Held {
    int setupType = -1;
    LONG space[9] = {};
    std::map<std::string, bool> selected;
    std::string target;
    std::string art;
    int programItems = -1;
};
Held held;

void Hold()
{
    CSetupApp* pApp = GetSetupApp();
    held.setupType = pApp->m_nSetupType;
    std::copy(pApp->m_aSpace, pApp->m_aSpace + 9, held.space);
    for (POSITION pos = pApp->m_pGroups->GetStartPosition(); pos != NULL;) {
        CFileGroup* pGroup = pApp->m_pGroups->GetNextGroup(pos);
        held.selected[static_cast<LPCTSTR>(pGroup->m_strName)] = pGroup->m_bSelected != FALSE;
    }
    held.target = pApp->m_pDestinations->GetPathString(0);
    held.art = pApp->m_pDestinations->GetPathString(1);
    held.programItems = static_cast<int>(pApp->m_pProgramItems->GetCount());
}

// The program group page and the copy page belong to other parts of the
// setup; in these roads a plain page stands in for each. The last page of
// a road notes what the application held.
CWizardPage* StandIns(int nPage)
{
    if (nPage == IDD_PROGRAM_GROUP)
        return new CWizardPage(IDD_SHARE_WARNING, IDD_SUMMARY32);
    if (nPage == IDD_COPY_PROGRESS) {
        Hold();
        return new CClosingPage(IDD_FINISH, kEndOfSetup);
    }
    if (nPage == IDD_NOT_INSTALLED) {
        Hold();
        return new CClosingPage(IDD_NOT_INSTALLED, kEndOfSetup);
    }
    return NULL;
}

const char kProfile[] = "[destinations]\r\n"
                        "0=TWWIN40|-1|\r\n"
                        "1=ART|0|\r\n"
                        "[groups]\r\n"
                        "program=Tidewick program|Calendar program|1|1|1\r\n"
                        "art=Clip art|Art gallery|0|1|1\r\n"
                        "samples=Samples|Sample calendars|0|1|1\r\n"
                        "help=Help|program|1|1|0\r\n"
                        "[targets]\r\n"
                        "TW.EXE=1|1604|0|Tidewick|/S|tw.ico|\r\n"
                        "[diskettes]\r\n"
                        "1=Disk 1\r\n";

const char kLicence[] = "LICENCE\r\n\r\nYou may use this copy.\r\nTabs\tand \"quotes\" stay.\r\n";

// The end of every road here: Cancel, confirmed, then the page of an
// incomplete installation.
const char kLeave[] = "key Escape\n"
                      "wait message\n"
                      "answer Yes\n"
                      "wait #116\n"
                      "click 1\n";

class OpeningTest : public SetupTest {
protected:
    CSetupApp& StartWith(const char* commandLine, const std::string& profile = kProfile)
    {
        CSetupApp& app = Start(commandLine);
        machine_->WriteFile("drive_c/SRC/install.ini", profile);
        machine_->WriteFile("drive_c/SRC/agree.txt", kLicence);
        *app.m_pProfilePath = "C:\\SRC\\install.ini";
        *app.m_pSourcePath = "C:\\SRC\\";
        SetExtraPages(StandIns);
        held = Held();
        return app;
    }
    // What the splash page reads, for roads that start further on.
    void ReadProfile()
    {
        CSetupApp& app = *app_;
        app.m_pDestinations->ReadFromProfile(*app.m_pProfilePath);
        app.m_pGroups->ReadFromProfile(*app.m_pProfilePath);
        app.m_pSources->ReadFromProfile(*app.m_pProfilePath);
        static const LONG kSpace[9] = {12637460, 10409172, 2228288, 34519758, 32291470,
                                       2228288,  46655694, 44427406, 2228288};
        std::copy(kSpace, kSpace + 9, app.m_aSpace);
    }
    // Fixed figures for drive C: 512-byte clusters, `freeClusters` of them free.
    void SetFreeOnC(unsigned long freeClusters)
    {
        machine_->SetDrives("C=drive_c,3,TIDEWICK,1,0,1,512," + std::to_string(freeClusters) + ",8000000");
    }
    CFileGroup* Group(const char* name)
    {
        CFileGroup* pGroup = NULL;
        app_->m_pGroups->Lookup(name, pGroup);
        return pGroup;
    }
};

}  // namespace

TEST_F(OpeningTest, TheRoadRunsFromTheSplashToTheSummaryAndCreatesTheTarget)
{
    StartWith("");
    GoToPage(IDD_SPLASH);
    std::string trace = RunWith(std::string("wait #102\n"
                                            "snapshot opening-102.png window\n"
                                            "click 1\n"
                                            "wait #128\n"
                                            "expect 1016 \"LICENCE\\r\\n\\r\\nYou may use this copy.\\r\\nTabs\\tand \\\"quotes\\\" stay.\\r\\n\"\n"
                                            "snapshot opening-128.png window\n"
                                            "click 1\n"
                                            "wait #104\n"
                                            "expect 0 \"Tidewick 4.0 Setup\"\n"
                                            "expect 1001 \"C:\\\\TWWIN40\"\n"
                                            "snapshot opening-104.png window\n"
                                            "click 1\n"
                                            "wait #125\n"
                                            "expect 1034 \"Space Required: 12MB\"\n"
                                            "expect 1032 \"Space Required: 33MB\"\n"
                                            "expect 1033 \"Space Required: 45MB\"\n"
                                            "snapshot opening-125.png window\n"
                                            "key Enter\n"
                                            "wait #136\n"
                                            "click 1\n"
                                            "wait #152\n"
                                            "expect 1045 \"Setup Type:\\r\\n\\tTypical\\r\\n\\t\\tCalendar program\\r\\n\\t\\tArt gallery\\r\\n\\t\\tSample calendars\\r\\n"
                                            "\\r\\nTargetDirectory\\r\\n\\tC:\\\\TWWIN40\\\\\\r\\n\\r\\nProgram Folder\\r\\n\\tQuenmark\"\n"
                                            "snapshot opening-152.png window\n"
                                            "click 1\n"
                                            "wait #115\n"
                                            "click 1\n"));
    EXPECT_EQ(PageLines(trace), "create #132 \"\"\n"
                                "create #102 \"Welcome\"\n"
                                "destroy #132\n"
                                "create #128 \"Quenmark Licensing Agreement\"\n"
                                "destroy #102\n"
                                "create #104 \"Tidewick 4.0 Setup\"\n"
                                "destroy #128\n"
                                "create #125 \"Tidewick 4.0 Setup\"\n"
                                "destroy #104\n"
                                "create #136 \"Warning\"\n"
                                "destroy #125\n"
                                "create #152 \"Start Copying Files\"\n"
                                "destroy #136\n"
                                "create #115 \"Tidewick 4.0 Setup\"\n"
                                "destroy #152\n"
                                "destroy #115\n");
    EXPECT_TRUE(std::filesystem::is_directory(machine_->dir() / "drive_c/TWWIN40"));
    // Typical selects by the groups' own flags; the figures are the fixed ones.
    EXPECT_EQ(held.setupType, 2);
    EXPECT_TRUE(held.selected["help"]);
    EXPECT_EQ(held.space[3], 34519758);
    EXPECT_EQ(held.programItems, 1);
}

TEST_F(OpeningTest, RunFromSourceLeadsFromWelcomeToTheProgramGroupWithTheSourceAsTarget)
{
    StartWith("/N");
    // Run from the source, the programs lie there as they are.
    machine_->WriteFile("drive_c/SRC/TW.EXE", "program");
    GoToPage(IDD_SPLASH);
    std::string trace = RunWith(std::string("wait #102\n"
                                            "click 1\n"
                                            "wait #136\n") + kLeave);
    EXPECT_NE(PageLines(trace).find("create #102 \"Welcome\"\ndestroy #132\ncreate #136"), std::string::npos) << trace;
    EXPECT_EQ(held.target, "C:\\SRC\\");
    EXPECT_EQ(held.art, "C:\\SRC\\ART\\");
    EXPECT_EQ(held.space[6], 46655694);
    Discard();

    // Media whose programs are packed cannot run from the source: the user
    // hears it before any page, and the road ends on 116.
    CSetupApp& app = StartWith("/N");
    GoToPage(IDD_SPLASH);
    trace = RunWith("wait message\n"
                    "answer OK\n"
                    "wait #116\n"
                    "click 1\n");
    EXPECT_EQ(PageLines(trace).find("create #102"), std::string::npos) << trace;
    EXPECT_NE(PageLines(trace).find("cannot run from these disks"), std::string::npos) << trace;
    EXPECT_TRUE(app.m_bAborted);
}

TEST_F(OpeningTest, AProfileWithoutDestinationsStopsOnTheSplashAndAMissingLicenceIsReported)
{
    StartWith("", "[groups]\r\nprogram=Program|x|1|1|1\r\n");
    GoToPage(IDD_SPLASH);
    std::string trace = RunWith(std::string("wait #1544\n"
                                            "expect 0 \"Warning\"\n"
                                            "expect 141 \"Setup cannot continue\"\n"
                                            "click 1\n"
                                            "wait #132\n") +
                                kLeave);
    EXPECT_EQ(trace.find("create #102"), std::string::npos);
    EXPECT_EQ(held.space[0], 0);  // the figures were never set
    Discard();

    StartWith("");
    ASSERT_TRUE(std::filesystem::remove(machine_->dir() / "drive_c/SRC/agree.txt"));
    // The report comes while the page is being made, so the road starts
    // once the script drives the program.
    RunWith(std::string("wait #1544\n"
                        "expect 140 \"File not found.\"\n"
                        "click 1\n"
                        "wait #128\n"
                        "expect 1016 \"\"\n") +
                kLeave,
            [] { GoToPage(IDD_LICENSE); });
}

TEST_F(OpeningTest, ARegistryKeyTheLogCouldNotKeepIsAProfileErrorBeforeAnythingIsInstalled)
{
    // Logged as "...\\A=B=x", the key would read back as ...\\A: a key
    // that was there before, which the uninstaller would then delete.
    for (const char* key : {"HKEY_CURRENT_USER\\Software\\A=B", "HKEY_CURRENT_USER\\Software\\A "}) {
        StartWith("");
        auto* pEntry = new CRegistryEntry;
        pEntry->Set(key, "v", "d", "0", "", 0, KEY_ALL_ACCESS, NULL);
        app_->m_pRegistry->AddEntry(pEntry);
        GoToPage(IDD_SPLASH);
        std::string trace = RunWith(std::string("wait #1544\n"
                                                "expect 140 \"Incomplete or missing profile.\"\n"
                                                "click 1\n"
                                                "wait #132\n") +
                                    kLeave);
        EXPECT_EQ(trace.find("create #102"), std::string::npos) << key;
        Discard();
    }
}

TEST_F(OpeningTest, BackFromEachPageGoesToItsFixedPageWithoutAnyCheck)
{
    StartWith("");
    ReadProfile();
    GoToPage(IDD_SUMMARY32);
    // Every page holds a target that its Next would refuse.
    std::string trace = RunWith(std::string("wait #152\n"
                                            "click 1027\n"
                                            "wait #136\n") +
                                kLeave);
    EXPECT_NE(trace.find("create #136"), std::string::npos);
    Discard();

    StartWith("");
    ReadProfile();
    GoToPage(IDD_CUSTOM_OPTIONS);
    trace = RunWith(std::string("wait #127\n"
                                "type 1001 \"C:\\\\A*B\"\n"
                                "click 1027\n"
                                "wait #125\n"
                                "click 1027\n"
                                "wait #104\n"
                                "type 1001 \"A:\\\\\"\n"
                                "click 1027\n"
                                "wait #128\n"
                                "click 1027\n"
                                "wait #102\n") +
                    kLeave);
    EXPECT_EQ(PageLines(trace).find("message \"Tidewick 4.0 Setup\" \"You"), std::string::npos) << trace;
}

TEST_F(OpeningTest, TheDestinationPageChecksThePathInItsOrder)
{
    StartWith("");
    ReadProfile();
    GoToPage(IDD_DESTINATION);
    struct Case {
        const char* typed;
        const char* message;
    } cases[] = {
        {"C:TW", "Invalid Path:\\nYou must specify a drive. Type it in the form \\\"C:\\\\\\\", or click Browse or Drive Space to select one."},
        {"\\\\\\\\SERVER\\\\SHARE", "Invalid Path:\\nYou must specify a drive. Type it in the form \\\"C:\\\\\\\", or click Browse or Drive Space to select one."},
        {"C:\\\\A:B", "Invalid Path:\\nSorry, but the ':' character can only be used as a drive delimiter."},
        {"C:\\\\A*B", "Invalid Path:\\nSorry, but the path cannot contain the '*' character."},
        {"A:\\\\TW", "You are attempting to install to a Floppy Disk,\\nor to an Empty Removable Drive.\\nPlease try again."},
        {"A:\\\\A*B", "You are attempting to install to a Floppy Disk,\\nor to an Empty Removable Drive.\\nPlease try again."},
        {"D:\\\\TW", "You are attempting to install to a write protected drive,\\nsuch as a CD-ROM, or a drive with no space.\\nPlease try again."},
    };
    std::string script = "wait #104\n";
    for (const auto& c : cases)
        script += std::string("type 1001 \"") + c.typed + "\"\nclick 1\nwait message\nexpect-message \"" + c.message +
                  "\"\nanswer OK\nwait #104\n";
    // "." and ".." components are resolved before the path is kept.
    script += "type 1001 \"C:\\\\PROGRA~1\\\\OLD\\\\..\\\\.\\\\TW\"\nclick 1\nwait #125\n";
    RunWith(script + kLeave);
    EXPECT_EQ(held.target, "C:\\PROGRA~1\\TW\\");
    EXPECT_EQ(held.art, "C:\\PROGRA~1\\TW\\ART\\");
}

TEST_F(OpeningTest, TheBrowseDialogOpensInTheParentOfANewDirectoryAndReturnsWhatItShows)
{
    StartWith("");
    ReadProfile();
    machine_->WriteFile("drive_c/DOCS/Sub/keep.txt", "x");
    GoToPage(IDD_DESTINATION);
    RunWith(std::string("wait #104\n"
                        "type 1001 \"C:\\\\DOCS\\\\NEW\"\n"
                        "click 4\n"
                        "wait #1536\n"
                        "expect 1003 NEW\n"
                        "expect 1002 \"C:\\\\DOCS\\\\NEW\"\n"
                        "snapshot opening-1536.png window\n"
                        "type 1003 Other\n"
                        "expect 1002 \"C:\\\\DOCS\\\\Other\"\n"
                        "type 1003 \"\"\n"
                        "expect 1002 \"C:\\\\DOCS\"\n"
                        "pick 1121 Sub\n"
                        "expect 1002 \"C:\\\\DOCS\"\n"
                        "type 1003 Fresh\n"
                        "click 1\n"
                        "wait #104\n"
                        "expect 1001 \"C:\\\\DOCS\\\\Fresh\"\n"
                        "click 4\n"
                        "wait #1536\n"
                        "click 2\n"
                        "wait #104\n"
                        "expect 1001 \"C:\\\\DOCS\\\\Fresh\"\n") +
            kLeave);
    // Nothing was created: the installation makes the directory later.
    EXPECT_FALSE(std::filesystem::exists(machine_->dir() / "drive_c/DOCS/Fresh"));
}

TEST_F(OpeningTest, LittleFreeSpaceLeadsToTheNoSpacePageAndTheDriveDialogShowsEachDrive)
{
    StartWith("");
    SetFreeOnC(40000);  // 20,480,000 bytes: room for Minimum, not for Typical
    ReadProfile();
    app_->m_pDestinations->SetPath(0, "C:\\TWWIN40\\");
    app_->m_pDestinations->ResolveAll();
    GoToPage(IDD_DESTINATION);
    std::string trace = RunWith(std::string("wait #104\n"
                                            "click 1041\n"
                                            "wait #151\n"
                                            "expect 1039 \"Space Required: 45MB\"\n"
                                            "expect 1040 \"Space Available: 20MB\"\n"
                                            "pick 1017 D\n"
                                            "expect 1040 \"Space Available: 0MB\"\n"
                                            "snapshot opening-151.png window\n"
                                            "click 1\n"
                                            "wait #104\n"
                                            "expect 1001 \"D:\\\\TWWIN40\"\n"
                                            "type 1001 \"C:\\\\TWWIN40\"\n"
                                            "click 1\n"
                                            "wait #125\n"
                                            "click 1020\n"
                                            "wait #150\n"
                                            "snapshot opening-150.png window\n"
                                            "click 1038\n"
                                            "wait #125\n"
                                            "click 1019\n"
                                            "wait #136\n") +
                                kLeave);
    EXPECT_NE(PageLines(trace).find("create #150"), std::string::npos);
    EXPECT_EQ(held.setupType, 1);
}

TEST_F(OpeningTest, FreeSpaceOfTwoGigabytesOrMoreIsNeverTooLittle)
{
    StartWith("");
    SetFreeOnC(7000000);  // 3,584,000,000 bytes
    ReadProfile();
    app_->m_pDestinations->SetPath(0, "C:\\TWWIN40\\");
    app_->m_pDestinations->ResolveAll();
    GoToPage(IDD_SETUP_TYPE);
    std::string trace = RunWith(std::string("wait #125\nclick 1020\nwait #136\n") + kLeave);
    EXPECT_EQ(trace.find("create #150"), std::string::npos);
}

TEST_F(OpeningTest, TheCheckListTogglesByBoxClickAndDoubleClickAndChoosesTheNextPage)
{
    StartWith("");
    ReadProfile();
    app_->m_pDestinations->SetPath(0, "C:\\TWWIN40\\");
    app_->m_pDestinations->ResolveAll();
    // The lines come in the group map's order, the groups offered in Custom.
    std::map<std::string, int> row;
    std::string first;
    for (POSITION pos = app_->m_pGroups->GetStartPosition(); pos != NULL;) {
        CFileGroup* pGroup = app_->m_pGroups->GetNextGroup(pos);
        if (pGroup->m_nInCustom == 0)
            continue;
        if (row.empty())
            first = static_cast<LPCTSTR>(pGroup->m_strOptionText);
        int index = static_cast<int>(row.size());
        row[static_cast<LPCTSTR>(pGroup->m_strName)] = index;
    }
    ASSERT_EQ(row.size(), 3u);
    // Lines are as high as an "M" of the dialog font (13 pixels); the box
    // sits at the left of its line.
    auto box = [&](const char* name) { return "6 " + std::to_string(row[name] * 13 + 6); };
    auto text = [&](const char* name) { return "80 " + std::to_string(row[name] * 13 + 6); };
    GoToPage(IDD_CUSTOM_OPTIONS);
    std::string trace = RunWith("wait #127\n"
                                "expect 1043 \"Space Required:\\t 45MB\"\n"
                                "expect 1032 \"" + first + "\"\n"
                                "snapshot opening-127.png window\n"
                                // the text of a line makes it current without a toggle
                                "point 1018 " + text("art") + "\n"
                                "expect 1032 \"Art gallery\"\n"
                                "expect 1043 \"Space Required:\\t 45MB\"\n"
                                // its box toggles it; what is left ticked has no files, yet shows 1MB
                                "point 1018 " + box("art") + "\n"
                                "expect 1043 \"Space Required:\\t 1MB\"\n"
                                "snapshot opening-127-toggled.png window\n"
                                "point 1018 " + text("program") + " double\n"
                                "point 1018 " + text("samples") + " double\n"
                                "expect 1043 \"Space Required:\\t 0MB\"\n"
                                "click 1\n"
                                "wait message\n"
                                "expect-message \"You have not selected anything to be installed.\\nPlease select at least one group above,\\nor click cancel to exit Setup.\"\n"
                                "answer OK\n"
                                "wait #127\n"
                                "point 1018 " + box("samples") + "\n"
                                "click 1\n"
                                "wait #152\n"
                                "expect 1045 \"Setup Type:\\r\\n\\tCustom\\r\\n\\t\\tSample calendars\\r\\n"
                                "\\r\\nTargetDirectory\\r\\n\\tC:\\\\TWWIN40\\\\\\r\\n\\r\\nProgram Folder\\r\\n\\tQuenmark\"\n" +
                                kLeave);
    // Without the program the group page is passed over.
    EXPECT_NE(PageLines(trace).find("create #152"), std::string::npos);
    EXPECT_EQ(PageLines(trace).find("create #136"), std::string::npos);
    EXPECT_FALSE(held.selected["program"]);
    EXPECT_FALSE(held.selected["help"]);
    EXPECT_TRUE(held.selected["samples"]);
    // The fixed figures of the selected groups: samples only.
    EXPECT_EQ(held.space[6], 12246528);
}

TEST_F(OpeningTest, TheSummaryStaysWhenTheTargetCannotBeCreated)
{
    StartWith("");
    ReadProfile();
    app_->m_pDestinations->SetPath(0, "D:\\TW\\");
    app_->m_pDestinations->ResolveAll();
    Group("program")->m_bSelected = TRUE;
    app_->m_nSetupType = 0;
    GoToPage(IDD_SUMMARY32);
    std::string trace = RunWith(std::string("wait #152\n"
                                            "expect 1045 \"Setup Type:\\r\\n\\tCustom\\r\\n\\t\\tCalendar program\\r\\n"
                                            "\\r\\nTargetDirectory\\r\\n\\tD:\\\\TW\\\\\\r\\n\\r\\nProgram Folder\\r\\n\\tQuenmark\"\n"
                                            "click 1\n"
                                            "wait message\n"
                                            "answer OK\n"
                                            "wait #152\n") +
                                kLeave);
    EXPECT_EQ(trace.find("create #115"), std::string::npos);
}
