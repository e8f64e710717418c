#include "mfarc_volumes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int code;
    std::string out;
};

// Runs the tool with host paths only (it then makes its own machine);
// standard error joins the output.
ToolRun Mfarc(const std::string& args)
{
    std::string command = "TIDEWICK_MACHINE=/nonexistent " TW_BIN_DIR "/tw-mfarc " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class MfarcTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "mfarc-test-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Put(const std::string& name, const std::string& bytes, time_t mtime)
    {
        fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
        utimensat(AT_FDCWD, p.c_str(), times, 0);
        return p.string();
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

std::string Noise(size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

TEST_F(MfarcTool, CreatesVolumesThatTheReaderListsTestsAndExtracts)
{
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "Tidewick calendar line " + std::to_string(i % 37) + "\r\n";
    std::string noise = Noise(30000, 1);
    std::string a = Put("README.TXT", text, 852076800);  // 1997-01-01
    std::string b = Put("NOISE.BIN", noise, 852163200);
    std::string c = Put("EMPTY.DAT", "", 852076800);
    ToolRun create = Mfarc("create " + Path("TWWIN.AR1") + " --volume-size 10000 --dest 3 " + a + " --method stored " + b +
                       " --dest 0 " + c);
    ASSERT_EQ(create.code, 0) << create.out;
    // 30 KB of noise over 10 KB volumes: four volumes, named as the setup looks for them.
    EXPECT_TRUE(fs::exists(dir / "twwin.ar2"));
    EXPECT_TRUE(fs::exists(dir / "twwin.ar4"));
    EXPECT_FALSE(fs::exists(dir / "twwin.ar5"));
    for (const char* v : {"TWWIN.AR1", "twwin.ar2", "twwin.ar3"}) EXPECT_LE(fs::file_size(dir / v), 10000u) << v;

    ToolRun list = Mfarc("list " + Path("TWWIN.AR1"));
    ASSERT_EQ(list.code, 0) << list.out;
    std::istringstream lines(list.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 3u) << list.out;
    EXPECT_TRUE(rows[0].starts_with("README.TXT " + std::to_string(text.size()) + " ")) << rows[0];
    EXPECT_NE(rows[0].find(" lh5 3 "), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].find(" 1997-01-01T00:00:00Z "), std::string::npos) << rows[0];
    EXPECT_TRUE(rows[1].starts_with("NOISE.BIN 30000 30000 stored 3 ")) << rows[1];
    EXPECT_TRUE(rows[2].starts_with("EMPTY.DAT 0 0 ")) << rows[2];
    EXPECT_TRUE(rows[2].ends_with(" 00000000")) << rows[2];

    ToolRun test = Mfarc("test " + Path("TWWIN.AR1"));
    EXPECT_EQ(test.code, 0) << test.out;

    ToolRun extract = Mfarc("extract " + Path("TWWIN.AR1") + " " + Path("out"));
    ASSERT_EQ(extract.code, 0) << extract.out;
    EXPECT_EQ(ReadAll(dir / "out" / "README.TXT"), text);
    EXPECT_EQ(ReadAll(dir / "out" / "NOISE.BIN"), noise);
    EXPECT_EQ(ReadAll(dir / "out" / "EMPTY.DAT"), "");
    struct stat st;
    ASSERT_EQ(stat((dir / "out" / "NOISE.BIN").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 852163200);
}

TEST_F(MfarcTool, FailuresPrintTheReadersMessage)
{
    std::string a = Put("A.TXT", "some text to check", 852076800);
    ASSERT_EQ(Mfarc("create " + Path("ONE.AR1") + " " + a).code, 0);
    std::string archive = ReadAll(Path("ONE.AR1"));
    struct Case {
        const char* name;
        size_t offset;  // a byte to change
        const char* message;
    } cases[] = {
        {"check value", 8 + 284, "mfarc: Archive file damaged (CRC Mismatch)"},
        {"archive tag", 0, "mfarc: File is not an archive file."},
        {"entry tag", 8, "mfarc: Archive file damaged (missing entry header)."},
        {"method", 8 + 292, "mfarc: Unknown compression method."},
    };
    for (const Case& c : cases) {
        std::string damaged = archive;
        damaged[c.offset] ^= 0x40;
        std::ofstream(Path("BAD.AR1"), std::ios::binary) << damaged;
        ToolRun test = Mfarc("test " + Path("BAD.AR1"));
        EXPECT_EQ(test.code, 1) << c.name;
        EXPECT_NE(test.out.find(c.message), std::string::npos) << c.name << ": " << test.out;
    }
    ToolRun missing = Mfarc("list " + Path("MISSING.AR1"));
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(Mfarc("create " + Path("X.AR1")).code, 2);
    EXPECT_EQ(Mfarc("create " + Path("X.AR1") + " --volume-size 100 " + a).code, 2);
    EXPECT_EQ(Mfarc("frobnicate").code, 2);
    EXPECT_EQ(Mfarc("--help").code, 0);
}

TEST(MfarcVolumes, CutsFallStrictlyInsideStoredData)
{
    using mfarc::StreamItem;
    struct Case {
        const char* name;
        std::vector<StreamItem> items;
        size_t capacity;
        std::optional<std::vector<size_t>> cuts;
    } cases[] = {
        {"one volume", {{346, false}, {1000, true}}, 0, std::vector<size_t>{}},
        {"fits", {{346, false}, {1000, true}}, 1346, std::vector<size_t>{}},
        {"member runs on twice", {{346, false}, {1000, true}}, 600, std::vector<size_t>{600, 1200}},
        // The limit falls on the boundary between members: cut one byte before.
        {"boundary", {{346, false}, {100, true}, {346, false}, {100, true}}, 446, std::vector<size_t>{445, 891}},
        // The limit falls in the second header: cut inside the first member.
        {"inside a header", {{346, false}, {100, true}, {346, false}, {100, true}}, 600, std::vector<size_t>{445}},
        // A one-byte member cannot be cut: the cut goes back into the member before.
        {"one-byte member", {{346, false}, {100, true}, {346, false}, {1, true}, {346, false}, {100, true}}, 1000,
         std::vector<size_t>{445}},
        {"no data to cut", {{346, false}, {0, true}, {346, false}, {0, true}}, 500, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(mfarc::PlaceCuts(c.items, c.capacity), c.cuts) << c.name;
}

}  // namespace
