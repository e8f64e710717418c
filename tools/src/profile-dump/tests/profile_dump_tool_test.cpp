// The form of tools/profile-dump over a script with every construct of the
// language, on a host path and on a machine path, and its failures.
#include "tests/run_tool.h"

#include "temp_machine.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using platform::kernel::test::RunTool;
using platform::kernel::test::TempFolder;
using platform::machine::testing::TempMachine;

namespace {

const std::string kTool = std::string(TW_BIN_DIR) + "/tw-profile-dump";

// CR LF line ends as the media have them; a Ctrl-Z ends the script before [Hidden].
const char kScript[] =
    "; Tidewick settings script\r\n"
    "[ interface ]\r\n"
    "WelcomeTitle = \"Welcome to\tTidewick\" ; tab inside quotes\r\n"
    "InstallName = Tidewick\r\n"
    "PMGroup = \"C:\\TW\\Group [4.0]; #1 = best\"\r\n"
    "Files =\r\n"
    "  a.dll\r\n"
    "  \"b c.dll\" \"d.dll\" last.dll\r\n"
    "; between members\r\n"
    "  e.dll ; after a member\r\n"
    "Next = 1\r\n"
    "#include \"extra.ini\"\r\n"
    "Broken = two words\r\n"
    "ignored = lost\r\n"
    "[Registry]\r\n"
    "key = HKEY_CURRENT_USER\\Software\\Tidewick\r\n"
    "data = \"caf\xE9\"\r\n"
    "\r\n"
    "\x1A[Hidden]\r\n"
    "k=v\r\n";
const char kExtra[] =
    "Extra = \"from include\"\r\n"
    "List =\r\n"
    "x\r\n";

std::string X(int n) {
    std::string out;
    while (n-- > 0) out += "x\n";
    return out;
}

const std::string kToSection = "*** State change - Start -> Section via open brace\n";

const std::string kDump =
    "[interface]\n"
    "WelcomeTitle = [Welcome to\\tTidewick]\n"
    "InstallName = [Tidewick]\n"
    "PMGroup = [C:\\TW\\Group [4.0]; #1 = best]\n"
    "Files = [a.dll] [b c.dll] [d.dll] [last.dll] [e.dll]\n"
    "Next = [1]\n"
    "Extra = [from include]\n"
    "List = [x]\n"
    "Broken = [two]\n"
    "[Registry]\n"
    "key = [HKEY_CURRENT_USER\\Software\\Tidewick]\n"
    "data = [caf\\xE9]\n"
    "--- trace\n" +
    X(2) /* the comment */ + kToSection + X(2) /* "]" and its line end */ + X(6) /* WelcomeTitle */ +
    X(4) /* InstallName */ + X(5) /* PMGroup */ + X(3) /* Files = */ + X(2) /* a.dll */ + X(6) /* three members */ +
    X(2) /* the comment between */ + X(3) /* e.dll and its comment */ + X(4) /* Next = 1 */ +
    X(4) /* the directive */ + X(10) /* extra.ini */ + X(3) /* Broken = two */ + kToSection + X(2) +
    X(4) /* key */ + X(5) /* data */ +
    "--- found\n"
    "Comment\\t-> Tidewick settings script\n"
    "Section Name\\t->interface\n"
    "Found key \\t->WelcomeTitle\n"
    "Found quoted single value\\t->Welcome to\\tTidewick\n"
    "Comment\\t-> tab inside quotes\n"
    "Found key \\t->InstallName\n"
    "Found single value \\t->Tidewick\n"
    "Found key \\t->PMGroup\n"
    "Found quoted single value\\t->C:\\TW\\Group [4.0]; #1 = best\n"
    "Found key \\t->Files\n"
    "Found value list member\\t->a.dll\n"
    "Found value list member\\t->b c.dll\n"
    "Found value list member\\t->d.dll\n"
    "Found value list member\\t->last.dll\n"
    "Comment\\t-> between members\n"
    "Found value list member\\t->e.dll\n"
    "Comment\\t-> after a member\n"
    // After a list member, a word with "=" names the next key.
    "Found key\\t->Next\n"
    "Found single value \\t->1\n"
    "Found key \\t->Extra\n"
    "Found quoted single value\\t->from include\n"
    "Found key \\t->List\n"
    "Found value list member\\t->x\n"
    "Found key\\t->Broken\n"
    "Found single value \\t->two\n"
    "Section Name\\t->Registry\n"
    "Found key \\t->key\n"
    "Found single value \\t->HKEY_CURRENT_USER\\Software\\Tidewick\n"
    "Found key \\t->data\n"
    "Found quoted single value\\t->caf\\xE9\n"
    "--- errors\n"
    "Line 13-> Broken = two words\\x0A\n"
    "Line 14-> ignored = lost\\x0A\n"
    "Line 14-> ignored = lost\\x0A\n"
    "Line 14-> ignored = lost\\x0A\n";

void WriteScripts(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "qm_setup.ini", std::ios::binary) << kScript;
    std::ofstream(dir / "extra.ini", std::ios::binary) << kExtra;
}

TEST(ProfileDumpTool, AHostScriptOutsideEveryMachineFindsItsIncludesBesideIt) {
    TempMachine machine;
    TempFolder folder;
    WriteScripts(folder.path() / "media");
    auto run = RunTool(kTool, {(folder.path() / "media" / "qm_setup.ini").string()}, machine.dir());
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, kDump);
    EXPECT_EQ(run.err, "");
}

TEST(ProfileDumpTool, AScriptInTheMachine) {
    TempMachine machine;
    WriteScripts(machine.dir() / "cdrom" / "SETUP");
    auto run = RunTool(kTool, {"D:\\SETUP\\QM_SETUP.INI"}, machine.dir());
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, kDump);
    // The same file by its host path is read where it lies in the machine.
    run = RunTool(kTool, {(machine.dir() / "cdrom" / "SETUP" / "qm_setup.ini").string()}, machine.dir());
    EXPECT_EQ(run.out, kDump);
}

TEST(ProfileDumpTool, FailuresAndHelp) {
    TempMachine machine;
    const struct {
        std::vector<std::string> args;
        int code;
        const char* err;
    } cases[] = {
        {{}, 2, "profile-dump: missing SCRIPT\n"},
        {{"a.ini", "b.ini"}, 2, "profile-dump: too many arguments\n"},
        {{"C:\\NONE.INI"}, 1, "profile-dump: cannot open C:\\NONE.INI\n"},
        {{"/nonexistent/qm_setup.ini"}, 1, "profile-dump: cannot open /nonexistent/qm_setup.ini\n"},
        {{"C:\\WINDOWS"}, 1, "profile-dump: cannot open C:\\WINDOWS\n"},
    };
    for (const auto& c : cases) {
        auto run = RunTool(kTool, c.args, machine.dir());
        EXPECT_EQ(run.code, c.code) << ::testing::PrintToString(c.args);
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.err);
        EXPECT_EQ(run.out, "");
    }
    auto help = RunTool(kTool, {"--help"}, machine.dir());
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("usage: tools/profile-dump SCRIPT\n", 0), 0u);
}

}  // namespace
