#include <machine/machine.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using platform::machine::Machine;
using platform::machine::WindowsVersion;

namespace {

int RunTool(const std::string& args) {
    int status = std::system((TW_BIN_DIR "/tw-mkmachine " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class MkMachine : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tw-mkmachine-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

}  // namespace

TEST_F(MkMachine, MakesAMachineOfTheVersionAndCodePageAsked) {
    ASSERT_EQ(RunTool((dir_ / "m").string() + " --version nt351 --codepage 932"), 0);
    Machine::Use(dir_ / "m");
    EXPECT_EQ(Machine::Current().Version(), WindowsVersion::NT351);
    EXPECT_EQ(Machine::Current().CodePage(), 932u);
    EXPECT_TRUE(fs::is_directory(dir_ / "m" / "drive_c" / "WINDOWS" / "SYSTEM32"));
    ASSERT_EQ(RunTool((dir_ / "w").string()), 0);
    Machine::Use(dir_ / "w");
    EXPECT_EQ(Machine::Current().Version(), WindowsVersion::Win95);
}

TEST_F(MkMachine, ArgumentsAndExistingFolders) {
    EXPECT_EQ(RunTool("--help"), 0);
    EXPECT_EQ(RunTool(""), 2);
    EXPECT_EQ(RunTool((dir_ / "x").string() + " --version 98"), 2);
    EXPECT_EQ(RunTool((dir_ / "x").string() + " --codepage"), 2);
    EXPECT_EQ(RunTool((dir_ / "x").string() + " --bogus"), 2);
    EXPECT_EQ(RunTool((dir_ / "x").string() + " " + (dir_ / "y").string()), 2);
    // An existing machine (or anything else) is never overwritten.
    ASSERT_EQ(RunTool((dir_ / "m").string()), 0);
    EXPECT_EQ(RunTool((dir_ / "m").string()), 1);
}

TEST_F(MkMachine, InstallsTheMachinesProgramManager) {
    ASSERT_EQ(RunTool((dir_ / "m").string() + " --version nt351"), 0);
    fs::path progman = dir_ / "m" / "drive_c" / "WINDOWS" / "progman.exe";
    ASSERT_TRUE(fs::is_regular_file(progman));
    EXPECT_EQ(fs::file_size(progman), fs::file_size(fs::path(TW_BIN_DIR) / "progman"));
}
