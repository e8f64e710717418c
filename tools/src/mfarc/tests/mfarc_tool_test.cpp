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
        {"check value", 8 + 284, "mfarc: A.TXT: Archive file damaged (CRC Mismatch)"},
        {"archive tag", 0, "mfarc: File is not an archive file."},
        {"entry tag", 8, "mfarc: Archive file damaged (missing entry header)."},
        {"method", 8 + 292, "mfarc: A.TXT: Unknown compression method."},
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

// A cut or incomplete archive fails, and extract leaves no partial file.
TEST_F(MfarcTool, DamagedArchivesFailAndLeaveNothingHalfExtracted)
{
    std::string a = Put("A.TXT", std::string(3000, 'a'), 852076800);
    std::string b = Put("B.BIN", Noise(20000, 2), 852076800);
    ASSERT_EQ(Mfarc("create " + Path("TWO.AR1") + " --method stored " + a + " " + b).code, 0);
    ASSERT_EQ(Mfarc("create " + Path("SPAN.AR1") + " --volume-size 9000 --method stored " + a + " " + b).code, 0);
    ASSERT_TRUE(fs::exists(dir / "span.ar3"));
    std::string two = ReadAll(Path("TWO.AR1"));
    size_t second = 8 + 346 + 3000;  // where B's header starts
    struct Case {
        const char* name;
        std::string volume1;  // written as CASE.AR1
        std::string volume2;  // written as case.ar2 unless empty
        std::string message;
    } cases[] = {
        {"one byte of a header", two.substr(0, second + 1), "", "mfarc: Archive file damaged (missing entry header)."},
        {"345 bytes of a header", two.substr(0, second + 345), "", "mfarc: Archive file damaged (missing entry header)."},
        {"stored data cut", two.substr(0, second + 346 + 100), "",
         "mfarc: B.BIN: End of file. (" + Path("CASE.AR1") + ")"},
        {"next volume missing", ReadAll(Path("SPAN.AR1")), ReadAll(Path("span.ar2")),
         "mfarc: B.BIN: File not found. (" + Path("case.ar3") + ")"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir / "out");
        fs::remove(dir / "case.ar2");
        std::ofstream(Path("CASE.AR1"), std::ios::binary) << c.volume1;
        if (!c.volume2.empty()) std::ofstream(Path("case.ar2"), std::ios::binary) << c.volume2;
        for (const char* command : {"test", "extract"}) {
            ToolRun run = Mfarc(std::string(command) + " " + Path("CASE.AR1") + (command[0] == 'e' ? " " + Path("out") : ""));
            EXPECT_EQ(run.code, 1) << c.name << " " << command << ": " << run.out;
            EXPECT_NE(run.out.find(c.message), std::string::npos) << c.name << " " << command << ": " << run.out;
        }
        // A.TXT was whole and stays; B.BIN's partial output went.
        EXPECT_EQ(ReadAll(dir / "out" / "A.TXT"), std::string(3000, 'a')) << c.name;
        EXPECT_FALSE(fs::exists(dir / "out" / "B.BIN")) << c.name;
    }
}

TEST_F(MfarcTool, NamesAreCheckedBeforeAnythingIsWritten)
{
    // Host names are UTF-8: one the code page holds lands where it was named.
    fs::create_directory(dir / "caf\xC3\xA9");
    std::string e = Put("caf\xC3\xA9/\xC3\xA9t\xC3\xA9.txt", "summer", 852076800);
    ToolRun create = Mfarc("create " + Path("caf\xC3\xA9/E.AR1") + " " + e);
    ASSERT_EQ(create.code, 0) << create.out;
    ToolRun extract = Mfarc("extract " + Path("caf\xC3\xA9/E.AR1") + " " + Path("caf\xC3\xA9/out"));
    ASSERT_EQ(extract.code, 0) << extract.out;
    EXPECT_EQ(ReadAll(dir / "caf\xC3\xA9" / "out" / "\xC3\xA9t\xC3\xA9.txt"), "summer");

    std::string plain = Put("P.TXT", "p", 852076800);
    std::string blank = Put("BLANK.TXT ", "b", 852076800);
    std::string big = Put("BIG.BIN", Noise(12000, 3), 852076800);
    fs::create_directory(dir / "\xE6\x97\xA5");  // a CJK character: no counterpart in code page 1252
    struct Case {
        const char* name;
        std::string args;
        std::string message;
        const char* unwritten;
    } cases[] = {
        {"name outside the code page", Path("\xE6\x97\xA5/X.AR1") + " " + plain,
         Path("\xE6\x97\xA5/X.AR1") + ": a name has characters outside the machine's code page", "\xE6\x97\xA5/X.AR1"},
        {"file name with a trailing blank", Path("X.AR1") + " '" + blank + "'", blank + ": a name ends in a blank or a dot", "X.AR1"},
        // 12346 bytes of stream over volumes of 992: twwin.ar9 is the last name the setup can form.
        {"more than nine volumes", Path("TWWIN.AR1") + " --volume-size 1000 --method stored " + big,
         "the archive needs 13 volumes, but the setup's names for them end with " + Path("twwin.ar9") + " (volume 9)",
         "TWWIN.AR1"},
    };
    for (const Case& c : cases) {
        ToolRun run = Mfarc("create " + c.args);
        EXPECT_EQ(run.code, 1) << c.name << ": " << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.name << ": " << run.out;
        EXPECT_FALSE(fs::exists(dir / c.unwritten)) << c.name;
    }

    // A member whose name ends in a blank is refused before anything is extracted.
    ASSERT_EQ(Mfarc("create " + Path("M.AR1") + " " + plain).code, 0);
    std::string archive = ReadAll(Path("M.AR1"));
    archive[8 + 16 + 5] = ' ';  // "P.TXT" becomes "P.TXT "
    std::ofstream(Path("M.AR1"), std::ios::binary) << archive;
    ToolRun run = Mfarc("extract " + Path("M.AR1") + " " + Path("mout"));
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(run.out.find("P.TXT : ends in a blank or a dot"), std::string::npos) << run.out;
    EXPECT_TRUE(fs::is_empty(dir / "mout"));
}

TEST_F(MfarcTool, DataThatDoesNotPackIsStored)
{
    std::string noise = Put("NOISE.BIN", Noise(5000, 4), 852076800);
    std::string text = Put("TEXT.TXT", std::string(5000, 't'), 852076800);
    ASSERT_EQ(Mfarc("create " + Path("N.AR1") + " --method lh5 " + noise + " " + text).code, 0);
    ToolRun list = Mfarc("list " + Path("N.AR1"));
    EXPECT_NE(list.out.find("NOISE.BIN 5000 5000 stored "), std::string::npos) << list.out;
    EXPECT_NE(list.out.find(" lh5 "), std::string::npos) << list.out;
    EXPECT_EQ(Mfarc("test " + Path("N.AR1")).code, 0);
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
