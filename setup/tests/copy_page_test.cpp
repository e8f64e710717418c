// The copy page over the sample media: what it installs and records, dialog
// 143, Cancel during copying, a damaged member and a file in use.
#include <copy_progress_page.h>
#include <setup_collections.h>
#include <setup_ids.h>
#include <stacker_dialog.h>

#include "file_holder.h"
#include "media_fixture.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace fs = std::filesystem;
using platform::machine::WindowsVersion;
namespace automation = platform::user::automation;

namespace {

const char kNoStacker[] = "wait #143\nclick 2\n";
const char kCancelQuestion[] = "Tidewick 4.0  installation not complete. Do you really want to exit Setup?";

bool HasLine(const std::string& text, const std::string& line)
{
    return text.find(line + "\r\n") != std::string::npos || text.find(line + "\n") != std::string::npos;
}

// What a run left on drive C: that was not there before, outside the
// product's own folder and its log.
std::vector<std::string> NewFilesOutsideTheProduct(const std::map<std::string, std::string>& tree,
                                                   const std::map<std::string, std::string>& before)
{
    std::vector<std::string> extra;
    for (const auto& [path, bytes] : tree)
        if (!before.count(path) && path.rfind("TIDEWICK", 0) != 0 && path != "WINDOWS/twwin4.log")
            extra.push_back(path);
    return extra;
}

}  // namespace

using CopyPage = MediaTest;

TEST_F(CopyPage, TypicalInstallCopiesRecordsRegistersAndStartsTheScheduler)
{
    CSetupApp& app = StartWithMedia("", WindowsVersion::Win95);
    std::string trace = InstallWith("wait #143\nsnapshot copy-143.png\nclick 2\nwait #115\nsnapshot copy-115.png\nclick 1\n");
    EXPECT_NE(std::string::npos, PageLines(trace).find("create #143 \"Stacker Settings\"\n")) << trace;
    EXPECT_NE(std::string::npos, PageLines(trace).find("create #115")) << trace;
    EXPECT_FALSE(app.m_bAborted);

    // Archives of both methods, the member across the volumes, the plain file.
    EXPECT_EQ(ReadC("TIDEWICK/twwin.hlp").substr(0, 12), "Tidewick 4.0");
    EXPECT_EQ(ReadC("TIDEWICK/Pictures/harbour.bmp").size(), 54u + 160 * 120 * 3);
    EXPECT_EQ(ReadC("TIDEWICK/Pictures/harbour.bmp").substr(0, 2), "BM");
    EXPECT_TRUE(ExistsC("TIDEWICK/Calendars/february.cal"));
    EXPECT_TRUE(ExistsC("TIDEWICK/My Calendars/mycal.cal"));
    EXPECT_TRUE(ExistsC("TIDEWICK/readme.txt"));
    EXPECT_TRUE(ExistsC("TIDEWICK/Filters/Import/imfltr.dll"));
    // Pictures are a custom group only.
    EXPECT_FALSE(ExistsC("TIDEWICK/Pictures/sunrise.bmp"));
    EXPECT_TRUE(fs::is_directory(machine_->c() / "TIDEWICK/Data/Alarms"));

    std::string log = ReadC("WINDOWS/twwin4.log");
    for (const char* line : {"[destinations]", "[groups]", "twwin.hlp=0|1|0", "harbour.bmp=2|1|0", "mycal.cal=1000|1|0",
                             "twwin.GID=0|1|0", "wb_list.wbl=0|1|0", "11=Alarms|3|C:\\TIDEWICK\\Data\\Alarms\\",
                             "[SharedDll]", "HKEY_CLASSES_ROOT\\.twp=x"})
        EXPECT_TRUE(HasLine(log, line)) << line << "\n" << log;

    std::string registry = Registry();
    EXPECT_NE(std::string::npos, registry.find("\"Path\"=\"C:\\\\TIDEWICK\\\\\"")) << registry;
    EXPECT_NE(std::string::npos, registry.find("Classes\\.twp]")) << registry;
    // The libraries registered themselves.
    EXPECT_NE(std::string::npos, registry.find("Classes\\Tidewick.proxy]")) << registry;
    EXPECT_NE(std::string::npos, registry.find("imgservr.dll\"=dword:00000001")) << registry;

    // The scheduler's path is quoted on every version.
    EXPECT_EQ(started_, std::vector<std::string>{"\"C:\\TIDEWICK\\twsched.exe\""});
}

TEST_F(CopyPage, WithoutTheProgramGroupOnlyTheLogSectionsAreWritten)
{
    CSetupApp& app = StartWithMedia("", WindowsVersion::NT4, 0);
    CFileGroup* pSamples = NULL;
    ASSERT_TRUE(app.m_pGroups->Lookup("samples", pSamples));
    pSamples->m_bSelected = TRUE;
    std::string before = Registry();
    InstallWith(std::string(kNoStacker) + "wait #115\nclick 1\n");
    EXPECT_TRUE(ExistsC("TIDEWICK/Calendars/january.cal"));
    EXPECT_FALSE(ExistsC("TIDEWICK/twwin.hlp"));
    std::string log = ReadC("WINDOWS/twwin4.log");
    EXPECT_TRUE(HasLine(log, "[groups]")) << log;
    EXPECT_FALSE(HasLine(log, "twwin.GID=0|1|0")) << log;
    EXPECT_EQ(before, Registry());
    EXPECT_TRUE(started_.empty());
}

TEST_F(CopyPage, StackerAnswersAreKeptWithinFiveToFifty)
{
    struct Case {
        const char* typed;
        const char* button;
        int stored;
    };
    const Case cases[] = {{"3", "1", 5}, {"70", "1", 50}, {"twelve", "1", 5}, {"12", "1", 12}, {"12", "2", 0}};
    CSetupApp& app = Start("");
    for (const Case& c : cases) {
        app.m_pInstallSettings->SetFileCopyDelayInterval(5);
        automation::SetFailureHandler([&](int line, const std::string& why) {
            ADD_FAILURE() << c.typed << ": line " << line << ": " << why;
            automation::Detach();
        });
        ASSERT_FALSE(automation::RunScript(std::string("wait #143\nexpect 1036 5\ntype 1036 ") + c.typed +
                                           "\nclick " + c.button + "\n"));
        int nDelay = app.m_pInstallSettings->GetFileCopyDelayInterval();
        CStackerDialog dialog(NULL, nDelay);
        dialog.DoModal();
        automation::Detach();
        EXPECT_EQ(c.stored, nDelay) << c.typed;
    }
    Discard();
}

TEST(CopyPageFigures, ThePercentageStaysBelowHundredUntilTheEndAndNeverOverflows)
{
    struct Case {
        DWORD written, size;
        int percent;
    };
    const Case cases[] = {
        {0, 0, 0},
        {1, 1, 50},
        {4096, 8192, 49},
        {8192, 8192, 99},
        // The products of large files stay exact in 64 bits.
        {0x7FFFFFFF, 0xFFFFFFF0, 50},
        // A damaged header's largest size divides by 2^32, not by 0.
        {0xFFFFFFFF, 0xFFFFFFFF, 99},
        // More written than the header said: never above 100.
        {50000, 10, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.percent, CCopyProgressPage::FilePercent(c.written, c.size)) << c.written << "/" << c.size;
}

TEST(CopyPageFigures, TheSchedulerCommandIsQuoted)
{
    EXPECT_STREQ("\"C:\\Program Files\\Tidewick\\twsched.exe\"",
                 CCopyProgressPage::SchedulerCommand("C:\\Program Files\\Tidewick\\"));
}

TEST_F(CopyPage, CancelAnsweredNoGoesOnAndYesEndsOn116WithoutTemporaryFiles)
{
    CSetupApp& app = StartWithMedia("", WindowsVersion::Win95, 4);
    auto before = Tree();
    std::string trace = InstallWith(std::string(kNoStacker) +
                                    "wait #108\n"
                                    "snapshot copy-108.png\n"
                                    "click 2\n"
                                    "expect-message \"" + kCancelQuestion + "\"\n"
                                    "answer No\n"
                                    "wait #108\n"
                                    "click 2\n"
                                    "answer Yes\n"
                                    "wait #116\n"
                                    "click 1\n");
    std::string pages = PageLines(trace);
    EXPECT_NE(std::string::npos, pages.find("-> No\n")) << pages;
    EXPECT_NE(std::string::npos, pages.find("create #116")) << pages;
    EXPECT_TRUE(app.m_bAborted);
    EXPECT_EQ(NewFilesOutsideTheProduct(Tree(), before), std::vector<std::string>{});
    // The installer unpacks under eight hex digits and the target's extension.
    for (const auto& [path, bytes] : Tree()) {
        std::string stem = fs::path(path).stem().string();
        EXPECT_FALSE(stem.size() == 8 && stem.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos) << path;
    }
    // Nothing after the copy ran.
    EXPECT_TRUE(started_.empty());
    EXPECT_FALSE(HasLine(ReadC("WINDOWS/twwin4.log"), "[groups]"));
}

TEST_F(CopyPage, ADamagedMemberIsReportedAndContinueGoesOnWhileCancelLeadsTo116)
{
    struct Case {
        const char* switches;
        const char* button;
        const char* last;
    } cases[] = {
        {"", "1", "wait #115\n"},
        {"", "2", "wait #116\n"},
        // Run from the source, a file that is missing leaves nothing complete.
        {"/N", "1", "wait #116\n"},
    };
    for (const Case& c : cases) {
        const char* button = c.button;
        SCOPED_TRACE(std::string(c.switches) + button);
        started_.clear();
        CSetupApp& app = StartWithMedia(c.switches, WindowsVersion::Win95);
        // One flipped byte in the data of the first member of the samples.
        fs::path archive = Cdrom() / "samples.ar1";
        std::string bytes = platform::machine::testing::ReadHostFile(archive);
        bytes[8 + 346 + 10] ^= 0x20;
        std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
        bool goOn = std::string(button) == "1";
        std::string trace = InstallWith(std::string(kNoStacker) +
                                        "wait #1544\n"
                                        "snapshot copy-damaged.png\n"
                                        "expect 140 \"Archive file damaged (CRC Mismatch)\"\n"
                                        "click " + button + "\n" + c.last + "click 1\n");
        EXPECT_EQ(!goOn, bool(app.m_bAborted));
        if (*c.switches == '\0') {
            EXPECT_FALSE(ExistsC("TIDEWICK/Calendars/january.cal"));
        }
        // Continue goes on to the work after copying.
        EXPECT_EQ(goOn, !started_.empty()) << trace;
        TearDown();
        SetUp();
    }
}

TEST_F(CopyPage, AFileInUseLeadsToTheRestartPageAndTheRestartPutsItInPlace)
{
    StartWithMedia("", WindowsVersion::Win95);
    fs::create_directories(machine_->c() / "TIDEWICK");
    std::ofstream(machine_->c() / "TIDEWICK/twwin.hlp") << "old help";
    fs::last_write_time(machine_->c() / "TIDEWICK/twwin.hlp",
                        fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 30));
    engine_testing::Holder holder("C:\\TIDEWICK\\twwin.hlp", machine_->dir() / "holding");
    ASSERT_TRUE(holder.Holding());

    std::string trace = InstallWith(std::string(kNoStacker) + "wait #138\nsnapshot copy-138.png\nclick 2\n");
    EXPECT_NE(std::string::npos, PageLines(trace).find("create #138")) << trace;
    EXPECT_EQ("old help", ReadC("TIDEWICK/twwin.hlp"));

    // The holder lets go and ends, then the restart.
    holder.Release();
    std::string reboot = std::string(TW_BIN_DIR) + "/tw-reboot";
    ASSERT_EQ(0, std::system(reboot.c_str()));
    EXPECT_EQ(ReadC("TIDEWICK/twwin.hlp").substr(0, 12), "Tidewick 4.0");
}

TEST_F(CopyPage, AFullDiskIsReportedAndLeavesNoHalfWrittenFile)
{
    StartWithMedia("", WindowsVersion::Win95);
    // The members of the media's archives, with the sizes they unpack to.
    std::map<std::string, size_t> sizes;
    uint64_t mainBytes = 0;
    for (const char* archive : {"twwin.ar1", "samples.ar1", "pictures.ar1"}) {
        std::string list = (SampleMedia() / "list.txt").string();
        std::string command = std::string(TW_BIN_DIR) + "/tw-mfarc list '" + (SampleMedia() / "SETUP" / archive).string() +
                              "' > '" + list + "'";
        ASSERT_EQ(0, std::system(command.c_str()));
        std::istringstream lines(platform::machine::testing::ReadHostFile(list));
        std::string name;
        size_t size = 0;
        std::string rest;
        while (lines >> name >> size && std::getline(lines, rest)) {
            sizes[name] = size;
            if (std::string(archive) == "twwin.ar1") mainBytes += size;
        }
    }
    ASSERT_GT(mainBytes, 0u);

    // Drive C: gets a table that counts its free space: room for half of the
    // program's files, however large the build made them.
    uint64_t used = 0;
    for (const auto& entry : fs::recursive_directory_iterator(machine_->c()))
        used += entry.is_directory() ? 1 : (entry.file_size() + 511) / 512;
    machine_->SetDrives("C=drive_c,3,TIDEWICK,1,0,1,512,*," + std::to_string(used + mainBytes / 2 / 512));

    std::string trace = InstallWith(std::string(kNoStacker) +
                                    "wait #1544\n"
                                    "snapshot copy-diskfull.png\n"
                                    "expect 140 \"Disk full\"\n"
                                    "click 2\n"
                                    "wait #116\n"
                                    "click 1\n");
    EXPECT_NE(std::string::npos, PageLines(trace).find("create #116")) << trace;

    // Whatever has its final name is whole: its size is the member's.
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(machine_->c() / "TIDEWICK")) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().filename().string();
        if (!sizes.count(name)) continue;
        ++files;
        EXPECT_EQ(sizes[name], entry.file_size()) << name;
    }
    for (const auto& [path, bytes] : Tree()) {
        std::string stem = fs::path(path).stem().string();
        EXPECT_FALSE(stem.size() == 8 && stem.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos) << path;
    }
    EXPECT_GT(files, 0u);
}
