// The forms of tools/ini, on a machine path and on a host path.
#include "tests/run_tool.h"

#include "temp_machine.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using platform::kernel::test::RunTool;
using platform::kernel::test::TempFolder;
using platform::machine::Machine;
using platform::machine::testing::TempMachine;

namespace {

const std::string kTool = std::string(TW_BIN_DIR) + "/tw-ini";

struct Step {
    std::vector<std::string> args;  // after FILE
    std::string out;
    int code;
};

const Step kSteps[] = {
    {{"set", "Sect", "Key", "  \"a value\"  "}, "", 0},
    {{"set", "sect", "Other", "2"}, "", 0},
    {{"set", "Next", "k", "v"}, "", 0},
    {{"get", "SECT", "key"}, "a value\n", 0},
    {{"get", "sect", "missing", "fallback  "}, "fallback\n", 0},
    {{"get", "sect", "missing"}, "\n", 0},
    {{"keys", "Sect"}, "Key\nOther\n", 0},
    {{"keys", "nothing"}, "", 0},
    {{"sections"}, "Sect\nNext\n", 0},
    {{"delete", "sect", "key"}, "", 0},
    {{"keys", "Sect"}, "Other\n", 0},
    {{"delete", "SECT"}, "", 0},
    {{"sections"}, "Next\n", 0},
    {{"get", "sect"}, "", 2},
    {{"frobnicate"}, "", 2},
};

void RunSteps(const std::string& file, const fs::path& machine)
{
    for (const Step& step : kSteps) {
        std::vector<std::string> args = {file};
        args.insert(args.end(), step.args.begin(), step.args.end());
        SCOPED_TRACE(::testing::PrintToString(args));
        auto run = RunTool(kTool, args, machine);
        EXPECT_EQ(run.code, step.code) << run.err;
        EXPECT_EQ(run.out, step.out);
        if (step.code != 0) {
            EXPECT_EQ(run.err.rfind("ini: ", 0), 0u) << run.err;
        }
    }
}

TEST(IniTool, FormsOnAMachinePath)
{
    TempMachine machine;
    RunSteps("C:\\WINDOWS\\TOOL.INI", machine.dir());
    std::optional<fs::path> host = Machine::Current().ToHost("C:\\WINDOWS\\TOOL.INI");
    ASSERT_TRUE(host);
    EXPECT_EQ(platform::kernel::test::Slurp(*host), "[Next]\r\nk=v\r\n");
}

TEST(IniTool, FormsOnAHostPath)
{
    TempFolder folder;
    RunSteps((folder.path() / "host.ini").string(), folder.path() / "no-machine");
}

TEST(IniTool, HelpAndFailures)
{
    TempFolder folder;
    auto help = RunTool(kTool, {"--help"}, folder.path());
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("usage:", 0), 0u);
    auto unwritable = RunTool(kTool, {(folder.path() / "no" / "dir.ini").string(), "set", "s", "k", "v"},
                              folder.path());
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_EQ(unwritable.err.rfind("ini: ", 0), 0u);
}

}  // namespace
