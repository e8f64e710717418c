// tools/mkmedia's form: the layout it writes, archives that the setup's own
// reader walks (one over two volumes), and its failures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

int RunMkmedia(const std::string& arguments)
{
    int status = std::system((std::string(TW_BIN_DIR) + "/tw-mkmedia " + arguments + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class MkmediaTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tw-mkmedia-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

}  // namespace

TEST_F(MkmediaTool, WritesTheSetupFolderWithArchivesTheReaderWalks)
{
    ASSERT_EQ(0, RunMkmedia("'" + dir_.string() + "'"));
    fs::path setup = dir_ / "SETUP";
    for (const char* name : {"install.exe", "install.ini", "qm_setup.ini", "agree.txt", "readme.txt", "twwin.ar1",
                             "samples.ar1", "samples.ar2", "pictures.ar1"})
        EXPECT_TRUE(fs::is_regular_file(setup / name)) << name;
    // The 16-bit setup and what it loads, starts and reads on Windows 3.1.
    for (const char* name : {"SETUP16.EXE", "setup16.ini", "qm_set16.ini", "qm_set17.ini", "qm_set18.ini",
                             "WAITLIB.DLL", "WAITTASK.MOD", "VFW11/SETUPVFW.EXE", "VFW11/MSVIDEO.DLL",
                             "WIN32S/DISK1/SETUP32S.EXE", "WIN32S/DISK1/W32SYS.DLL", "WIN32S/DISK1/INIUPD.DLL"})
        EXPECT_TRUE(fs::is_regular_file(setup / name)) << name;
    EXPECT_FALSE(fs::exists(dir_ / ".mkmedia"));
    std::ifstream profile(setup / "install.ini");
    std::stringstream text;
    text << profile.rdbuf();
    for (const char* record : {"twwin.ar1=", "samples.ar1=", "pictures.ar1=", "readme.txt=95|0|1|1|0|"})
        EXPECT_NE(std::string::npos, text.str().find(record)) << record;
    for (const char* archive : {"twwin.ar1", "samples.ar1", "pictures.ar1"}) {
        std::string command = std::string(TW_BIN_DIR) + "/tw-mfarc test '" + (setup / archive).string() + "' >/dev/null";
        EXPECT_EQ(0, std::system(command.c_str())) << archive;
    }
}

TEST_F(MkmediaTool, RefusesBadArgumentsAndAFolderInUse)
{
    EXPECT_EQ(0, RunMkmedia("--help"));
    EXPECT_EQ(2, RunMkmedia(""));
    EXPECT_EQ(2, RunMkmedia("a b"));
    fs::create_directories(dir_ / "SETUP");
    std::ofstream(dir_ / "SETUP" / "other.txt") << "not ours";
    EXPECT_EQ(1, RunMkmedia("'" + dir_.string() + "'"));
}
