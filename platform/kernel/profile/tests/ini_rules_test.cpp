// The rules of the private-profile functions, on host files.
#include "profile_access.h"

#include "locked_file.h"
#include "name_folding.h"
#include "tests/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace platform::kernel;

namespace {

class IniRules : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.empty()); }
    void Put(const std::string& text)
    {
        std::ofstream(file_, std::ios::binary) << text;
    }
    std::string Text() const { return ReadWholeFile(file_).value_or("<missing>"); }

    test::TempFolder folder_;
    fs::path dir_ = folder_.path();
    fs::path file_ = dir_ / "test.ini";
};

// The bytes of a literal with its own final NUL, so that "a\0b\0" is a double-NUL list.
template <size_t N>
std::string Z(const char (&text)[N])
{
    return std::string(text, N);
}

struct ReadCase {
    const char* what;
    const char* file;  // nullptr: no file
    const char* section;
    const char* key;
    const char* defaultText;
    DWORD size;
    std::string expected;  // the buffer up to and including the final NUL(s)
    DWORD result;
};

const ReadCase kReads[] = {
    {"sections and keys match without regard to case", "[Sect]\r\nKey=v\r\n", "sECT", "kEY", "d", 32, Z("v"), 1},
    {"first of duplicate keys wins", "[boot]\ndrivers=a\ndrivers=b\n", "boot", "drivers", "", 32, Z("a"), 1},
    {"first of duplicate sections wins", "[s]\nk=1\n[S]\nk=2\nj=3\n", "s", "j", "none", 32, Z("none"), 4},
    {"blanks around key and value trimmed", "[s]\n \tk \t=  v  w \t\n", "s", "k", "", 32, Z("v  w"), 4},
    {"one pair of double quotes removed", "[s]\nk= \"\"x\"\" \n", "s", "k", "", 32, Z("\"x\""), 3},
    {"one pair of single quotes removed", "[s]\nk='a b'\n", "s", "k", "", 32, Z("a b"), 3},
    {"quotes that do not pair stay", "[s]\nk=\"x'\n", "s", "k", "", 32, Z("\"x'"), 3},
    {"a lone quote stays", "[s]\nk=\"\n", "s", "k", "", 32, Z("\""), 1},
    {"trailing blanks of the default removed", "[s]\n", "s", "k", "  dflt \t ", 32, Z("  dflt"), 6},
    {"NULL default reads as empty", "[s]\n", "s", "k", nullptr, 32, Z(""), 0},
    {"empty value is not the default", "[s]\nk=\n", "s", "k", "d", 32, Z(""), 0},
    {"missing file gives the default", nullptr, "s", "k", "d", 32, Z("d"), 1},
    {"value cut to size - 1", "[s]\nk=abcdef\n", "s", "k", "", 4, Z("abc"), 3},
    {"default cut to size - 1", "", "s", "k", "abcdef", 3, Z("ab"), 2},
    {"LF only and no final newline", "[s]\nk=last", "s", "k", "", 32, Z("last"), 4},
    {"lines before any section belong to none", "k=v\n[s]\n", "s", "k", "d", 32, Z("d"), 1},
    {"a line without '=' is a key with no value", "[s]\nword\n", "s", "word", "d", 32, Z(""), 0},
    {"a comment is no key", "[s]\n;k=v\n", "s", ";k", "d", 32, Z("d"), 1},
    {"inline text after the value is part of it", "[s]\nk=v ; not a comment\n", "s", "k", "", 32,
     Z("v ; not a comment"), 17},
    {"header without its bracket still opens a section", "[s\nk=v\n", "s", "k", "", 32, Z("v"), 1},
    {"blanks inside the brackets trimmed", "[ s ]\nk=v\n", "s", "k", "", 32, Z("v"), 1},
    {"NULL key lists keys in file order", "[s]\nb=1\n; c=2\n\na=3\nb=4\nword\n", "S", nullptr, "", 32,
     Z("b\0a\0b\0word\0"), 11},
    {"key list cut: last name cut, two NULs, size - 2", "[s]\nabc=1\nde=2\n", "s", nullptr, "", 7,
     Z("abc\0d\0"), 5},
    {"key list cut inside the first name", "[s]\nabc=1\n", "s", nullptr, "", 4, Z("ab\0"), 2},
    {"key list that just fits", "[s]\nabc=1\n", "s", nullptr, "", 5, Z("abc\0"), 4},
    {"a line without a key name does not end the key list", "[s]\na=1\n=x\n = y\nb=2\n", "s", nullptr, "", 32,
     Z("a\0b\0"), 4},
    {"key list of a missing section is empty", "[t]\nk=1\n", "s", nullptr, "d", 8, Z("\0"), 0},
    {"NULL section lists each section once", "[one]\n;[no]\n[two]\n[ONE]\n", nullptr, nullptr, "", 32,
     Z("one\0two\0"), 8},
    {"section list cut to size - 2", "[one]\n[two]\n", nullptr, nullptr, "", 7, Z("one\0t\0"), 5},
};

TEST_F(IniRules, ReadsFollowWindows)
{
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(c.what);
        fs::remove(file_);
        if (c.file) Put(c.file);
        std::vector<char> buffer(c.size + 4, '#');
        DWORD n = profile::GetString(file_, c.section, c.key, c.defaultText, buffer.data(), c.size);
        EXPECT_EQ(n, c.result);
        EXPECT_EQ(std::string(buffer.data(), c.expected.size()), c.expected);
        // Nothing is written past the buffer.
        EXPECT_EQ(buffer[c.size], '#');
    }
}

TEST_F(IniRules, SectionListsEntriesAndCutsLikeKeyLists)
{
    Put("[s]\n  k = v  \n;comment\nword\nq=\"x\"\n[t]\n");
    char buffer[64];
    EXPECT_EQ(profile::GetSection(file_, "S", buffer, sizeof buffer), 15u);
    EXPECT_EQ(std::string(buffer, 16), Z("k=v\0word\0q=\"x\"\0"));
    EXPECT_EQ(profile::GetSection(file_, "s", buffer, 7), 5u);
    EXPECT_EQ(std::string(buffer, 7), Z("k=v\0w\0"));
    char names[16];
    EXPECT_EQ(profile::GetSectionNames(file_, names, sizeof names), 4u);
    EXPECT_EQ(std::string(names, 5), Z("s\0t\0"));
}

TEST_F(IniRules, ACutListTellsTheCallerToDoubleItsBuffer)
{
    // 30 keys of 9 characters: 300 bytes of names, the list 301.
    std::string text = "[Registry]\n";
    for (int i = 0; i < 30; ++i) text += "key" + std::to_string(100000 + i) + "=x\n";
    Put(text);
    std::vector<char> buffer(512);
    EXPECT_EQ(profile::GetString(file_, "registry", nullptr, "", buffer.data(), 256), 254u);
    EXPECT_EQ(profile::GetString(file_, "registry", nullptr, "", buffer.data(), 512), 300u);
    EXPECT_EQ(std::string(buffer.data(), 10), std::string("key100000\0", 10));
    EXPECT_EQ(std::string(buffer.data() + 290, 11), std::string("key100029\0\0", 11));
}

TEST_F(IniRules, NamesFoldByTheCodePage)
{
    // Shift-JIS: the second byte of a double-byte character may look like a
    // letter; folding it would make ア (83 41) and ャ (83 61) one key.
    NameFolding shiftJis = NameFolding::Ascii();
    for (int b = 0x81; b <= 0x9F; ++b) shiftJis.lead[b] = true;
    for (int b = 0xE0; b <= 0xFC; ++b) shiftJis.lead[b] = true;
    UseNameFolding(shiftJis);
    Put("[s]\n\x83\x41=a\n\x83\x61=small\nkey=ascii\n");
    char buffer[16];
    EXPECT_EQ(profile::GetString(file_, "S", "\x83\x61", "", buffer, sizeof buffer), 5u);
    EXPECT_STREQ(buffer, "small");
    EXPECT_EQ(profile::GetString(file_, "s", "KEY", "", buffer, sizeof buffer), 5u);

    // A single-byte code page folds its accented letters too.
    NameFolding latin = NameFolding::Ascii();
    latin.upper[0xE9] = 0xC9;
    UseNameFolding(latin);
    Put("[Caf\xC9]\nk=1\n");
    EXPECT_EQ(profile::GetInt(file_, "caf\xE9", "k", 0), 1u);
    UseNameFolding(NameFolding::Ascii());
}

TEST_F(IniRules, IntegersReadAsWindowsReadsThem)
{
    Put("[n]\na=42\nb=12abc\nc=abc\nd=-5\ne= 7 \nf=\n");
    EXPECT_EQ(profile::GetInt(file_, "n", "a", 9), 42u);
    EXPECT_EQ(profile::GetInt(file_, "n", "b", 9), 12u);
    EXPECT_EQ(profile::GetInt(file_, "n", "c", 9), 0u);
    EXPECT_EQ(profile::GetInt(file_, "n", "d", 9), static_cast<UINT>(-5));
    EXPECT_EQ(profile::GetInt(file_, "n", "e", 9), 7u);
    EXPECT_EQ(profile::GetInt(file_, "n", "f", 9), 0u);
    EXPECT_EQ(profile::GetInt(file_, "n", "missing", 9), 9u);
    EXPECT_EQ(profile::GetInt(file_, "none", "a", -1), static_cast<UINT>(-1));
}

struct WriteCase {
    const char* what;
    const char* before;  // nullptr: no file
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

const WriteCase kWrites[] = {
    {"writing creates file, section and key", nullptr, "s", "k", "v", "[s]\r\nk=v\r\n"},
    {"a new key goes after the section's last entry",
     "[a]\nx=1\n\n[b]\n", "A", "y", "2", "[a]\r\nx=1\r\ny=2\r\n\r\n[b]\r\n"},
    {"a new section is set off by a blank line", "[a]\nx=1", "b", "y", "2", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n"},
    {"a key keeps its spelling, other lines stay",
     "; made by hand\n[Sect]\n  Key = old\nother=1\n", "sect", "KEY", "new",
     "; made by hand\r\n[Sect]\r\nKey=new\r\nother=1\r\n"},
    {"the first of duplicate keys is replaced", "[386Enh]\ndevice=a\ndevice=b\n", "386enh", "device", "c",
     "[386Enh]\r\ndevice=c\r\ndevice=b\r\n"},
    {"NULL value deletes the first matching key", "[386Enh]\ndevice=a\ndevice=b\nx=1", "386Enh", "DEVICE", nullptr,
     "[386Enh]\r\ndevice=b\r\nx=1\r\n"},
    {"NULL key deletes the section and its lines", "[a]\nx=1\n;note\n[b]\ny=2\n", "A", nullptr, nullptr,
     "[b]\r\ny=2\r\n"},
    {"deleting what is missing leaves the file untouched", "[a]\nx=1\n", "a", "nothere", nullptr, "[a]\nx=1\n"},
    {"deleting from a missing file creates none", nullptr, "a", nullptr, nullptr, "<missing>"},
};

TEST_F(IniRules, WritesFollowWindows)
{
    for (const WriteCase& c : kWrites) {
        SCOPED_TRACE(c.what);
        fs::remove(file_);
        if (c.before) Put(c.before);
        EXPECT_TRUE(profile::WriteString(file_, c.section, c.key, c.value));
        EXPECT_EQ(Text(), c.after);
    }
}

TEST_F(IniRules, AKeyWithoutANameIsNeverWritten)
{
    Put("[s]\nk=v\n");
    for (const char* key : {"", " ", " \t "}) {
        EXPECT_FALSE(profile::WriteString(file_, "s", key, "x")) << '[' << key << ']';
        EXPECT_FALSE(profile::WriteString(file_, "s", key, nullptr)) << '[' << key << ']';
    }
    EXPECT_EQ(Text(), "[s]\nk=v\n");
}

TEST_F(IniRules, WrittenValueReadsBack)
{
    EXPECT_TRUE(profile::WriteString(file_, "s", "k", "  \"quoted\"  "));
    char buffer[32];
    EXPECT_EQ(profile::GetString(file_, "s", "k", "", buffer, sizeof buffer), 6u);
    EXPECT_STREQ(buffer, "quoted");
}

TEST_F(IniRules, WriteSectionReplacesEntriesAndKeepsComments)
{
    Put("[a]\n;keep\nx=1\ny=2\n[b]\nz=3\n");
    EXPECT_TRUE(profile::WriteSection(file_, "A", "p=1\0q=2\0[evil]\0"));
    EXPECT_EQ(Text(), "[a]\r\n;keep\r\np=1\r\nq=2\r\n[b]\r\nz=3\r\n");
    EXPECT_TRUE(profile::WriteSection(file_, "c", "r=4\0"));
    EXPECT_EQ(Text(), "[a]\r\n;keep\r\np=1\r\nq=2\r\n[b]\r\nz=3\r\n\r\n[c]\r\nr=4\r\n");
}

TEST_F(IniRules, WritingIntoAMissingDirectoryFails)
{
    EXPECT_FALSE(profile::WriteString(dir_ / "nodir" / "x.ini", "s", "k", "v"));
}

TEST_F(IniRules, TwoProcessesWritingAtOnceLoseNothing)
{
    constexpr int kKeys = 60;
    std::vector<pid_t> children;
    for (int p = 0; p < 2; ++p) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            for (int i = 0; i < kKeys; ++i) {
                std::string key = "p" + std::to_string(p) + "k" + std::to_string(i);
                ok = profile::WriteString(file_, "s", key.c_str(), "1") && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < kKeys; ++i) {
            std::string key = "p" + std::to_string(p) + "k" + std::to_string(i);
            EXPECT_EQ(profile::GetInt(file_, "s", key.c_str(), 0), 1u) << key;
        }
}

TEST_F(IniRules, AReaderNeverSeesHalfARewrite)
{
    // A writer process rewrites the section in place, long and short by
    // turns; every read here finds one of the two whole. (A short text
    // written over a long one is cut to its length only afterwards.)
    const std::string shortSection = Z("k=s"), longSection = "k=" + std::string(3000, 'l') + Z("\0z=1");
    ASSERT_TRUE(profile::WriteSection(file_, "s", shortSection.c_str()));
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        bool ok = true;
        for (int i = 0; i < 1000; ++i)
            ok = profile::WriteSection(file_, "s", (i % 2 ? shortSection : longSection).c_str()) && ok;
        ::_exit(ok ? 0 : 1);
    }
    int torn = 0, status = 0;
    for (int done = 0; done == 0;) {
        char buffer[8192];
        DWORD n = profile::GetSection(file_, "s", buffer, sizeof buffer);
        std::string got(buffer, n);
        if (got != shortSection && got != longSection) ++torn;
        done = ::waitpid(pid, &status, WNOHANG);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(torn, 0);
}

}  // namespace
