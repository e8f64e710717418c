#include "temp_machine.h"

#include "progman/commands.h"
#include "progman/groups.h"

#include <ddeml.h>
#include <winbase.h>
#include <winprofile.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

using namespace platform::dde::progman;
using platform::machine::testing::ReadHostFile;
using platform::machine::testing::TempMachine;

namespace {

std::string Show(const std::optional<std::vector<Command>>& commands)
{
    if (!commands) return "(bad)";
    std::string out;
    for (const Command& c : *commands) {
        out += c.name + "(";
        for (size_t i = 0; i < c.args.size(); ++i) out += (i ? "|" : "") + c.args[i];
        out += ")";
    }
    return out;
}

}  // namespace

TEST(ProgmanCommands, ParsesTheCommandFormsClientsSend)
{
    const struct {
        const char* text;
        const char* parsed;
    } cases[] = {
        {"[CreateGroup (\"Tidewick 4.0\")]", "CreateGroup(Tidewick 4.0)"},
        {"[DeleteGroup(\"A, B\")]", "DeleteGroup(A, B)"},
        {"[ReplaceItem (Tidewick Scheduler)]", "ReplaceItem(Tidewick Scheduler)"},
        {"[AddItem (\"C:\\TW\\TW.EXE\" /U,\"Remove\",C:\\TW\\TW.EXE,0,-1,-1,,,0)]",
         "AddItem(\"C:\\TW\\TW.EXE\" /U|Remove|C:\\TW\\TW.EXE|0|-1|-1|||0)"},
        {"[AddItem (\"C:\\TW\\TW.EXE\" ,\"Tidewick\",,0,-1,-1,,5,1)]", "AddItem(C:\\TW\\TW.EXE|Tidewick||0|-1|-1||5|1)"},
        {" [ShowGroup(G,1)] [ExitProgman()]", "ShowGroup(G|1)ExitProgman()"},
        {"", ""},
        {"[CreateGroup (\"open)]", "(bad)"},
        {"[CreateGroup (\"x\")", "(bad)"},
        {"[CreateGroup \"x\"]", "(bad)"},
        {"junk[CreateGroup (x)]", "(bad)"},
        {"[CreateGroup (x)] junk", "(bad)"},
        {"[(x)]", "(bad)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Show(ParseCommands(c.text)), c.parsed) << c.text;
}

TEST(ProgmanGroups, CommandsActOnTheActiveGroupAndPersist)
{
    TempMachine tm({platform::machine::WindowsVersion::NT351});
    // Without the groups a fresh machine has.
    std::filesystem::remove(tm.c() / "WINDOWS" / "progman.ini");
    auto run = [](GroupStore& store, const char* text) {
        auto commands = ParseCommands(text);
        bool ok = commands.has_value();
        for (const Command& c : commands.value_or(std::vector<Command>{})) ok = ok && store.Run(c);
        return ok;
    };
    {
        GroupStore store("C:\\WINDOWS");
        EXPECT_FALSE(run(store, "[AddItem (x.exe)]"));  // no active group yet
        EXPECT_TRUE(run(store, "[CreateGroup (\"Tidewick 4.0\")]"));
        EXPECT_TRUE(run(store, "[AddItem (\"C:\\TW\\A.EXE\" ,\"A\",,0,-1,-1,,,0)]"));
        EXPECT_TRUE(run(store, "[AddItem (\"C:\\TW\\B.EXE\" /x)]"));  // named after its program
        EXPECT_TRUE(run(store, "[AddItem (C:\\TW\\C.EXE,\"C\")]"));
        EXPECT_FALSE(run(store, "[ReplaceItem (Missing)]"));
        EXPECT_TRUE(run(store, "[ReplaceItem (a)][AddItem (\"C:\\TW\\A2.EXE\",\"A\")]"));  // keeps its place
        EXPECT_TRUE(run(store, "[CreateGroup (\"Other\", \"C:\\..\\..\\evil.grp\")]"));
        EXPECT_TRUE(run(store, "[CreateGroup (\"tidewick 4.0\")][DeleteItem (C)]"));
        EXPECT_FALSE(run(store, "[DeleteItem (C)]"));
        EXPECT_FALSE(run(store, "[Format (C:)]"));
        EXPECT_EQ(store.GroupList(), "Tidewick 4.0\r\nOther\r\n");
    }
    GroupStore again("C:\\WINDOWS");
    ASSERT_EQ(again.Groups().size(), 2u);
    const Group& g = again.Groups()[0];
    EXPECT_EQ(g.file, "C:\\WINDOWS\\TIDEWICK.GRP");
    EXPECT_EQ(again.Groups()[1].file, "C:\\WINDOWS\\OTHER.GRP");  // never the path the client gave
    ASSERT_EQ(g.items.size(), 2u);
    EXPECT_EQ(g.items[0].name, "A");
    EXPECT_EQ(g.items[0].commandLine, "C:\\TW\\A2.EXE");
    EXPECT_EQ(g.items[1].name, "B");
    EXPECT_EQ(g.items[1].commandLine, "\"C:\\TW\\B.EXE\" /x");
    char value[64] = {};
    GetPrivateProfileString("Groups", "Group1", "", value, sizeof value, "C:\\WINDOWS\\progman.ini");
    EXPECT_STREQ(value, "C:\\WINDOWS\\TIDEWICK.GRP");
    EXPECT_TRUE(run(again, "[DeleteGroup(\"TIDEWICK 4.0\")]"));
    EXPECT_FALSE(run(again, "[DeleteGroup(\"Tidewick 4.0\")]"));
    EXPECT_FALSE(std::filesystem::exists(tm.c() / "WINDOWS" / "TIDEWICK.GRP"));
    EXPECT_EQ(GroupStore("C:\\WINDOWS").GroupList(), "Other\r\n");
}

TEST(ProgmanProgram, AnswersTheProgmanServiceAndKeepsATranscript)
{
    TempMachine tm({platform::machine::WindowsVersion::NT351});
    std::filesystem::copy_file(TW_PROGMAN, tm.c() / "WINDOWS" / "progman.exe");
    ASSERT_GT(WinExec("C:\\WINDOWS\\progman.exe", 1), 31u);
    DWORD inst = 0;
    ASSERT_EQ(DdeInitialize(&inst, nullptr, APPCMD_CLIENTONLY, 0), static_cast<UINT>(DMLERR_NO_ERROR));
    HSZ name = DdeCreateStringHandle(inst, "PROGMAN", CP_WINANSI);
    HCONV conv = nullptr;
    for (int i = 0; i < 1000 && !conv; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(10)))
        conv = DdeConnect(inst, name, name, nullptr);
    ASSERT_NE(conv, nullptr);
    auto execute = [&](const char* text) {
        return DdeClientTransaction((LPBYTE)text, static_cast<DWORD>(std::strlen(text) + 1), conv, nullptr, CF_TEXT,
                                    XTYP_EXECUTE, 1000, nullptr) != nullptr;
    };
    EXPECT_TRUE(execute("[CreateGroup (\"Tidewick 4.0\")]"));
    EXPECT_TRUE(execute("[CreateGroup (\"Startup\")]"));
    EXPECT_FALSE(execute("[DeleteItem (Nothing)]"));
    HSZ item = DdeCreateStringHandle(inst, "Progman", CP_WINANSI);
    HDDEDATA list = DdeClientTransaction(nullptr, 0, conv, item, CF_TEXT, XTYP_REQUEST, 1000, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(DdeAccessData(list, nullptr)), "Main\r\nStartup\r\nTidewick 4.0\r\n");
    EXPECT_TRUE(execute("[ExitProgman(1)]"));
    DdeUninitialize(inst);
    for (int i = 0; i < 500 && std::filesystem::exists(tm.dir() / "dde" / "PROGMAN"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(std::filesystem::exists(tm.dir() / "dde" / "PROGMAN"));
    // Whether the end of the conversation comes before the program ends is a race.
    std::string expected =
              "connect PROGMAN\n"
              "execute [CreateGroup (\"Tidewick 4.0\")] -> ok\n"
              "execute [CreateGroup (\"Startup\")] -> ok\n"
              "execute [DeleteItem (Nothing)] -> refused\n"
              "request Progman -> ok\n"
              "execute [ExitProgman(1)] -> ok\n";
    EXPECT_EQ(ReadHostFile(tm.dir() / "progman-transcript").substr(0, expected.size()), expected);
}
