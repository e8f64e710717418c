// The forms of tools/rsdict, on a host path and on a machine path.
#include <machine/machine.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kTool = std::string(TW_BIN_DIR) + "/tw-rsdict";

struct ToolRun {
    int code;
    std::string out, err;
};

std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string Slurp(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Folder {
    fs::path path = fs::temp_directory_path() / ("rsdict-test-" + std::to_string(getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
};

ToolRun Tool(const Folder& f, const std::vector<std::string>& args, const fs::path& machine = {})
{
    std::string command = machine.empty() ? "" : "TIDEWICK_MACHINE=" + Quote(machine.string()) + " ";
    command += Quote(kTool);
    for (const std::string& a : args)
        command += " " + Quote(a);
    command += " >" + Quote((f.path / "out").string()) + " 2>" + Quote((f.path / "err").string());
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(f.path / "out"), Slurp(f.path / "err")};
}

void Forms(const Folder& f, const std::string& dict, const fs::path& machine)
{
    {
        std::ofstream texts(f.path / "texts.txt");
        texts << "Red car, red\nThe scars of the old harbour\nBlue boat at sunset\n";
    }
    ToolRun r = Tool(f, {dict, "register", (f.path / "texts.txt").string()}, machine);
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> tokens;
    for (size_t at = 0; at < r.out.size(); at = r.out.find('\n', at) + 1)
        tokens.push_back(r.out.substr(at, r.out.find('\n', at) - at));
    ASSERT_EQ(tokens.size(), 3u) << r.out;
    for (auto& t : tokens)
        EXPECT_EQ(t.size(), 10u) << t;  // 0x and eight digits

    r = Tool(f, {dict, "intern", "abc"}, machine);
    EXPECT_EQ(r.out, "0x00829CA7\n");
    r = Tool(f, {dict, "token", "0x00829CA7"}, machine);
    EXPECT_EQ(r.out, "abc\n");
    r = Tool(f, {dict, "token", tokens[1]}, machine);
    EXPECT_EQ(r.out, "The scars of the old harbour\n");

    std::vector<std::string> both = {tokens[0], tokens[1]};
    std::sort(both.begin(), both.end());
    r = Tool(f, {dict, "query", "car"}, machine);
    EXPECT_EQ(r.out, both[0] + "\n" + both[1] + "\n");
    r = Tool(f, {dict, "query", "--text", "red", "car"}, machine);
    EXPECT_EQ(r.out, tokens[0] + "\tRed car, red\n");
    r = Tool(f, {dict, "query", "--exact", "red", "car"}, machine);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.code, 0);
    r = Tool(f, {dict, "query"}, machine);  // every registered text
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3);

    r = Tool(f, {dict, "dump"}, machine);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("magic Quillon.2.001.00\nheap pages ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("0x00829CA7 string"), std::string::npos);
    EXPECT_NE(r.out.find("\"\\x02RED\\x03\""), std::string::npos);
    r = Tool(f, {dict, "validate"}, machine);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "0\n");
}

TEST(RsdictTool, FormsOnAHostPath)
{
    Folder f;
    Forms(f, (f.path / "album.dic").string(), {});
    EXPECT_TRUE(fs::exists(f.path / "album.dic"));
}

TEST(RsdictTool, FormsOnAMachinePath)
{
    Folder f;
    fs::path machine = f.path / "machine";
    platform::machine::Machine::Create(machine);
    Forms(f, "C:\\WINDOWS\\ALBUM.DIC", machine);
    platform::machine::Machine::Use(machine);
    EXPECT_TRUE(fs::exists(*platform::machine::Machine::Current().ToHost("C:\\WINDOWS\\ALBUM.DIC")));
}

TEST(RsdictTool, ErrorsAndHelp)
{
    Folder f;
    struct Case {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{"--help"}, 0},
        {{}, 2},
        {{"x.dic"}, 2},
        {{(f.path / "x.dic").string(), "frobnicate"}, 2},
        {{(f.path / "x.dic").string(), "token", "zebra"}, 2},
        {{(f.path / "missing.dic").string(), "dump"}, 1},
        {{(f.path / "missing.dic").string(), "register", (f.path / "no-such-file").string()}, 1},
    };
    for (const Case& c : cases) {
        ToolRun r = Tool(f, c.args);
        EXPECT_EQ(r.code, c.code) << ::testing::PrintToString(c.args) << r.err;
        if (c.code != 0)
            EXPECT_EQ(r.err.rfind("rsdict: ", 0), 0u) << r.err;
        else
            EXPECT_EQ(r.out.rfind("usage:", 0), 0u);
    }
    // A file that is not a dictionary is refused and left alone.
    std::ofstream(f.path / "junk.dic") << "not a dictionary";
    ToolRun r = Tool(f, {(f.path / "junk.dic").string(), "intern", "x"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(Slurp(f.path / "junk.dic"), "not a dictionary");
}

}  // namespace
