// Every tool answers --help, a command line it cannot take and a failure in
// the same forms, which scripts outside the repository rely on.
#include "tool_files.h"

#include "temp_machine.h"
#include "tests/run_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::kernel::test::RunTool;
using platform::kernel::test::TempFolder;
using platform::machine::testing::TempMachine;

namespace {

// FULL stands for a folder that holds a file and a SETUP folder that is not
// empty, which neither a machine nor the media may be made over.
constexpr const char* kFull = "FULL";

struct Forms {
    const char* tool;
    std::vector<std::string> badUsage;
    std::vector<std::string> failure;
};

const Forms kForms[] = {
    {"calrender", {"--type", "0", "--from", "2027-01-01", "--out", "x"},
     {"--type", "0", "--from", "2027-01-01", "--to", "2027-01-31", "--events", "/nonexistent/events", "--out", "x"}},
    {"ini", {"C:\\WINDOWS\\TOOL.INI", "frobnicate"}, {"/nonexistent/dir/x.ini", "set", "s", "k", "v"}},
    {"mfarc", {"list"}, {"list", "/nonexistent/TWWIN.AR1"}},
    {"mkmachine", {"--version", "98", "dir"}, {kFull}},
    {"mkmedia", {}, {kFull}},
    {"olecontainer", {}, {"info", "/nonexistent/store"}},
    {"profile-dump", {}, {"/nonexistent/script.ini"}},
    {"reboot", {"now"}, {}},  // fails in a machine that is not there
    {"reg", {"import"}, {"export", "HKEY_CURRENT_USER\\Nothing"}},
    {"rsdict", {"x.dic", "frobnicate"}, {"x.dic", "register", "/nonexistent/words"}},
};

const Forms* FormsOf(const std::string& tool)
{
    for (const Forms& f : kForms)
        if (tool == f.tool) return &f;
    return nullptr;
}

std::vector<std::string> In(const std::vector<std::string>& args, const fs::path& full)
{
    std::vector<std::string> out = args;
    std::replace(out.begin(), out.end(), std::string(kFull), full.string());
    return out;
}

TEST(ToolCommandLine, HelpUsageErrorsAndFailuresTakeTheSameFormsInEveryTool)
{
    TempMachine machine;
    TempFolder scratch;
    const fs::path full = scratch.path() / "full";
    fs::create_directories(full / "SETUP");
    std::ofstream(full / "SETUP" / "file") << "x";
    const fs::path noMachine = scratch.path() / "no-machine";

    for (const ToolFile& tool : kToolFiles) {
        SCOPED_TRACE(tool.name);
        const Forms* forms = FormsOf(tool.name);
        ASSERT_NE(forms, nullptr) << "a tool without its row here";
        const std::string name = tool.name;
        const std::string usage = "usage: tools/" + name;

        for (const char* help : {"--help", "-h"}) {
            auto run = RunTool(tool.file, {help}, machine.dir());
            EXPECT_EQ(run.code, 0) << run.err;
            EXPECT_EQ(run.out.rfind(usage, 0), 0u) << run.out;
            EXPECT_EQ(run.err, "");
        }

        auto bad = RunTool(tool.file, In(forms->badUsage, full), machine.dir());
        EXPECT_EQ(bad.code, 2) << bad.err;
        EXPECT_EQ(bad.out, "");
        EXPECT_EQ(bad.err.rfind(name + ": ", 0), 0u) << bad.err;
        EXPECT_NE(bad.err.find("\n" + usage), std::string::npos) << bad.err;

        auto failed = RunTool(tool.file, In(forms->failure, full), name == "reboot" ? noMachine : machine.dir());
        EXPECT_EQ(failed.code, 1) << failed.err;
        EXPECT_EQ(failed.out, "");
        EXPECT_EQ(failed.err.rfind(name + ": ", 0), 0u) << failed.err;
        EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1) << failed.err;
    }
}

}  // namespace
