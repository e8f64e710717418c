// Program items: the targets records, shortcuts read back by an independent
// reader, the Program Manager conversation on NT 3.51, and page 106.
#include <program_group_page.h>
#include <program_item.h>
#include <program_manager_dde.h>
#include <install_ids.h>
#include <setup_ids.h>
#include <uninstall_log.h>
#include <windows.h>

#include "setup_fixture.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using platform::machine::WindowsVersion;
using platform::machine::testing::ReadHostFile;
using ProgramItems = SetupTest;

namespace {

std::string Output(const std::string& command)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::array<char, 512> buffer;
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    return out;
}

uint32_t Le(const std::string& bytes, size_t at, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return v;
}

const char kTargets[] = "[targets]\r\n"
                        "TW.EXE=1|1604|0|Tidewick|/S|tw.ico|C:\\OLD\\TW.EXE\r\n"
                        "notes.exe=0|-1|1|Notes 1.5||\r\n"
                        "twhelp.exe=2\r\n";

// The items of kTargets in the application, the programs in destination 0.
void PrepareItems(CSetupApp& app, const fs::path& c)
{
    fs::create_directories(c / "TWWIN40");
    std::ofstream(c / "SETUP.INI") << kTargets;
    app.m_pDestinations->SetPath(0, "C:\\TWWIN40");
    app.m_pProgramItems->ReadFromProfile("C:\\SETUP.INI");
    app.UpdateProgramItemPath("tw.exe", "C:\\TWWIN40\\TW.EXE");
    app.UpdateProgramItemPath("NOTES.EXE", "C:\\TWWIN40\\NOTES.EXE");
}

CWnd* PageControl(int id)
{
    CWizardPage* page = GetCurrentPage();
    return page != NULL ? page->GetDlgItem(id) : NULL;
}

std::vector<std::string> ListLines(CWnd* list)
{
    std::vector<std::string> lines;
    int n = static_cast<int>(list->SendMessage(LB_GETCOUNT));
    for (int i = 0; i < n; ++i) {
        char text[256] = {};
        list->SendMessage(LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        lines.push_back(text);
    }
    return lines;
}

CWizardPage* StandInNextPages(int nPage)
{
    return nPage == IDD_SUMMARY32 || nPage == IDD_COPY_PROGRESS ? new CClosingPage(IDD_FINISH, kEndOfSetup) : NULL;
}

}  // namespace

TEST_F(ProgramItems, TargetsRecordsReadAndWriteWithKeysOfAnyCase)
{
    CSetupApp& app = Start("");
    PrepareItems(app, machine_->c());
    CProgramItemMap& items = *app.m_pProgramItems;
    ASSERT_EQ(items.GetCount(), 3);
    CProgramItem* item = NULL;
    ASSERT_TRUE(items.Lookup("Tw.Exe", item));
    EXPECT_EQ(item->m_nIconIndex, 1);
    EXPECT_EQ(item->m_nHotKey, 1604);
    EXPECT_STREQ(item->m_strArguments, "/S");
    EXPECT_STREQ(item->m_strIconFile, "tw.ico");
    EXPECT_STREQ(item->m_path, "C:\\TWWIN40\\TW.EXE");  // the installed file
    // A record short of fields: missing texts are empty, missing numbers 0.
    ASSERT_TRUE(items.Lookup("TWHELP.EXE", item));
    EXPECT_EQ(item->m_nIconIndex, 2);
    EXPECT_EQ(item->m_nHotKey, 0);
    EXPECT_STREQ(item->m_strDescription, "");
    EXPECT_STREQ(item->m_path, "");  // never installed: keeps its record's path
    items.SetAt(new CProgramItem("TWHELP.exe", 5, "Help", "", -1, 0, ""));
    EXPECT_EQ(items.GetCount(), 3);

    app.WriteTargetsSection("C:\\OUT.LOG");
    CProgramItemMap back;
    back.ReadFromProfile("C:\\OUT.LOG");
    ASSERT_TRUE(back.Lookup("notes.exe", item));
    EXPECT_EQ(item->m_nHotKey, -1);
    EXPECT_EQ(item->m_nShowMinimized, 1);
    EXPECT_STREQ(item->m_strDescription, "Notes 1.5");
    EXPECT_STREQ(item->m_path, "C:\\TWWIN40\\NOTES.EXE");
    char value[100] = {};
    GetPrivateProfileString("targets", "twhelp.exe", "", value, sizeof value, "C:\\OUT.LOG");
    EXPECT_STREQ(value, "5|-1|0|Help|||");

    back.PointAtSource("D:\\SETUP");
    ASSERT_TRUE(back.Lookup("tw.exe", item));
    EXPECT_STREQ(item->m_path, "D:\\SETUP\\tw.exe");
    Discard();
}

TEST_F(ProgramItems, ShortcutsOnWindows95ReadBackAndGoAgainOnRemoval)
{
    if (std::system("command -v lnkinfo >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "lnkinfo (liblnk-utils) is not installed";
    CSetupApp& app = Start("");
    PrepareItems(app, machine_->c());
    std::ofstream(machine_->c() / "TWWIN40" / "TW.EXE") << "program";
    app.m_strCompany = "Tidewick 4.0";
    app.m_pProgramItems->CreateAll();

    fs::path programs = machine_->c() / "WINDOWS" / "Start Menu" / "Programs";
    fs::path folder = programs / "Tidewick 4.0";
    std::string tw = Output("lnkinfo -c windows-1252 '" + (folder / "Tidewick.lnk").string() + "' 2>&1");
    for (const char* expected : {
             "Local path\t\t\t: C:\\TWWIN40\\TW.EXE\n",  // the arguments are not glued on
             "Command line arguments\t\t: /S\n",
             "Working directory\t\t: C:\\TWWIN40\n",
             "Description\t\t\t: Tidewick\n",
             "Icon location\t\t\t: C:\\TWWIN40\\tw.ico\n",
             "Icon index\t\t\t: 1\n",
         })
        EXPECT_NE(tw.find(expected), std::string::npos) << expected << "\n" << tw;
    std::string bytes = ReadHostFile(folder / "Tidewick.lnk");
    ASSERT_GE(bytes.size(), 76u);
    EXPECT_EQ(Le(bytes, 0x40, 2), 1604u);
    EXPECT_EQ(Le(bytes, 0x3C, 4), 1u);  // normal

    // A dot in the description cuts the file name there; hot key -1 is none.
    bytes = ReadHostFile(folder / "Notes 1.lnk");
    ASSERT_GE(bytes.size(), 76u);
    EXPECT_EQ(Le(bytes, 0x40, 2), 0u);
    EXPECT_EQ(Le(bytes, 0x3C, 4), 7u);  // minimised, as a shortcut keeps it

    std::string scheduler =
        Output("lnkinfo '" + (programs / "StartUp" / "Tidewick Scheduler.lnk").string() + "' 2>&1");
    EXPECT_NE(scheduler.find("Local path\t\t\t: C:\\TWWIN40\\twsched.exe\n"), std::string::npos) << scheduler;
    EXPECT_EQ(Le(ReadHostFile(programs / "StartUp" / "Tidewick Scheduler.lnk"), 0x3C, 4), 7u);

    // Uninstalling: the log names the folder; the last removal takes it.
    WritePrivateProfileString(PMGROUP_SECTION, PMGROUP_KEY, "Tidewick 4.0", *app.m_pProfilePath);
    for (const char* key : {"tw.exe", "notes.exe"}) {
        CProgramItem* item = NULL;
        ASSERT_TRUE(app.m_pProgramItems->Lookup(key, item));
        app.m_pProgramItems->RemoveItem(item);
    }
    EXPECT_TRUE(fs::exists(folder / "twhelp.lnk") || fs::exists(folder / ".lnk"));
    CProgramItem* help = NULL;
    ASSERT_TRUE(app.m_pProgramItems->Lookup("twhelp.exe", help));
    app.m_pProgramItems->RemoveItem(help);
    EXPECT_FALSE(fs::exists(folder));

    // With no program folder the links are in Programs, which stays even
    // when nothing else is left in it.
    fs::remove_all(programs / "StartUp");
    app.m_strCompany = "";
    app.m_pProgramItems->CreateAll();
    EXPECT_TRUE(fs::exists(programs / "Tidewick.lnk"));
    WritePrivateProfileString(PMGROUP_SECTION, PMGROUP_KEY, "", *app.m_pProfilePath);
    for (POSITION pos = app.m_pProgramItems->GetStartPosition(); pos != NULL;) {
        CString key;
        app.m_pProgramItems->RemoveItem(app.m_pProgramItems->GetNextItem(pos, key));
    }
    EXPECT_TRUE(fs::is_directory(programs));
    EXPECT_TRUE(fs::is_empty(programs));

    // A folder name from the log that leads out of Programs is not acted on.
    std::ofstream(machine_->c() / "WINDOWS" / "Tidewick.lnk") << "not ours";
    WritePrivateProfileString(PMGROUP_SECTION, PMGROUP_KEY, "..", *app.m_pProfilePath);
    CProgramItem* item = NULL;
    ASSERT_TRUE(app.m_pProgramItems->Lookup("tw.exe", item));
    app.m_pProgramItems->RemoveItem(item);
    EXPECT_TRUE(fs::exists(machine_->c() / "WINDOWS" / "Tidewick.lnk"));
    Discard();
}

TEST_F(ProgramItems, TheUninstallerRemovesAnItemWithItsOwnProgramAndTheSchedulersItem)
{
    CSetupApp& app = Start("");
    PrepareItems(app, machine_->c());
    app.m_strCompany = "Tidewick 4.0";
    TheProgramItemWork().CreateAll();
    WritePrivateProfileString(PMGROUP_SECTION, PMGROUP_KEY, "Tidewick 4.0", *app.m_pProfilePath);
    fs::path programs = machine_->c() / "WINDOWS" / "Start Menu" / "Programs";
    // A file of the item's name elsewhere is not the item's program.
    TheProgramItemWork().RemoveItemOf("TW.EXE", "C:\\OTHER\\TW.EXE");
    EXPECT_TRUE(fs::exists(programs / "Tidewick 4.0" / "Tidewick.lnk"));
    TheProgramItemWork().RemoveItemOf("TW.EXE", "c:\\twwin40\\tw.exe");
    EXPECT_FALSE(fs::exists(programs / "Tidewick 4.0" / "Tidewick.lnk"));
    EXPECT_TRUE(fs::exists(programs / "StartUp" / "Tidewick Scheduler.lnk"));
    TheProgramItemWork().RemoveSchedulerItem();
    EXPECT_FALSE(fs::exists(programs / "StartUp" / "Tidewick Scheduler.lnk"));
    EXPECT_TRUE(fs::is_directory(programs / "StartUp"));
    Discard();
}

TEST(ProgramFolderNames, OnlyOneSafeFolderNamePasses)
{
    for (const char* good : {"", "Tidewick 4.0", "Quenmark", "My Stuff-1", "a.b", "..."})
        EXPECT_TRUE(IsValidProgramFolderName(good)) << good;
    for (const char* bad : {".", "..", "A\\B", "A/B", "C:", "A\"B", "G[1]", "X(2)", "a,b", "x)]"})
        EXPECT_FALSE(IsValidProgramFolderName(bad)) << bad;
}

TEST_F(ProgramItems, OnNT351TheItemsGoThroughProgramManager)
{
    CSetupApp& app = Start("", WindowsVersion::NT351);
    fs::copy_file(TW_PROGMAN, machine_->c() / "WINDOWS" / "progman.exe");
    // The current directory an earlier test left may not exist here, and
    // no program starts in a directory that does not exist.
    ASSERT_TRUE(SetCurrentDirectory("C:\\"));
    PrepareItems(app, machine_->c());
    CProgramItem* help = NULL;
    ASSERT_TRUE(app.m_pProgramItems->Lookup("twhelp.exe", help));
    app.m_pProgramItems->RemoveKey("twhelp.exe");
    delete help;
    app.m_strCompany = "Tidewick 4.0";
    // Program Manager is not running: the first command starts it.
    app.m_pProgramItems->CreateAll();

    WritePrivateProfileString(PMGROUP_SECTION, PMGROUP_KEY, "Tidewick 4.0", *app.m_pProfilePath);
    for (const char* key : {"tw.exe", "notes.exe"}) {
        CProgramItem* item = NULL;
        ASSERT_TRUE(app.m_pProgramItems->Lookup(key, item));
        app.m_pProgramItems->RemoveItem(item);
    }
    TheProgramItemWork().RemoveSchedulerItem();
    {
        CProgramManagerDde progman;
        ASSERT_TRUE(progman.Connect(FALSE)) << ReadHostFile(machine_->dir() / "progman-transcript");
        ASSERT_TRUE(progman.CreateGroup("Left"));
    }
    // Page 106 lists the groups there are.
    GoToPage(IDD_PROGRAM_GROUP);
    ASSERT_NE(PageControl(IDC_EXISTING_FOLDERS), nullptr);
    EXPECT_EQ(ListLines(PageControl(IDC_EXISTING_FOLDERS)), (std::vector<std::string>{"Left", "Main", "Startup"}));
    {
        CProgramManagerDde progman;
        ASSERT_TRUE(progman.Connect(FALSE));
        EXPECT_TRUE(progman.ExecuteFormat("[ExitProgman(1)]"));
    }

    // The transcript without the ends of conversations, whose order against
    // the next start is the server's.
    std::string transcript = ReadHostFile(machine_->dir() / "progman-transcript");
    std::string lines;
    for (size_t pos = 0, end; pos < transcript.size(); pos = end + 1) {
        end = transcript.find('\n', pos);
        std::string line = transcript.substr(pos, end - pos);
        if (line != "disconnect") lines += line + "\n";
    }
    // The items come in the map's order; each comes as these three commands.
    const char* const items[] = {
        "execute [CreateGroup (\"Tidewick 4.0\")] -> ok\n"
        "execute [ReplaceItem (Tidewick)] -> refused\n"
        "execute [AddItem (\"C:\\TWWIN40\\TW.EXE\" /S,\"Tidewick\",C:\\TWWIN40\\tw.ico,1,-1,-1,,1604,0)] -> ok\n",
        "execute [CreateGroup (\"Tidewick 4.0\")] -> ok\n"
        "execute [ReplaceItem (Notes 1.5)] -> refused\n"
        "execute [AddItem (\"C:\\TWWIN40\\NOTES.EXE\" ,\"Notes 1.5\",,0,-1,-1,,,1)] -> ok\n",
        "execute [CreateGroup (\"Tidewick 4.0\")] -> ok\n"
        "execute [ReplaceItem (Uninstall Tidewick 4.0)] -> refused\n"
        "execute [AddItem (\"C:\\TWWIN40\\unsetup.exe\" ,\"Uninstall Tidewick 4.0\",,0,-1,-1,,,0)] -> ok\n",
    };
    std::string install;
    for (const char* item : items) {
        EXPECT_NE(lines.find(item), std::string::npos) << item << "\n" << lines;
        install += item;
    }
    EXPECT_EQ(lines.substr(0, 16), "connect PROGMAN\n");
    std::string rest = lines.substr(16 + install.size());
    EXPECT_EQ(rest,
              "connect PROGMAN\n"
              "execute [CreateGroup (\"Startup\")] -> ok\n"
              "execute [ReplaceItem (Tidewick Scheduler)] -> refused\n"
              "execute [AddItem (\"C:\\TWWIN40\\twsched.exe\",\"Tidewick Scheduler\",\"C:\\TWWIN40\\twsched.exe\",0,-1,-1,"
              ",,0)] -> ok\n"
              "connect PROGMAN\n"
              "execute [CreateGroup (\"Tidewick 4.0\")] -> ok\n"
              "execute [DeleteItem (Tidewick)] -> ok\n"
              "execute [DeleteGroup(\"Tidewick 4.0\")] -> ok\n"
              "connect PROGMAN\n"
              "execute [CreateGroup (\"Tidewick 4.0\")] -> ok\n"
              "execute [DeleteItem (Notes 1.5)] -> refused\n"
              "execute [DeleteGroup(\"Tidewick 4.0\")] -> ok\n"
              "connect PROGMAN\n"
              "execute [CreateGroup (\"Startup\")] -> ok\n"
              "execute [DeleteItem (Tidewick Scheduler)] -> ok\n"
              "connect PROGMAN\n"
              "execute [CreateGroup (\"Left\")] -> ok\n"
              "connect PROGMAN\n"
              "request Progman -> ok\n"
              "connect PROGMAN\n"
              "execute [ExitProgman(1)] -> ok\n");
    Discard();
}

TEST_F(ProgramItems, WithoutAnAnsweringProgramManagerTheCommandsFail)
{
    CSetupApp& app = Start("", WindowsVersion::NT351);
    // A program of that name in the current directory is not the Windows
    // directory's Program Manager and is never started.
    fs::create_directories(machine_->c() / "SETUP");
    fs::copy_file(TW_PROGMAN, machine_->c() / "SETUP" / "progman.exe");
    ASSERT_TRUE(SetCurrentDirectory("C:\\SETUP"));
    PrepareItems(app, machine_->c());
    app.m_strCompany = "Tidewick 4.0";
    app.m_pProgramItems->CreateAll();
    GoToPage(IDD_PROGRAM_GROUP);
    ASSERT_NE(PageControl(IDC_EXISTING_FOLDERS), nullptr);
    EXPECT_TRUE(ListLines(PageControl(IDC_EXISTING_FOLDERS)).empty());
    EXPECT_FALSE(fs::exists(machine_->dir() / "progman-transcript"));
    EXPECT_FALSE(fs::exists(machine_->dir() / "dde" / "PROGMAN"));

    // A Program Manager that starts but never answers: the command fails
    // once its start has had its time. That wait runs on the host's clock,
    // so only its lower end is sure.
    fs::copy_file("/bin/true", machine_->c() / "WINDOWS" / "progman.exe");
    DWORD saved = CProgramManagerDde::s_dwStartWait;
    CProgramManagerDde::s_dwStartWait = 300;
    auto before = std::chrono::steady_clock::now();
    {
        CProgramManagerDde progman;
        EXPECT_FALSE(progman.CreateGroup("Tidewick 4.0"));
        EXPECT_FALSE(progman.IsConnected());
    }
    auto took = std::chrono::steady_clock::now() - before;
    CProgramManagerDde::s_dwStartWait = saved;
    EXPECT_GE(took, std::chrono::milliseconds(300));
    Discard();
}

TEST_F(ProgramItems, ThePageListsPlainFoldersAndRefusesAnUnsafeName)
{
    CSetupApp& app = Start("");
    fs::path programs = machine_->c() / "WINDOWS" / "Start Menu" / "Programs";
    fs::create_directories(programs / "Accessories");
    fs::create_directories(programs / "Games");
    ASSERT_TRUE(SetFileAttributes("C:\\WINDOWS\\Start Menu\\Programs\\Games", FILE_ATTRIBUTE_READONLY));
    std::ofstream(programs / "readme.txt") << "a file";
    SetExtraPages(StandInNextPages);
    GoToPage(IDD_PROGRAM_GROUP);
    ASSERT_NE(PageControl(IDC_EXISTING_FOLDERS), nullptr);
    EXPECT_EQ(ListLines(PageControl(IDC_EXISTING_FOLDERS)), (std::vector<std::string>{"Accessories", "StartUp"}));
    std::string trace = RunWith("wait #106\n"
                                "expect 1006 Quenmark\n"
                                "pick 1007 Accessories\n"
                                "expect 1006 Accessories\n"
                                "type 1006 \"Tide [wick]\"\n"
                                "click 1\n"
                                "answer OK\n"
                                "wait #106\n"
                                "type 1006 ..\n"
                                "click 1\n"
                                "answer OK\n"
                                "type 1006 \"Tidewick 4.0\"\n"
                                "snapshot page106.png window\n"
                                "click 1\n"
                                "wait #115\n"
                                "click 1\n");
    std::string lines = PageLines(trace);
    EXPECT_EQ(lines.substr(0, lines.find("create #115")),
              "create #106 \"Select Program Group\"\n"
              "message \"Tidewick 4.0 Setup\" \"A program folder name cannot contain any of the characters \\\\ / : \\\" [ ] "
              "( ) , and cannot be . or ..\\n\\nPlease type another name.\" -> OK\n"
              "message \"Tidewick 4.0 Setup\" \"A program folder name cannot contain any of the characters \\\\ / : \\\" [ ] "
              "( ) , and cannot be . or ..\\n\\nPlease type another name.\" -> OK\n")
        << lines;
    EXPECT_STREQ(app.m_strCompany, "Tidewick 4.0");
    char value[64] = {};
    GetPrivateProfileString(PMGROUP_SECTION, PMGROUP_KEY, "", value, sizeof value, "C:\\WINDOWS\\twwin4.log");
    EXPECT_STREQ(value, "Tidewick 4.0");
}

TEST_F(ProgramItems, InBatchFromTheSourceThePageListsNothingAndSelectsTheTypicalSetup)
{
    CSetupApp& app = Start("/B /N");
    fs::create_directories(machine_->c() / "WINDOWS" / "Start Menu" / "Programs" / "Accessories");
    app.m_strCompany = "Kept";
    SetExtraPages(StandInNextPages);
    GoToPage(IDD_PROGRAM_GROUP);
    ASSERT_NE(PageControl(IDC_EXISTING_FOLDERS), nullptr);
    EXPECT_TRUE(ListLines(PageControl(IDC_EXISTING_FOLDERS)).empty());
    EXPECT_EQ(GetCurrentPage()->GetNextPage(), IDD_COPY_PROGRESS);
    RunWith("wait #106\nexpect 1006 Kept\nclick 1\nwait #115\nclick 1\n");
    char value[64] = {};
    GetPrivateProfileString(PMGROUP_SECTION, PMGROUP_KEY, "", value, sizeof value, "C:\\WINDOWS\\twwin4.log");
    EXPECT_STREQ(value, "Kept");
}
