// The forms of tools/rsdict, on a host path and on a machine path.
#include "temp_machine.h"

#include <machine/machine.h>

#include <gtest/gtest.h>

#include <algorithm>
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
    platform::machine::testing::TempMachine machine;
    Forms(f, "C:\\WINDOWS\\ALBUM.DIC", machine.dir());
    EXPECT_TRUE(fs::exists(*machine.machine().ToHost("C:\\WINDOWS\\ALBUM.DIC")));
}

// Lines of made-up words, every one distinct.
void WriteTexts(const fs::path& file, int count)
{
    std::ofstream out(file);
    for (int i = 0; i < count; ++i)
        out << "picture " << i << " of the album, page p" << i % 97 << " and row r" << i * 7919 % 1009 << "\n";
}

int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

TEST(RsdictTool, ASwapFileTooSmallStopsWithEverythingBeforeStored)
{
    Folder f;
    WriteTexts(f.path / "texts.txt", 6000);
    std::string dict = (f.path / "album.dic").string();
    ToolRun r = Tool(f, {"--buffers", "20", "--swap-pages", "120", dict, "register", (f.path / "texts.txt").string()});
    ASSERT_EQ(r.code, 1) << r.err;
    int printed = Lines(r.out);
    EXPECT_GT(printed, 0);
    EXPECT_LT(printed, 6000);
    EXPECT_EQ(r.err, "rsdict: the swap file is full: stopped after " + std::to_string(printed) +
                         " texts, all of them stored in " + dict + "\n");
    // What was registered is in the dictionary, and nothing is left beside it.
    r = Tool(f, {dict, "validate"});
    EXPECT_EQ(r.out, "0\n");
    r = Tool(f, {dict, "query"});
    EXPECT_EQ(Lines(r.out), printed);
    r = Tool(f, {dict, "query", "--text", "picture", std::to_string(printed - 1)});
    EXPECT_NE(r.out.find("\tpicture " + std::to_string(printed - 1) + " of the album"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(dict + ".tmp"));
}

TEST(RsdictTool, RegistrationStoresAsItGoesSoThatTheSwapFileSuffices)
{
    // Far more heap pages than swap pages: they leave the swap file once stored.
    Folder f;
    WriteTexts(f.path / "texts.txt", 6000);
    std::string dict = (f.path / "album.dic").string();
    ToolRun r = Tool(f, {"--buffers", "20", "--swap-pages", "400", dict, "register", (f.path / "texts.txt").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Lines(r.out), 6000);
    r = Tool(f, {dict, "dump"});
    unsigned heapPages = 0;
    ASSERT_EQ(std::sscanf(r.out.c_str(), "magic Quillon.2.001.00\nheap pages %u", &heapPages), 1) << r.out;
    EXPECT_GT(heapPages, 400u);
    r = Tool(f, {dict, "query", "picture", "5999"});
    EXPECT_EQ(Lines(r.out), 1);
    EXPECT_EQ(Tool(f, {dict, "validate"}).out, "0\n");
}

TEST(RsdictTool, ATextThatExhaustsTheSwapFileEndsWithTheErrorExitAndKeepsTheOldFile)
{
    Folder f;
    std::string dict = (f.path / "album.dic").string();
    ASSERT_EQ(Tool(f, {dict, "intern", "abc"}).code, 0);
    {
        // One text of thousands of distinct words needs more than the swap file holds.
        std::ofstream out(f.path / "texts.txt");
        out << "a short caption\n";
        for (int i = 0; i < 7000; ++i)
            out << "w" << i << ' ';
        out << "\n";
    }
    ToolRun r = Tool(f, {"--buffers", "20", "--swap-pages", "90", dict, "register", (f.path / "texts.txt").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(Lines(r.out), 1);
    EXPECT_EQ(r.err, "rsdict: the swap file is exhausted after 1 texts; " + dict + " is left as it was\n");
    EXPECT_EQ(Tool(f, {dict, "token", "0x00829CA7"}).out, "abc\n");
    EXPECT_EQ(Tool(f, {dict, "query"}).out, "");
    EXPECT_FALSE(fs::exists(dict + ".tmp"));
}

TEST(RsdictTool, DumpShowsTheFilesOwnMagic)
{
    Folder f;
    std::string dict = (f.path / "album.dic").string();
    ASSERT_EQ(Tool(f, {dict, "intern", "abc"}).code, 0);
    {
        std::fstream file(dict, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(8);
        file.put('1');  // the older format character, which loads as well
    }
    ToolRun r = Tool(f, {dict, "dump"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("magic Quillon.1.001.00\nheap pages 1\n", 0), 0u) << r.out;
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
        {{"--swap-pages", "0", (f.path / "x.dic").string(), "dump"}, 2},
        {{"--buffers"}, 2},
    };
    for (const Case& c : cases) {
        ToolRun r = Tool(f, c.args);
        EXPECT_EQ(r.code, c.code) << ::testing::PrintToString(c.args) << r.err;
        if (c.code != 0) {
            EXPECT_EQ(r.err.rfind("rsdict: ", 0), 0u) << r.err;
            // A command that fails after setting up the store still lets it go.
            EXPECT_EQ(r.err.find("leaked"), std::string::npos) << r.err;
        } else
            EXPECT_EQ(r.out.rfind("usage:", 0), 0u);
    }
    // A file that is not a dictionary is refused and left alone.
    std::ofstream(f.path / "junk.dic") << "not a dictionary";
    ToolRun r = Tool(f, {(f.path / "junk.dic").string(), "intern", "x"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(Slurp(f.path / "junk.dic"), "not a dictionary");
}

}  // namespace
