#include "temp_machine.h"

#include <machine/short_names.h>

#include <gtest/gtest.h>

#include <fstream>

using namespace platform::machine;
using platform::machine::testing::TempMachine;
namespace fs = std::filesystem;

TEST(PathMapping, WindowsPathsMapToHostFiles) {
    TempMachine tm;
    fs::create_directories(tm.c() / "Program Files" / "Tidewick");
    std::ofstream(tm.c() / "Program Files" / "Tidewick" / "ReadMe.txt") << "x";
    Machine& m = tm.machine();
    struct Case {
        const char* windows;
        std::optional<fs::path> host;  // relative to the machine folder; nullopt: refused
    } cases[] = {
        {"C:\\WINDOWS", "drive_c/WINDOWS"},
        {"c:\\windows\\system", "drive_c/WINDOWS/SYSTEM"},
        {"C:/Windows/System/", "drive_c/WINDOWS/SYSTEM"},
        {"C:\\PROGRAM FILES\\tidewick\\readme.TXT", "drive_c/Program Files/Tidewick/ReadMe.txt"},
        {"C:\\program files\\Tidewick\\New Folder\\New.Txt", "drive_c/Program Files/Tidewick/New Folder/New.Txt"},
        {"C:\\Windows\\.\\System", "drive_c/WINDOWS/SYSTEM"},
        {"C:\\README.", "drive_c/README"},
        {"C:", "drive_c"},
        {"a:\\disk1.tag", "floppy/disk1.tag"},
        {"D:\\SETUP\\INSTALL.EXE", "cdrom/SETUP/INSTALL.EXE"},
        {"C:\\WINDOWS\\..\\..\\etc\\passwd", std::nullopt},
        {"C:\\..", std::nullopt},
        {"E:\\FILE.TXT", std::nullopt},
        {"\\\\SERVER\\SHARE\\A.TXT", std::nullopt},
        {"WINDOWS\\A.TXT", std::nullopt},
    };
    for (const Case& c : cases) {
        auto host = m.ToHost(c.windows);
        if (!c.host) {
            EXPECT_FALSE(host) << c.windows << " -> " << host->string();
            continue;
        }
        ASSERT_TRUE(host) << c.windows;
        EXPECT_EQ(host->lexically_normal(), (tm.dir() / *c.host).lexically_normal()) << c.windows;
    }
}

TEST(PathMapping, SymlinksMayNotLeaveTheDrive) {
    TempMachine tm;
    fs::path outside = tm.dir() / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "secret.txt") << "x";
    fs::create_directory_symlink(outside, tm.c() / "escape");
    fs::create_directory_symlink(tm.c() / "WINDOWS", tm.c() / "win");
    fs::create_symlink(outside / "secret.txt", tm.c() / "link.txt");
    Machine& m = tm.machine();
    EXPECT_FALSE(m.ToHost("C:\\escape\\secret.txt"));
    EXPECT_FALSE(m.ToHost("C:\\ESCAPE"));
    EXPECT_FALSE(m.ToHost("C:\\link.txt"));
    // A link that stays inside the drive is followed.
    EXPECT_TRUE(m.ToHost("C:\\win\\SYSTEM"));
}

TEST(PathMapping, TextCrossesToTheHostInUtf8) {
    TempMachine tm;
    Machine& m = tm.machine();
    auto host = m.ToHost("C:\\Caf\xE9.txt");  // é in code page 1252
    ASSERT_TRUE(host);
    EXPECT_EQ(host->filename().string(), "Caf\xC3\xA9.txt");
    std::ofstream(*host) << "x";
    // Case folding reaches beyond ASCII.
    auto upper = m.ToHost("C:\\CAF\xC9.TXT");
    ASSERT_TRUE(upper);
    EXPECT_EQ(*upper, *host);
    EXPECT_EQ(m.ToWindows(*host), "C:\\Caf\xE9.txt");
}

TEST(PathMapping, HostPathsMapBackToWindowsPaths) {
    TempMachine tm;
    Machine& m = tm.machine();
    EXPECT_EQ(m.ToWindows(tm.c()), "C:\\");
    EXPECT_EQ(m.ToWindows(tm.c() / "WINDOWS" / "SYSTEM"), "C:\\WINDOWS\\SYSTEM");
    EXPECT_EQ(m.ToWindows(tm.dir() / "cdrom" / "x.txt"), "D:\\x.txt");
    EXPECT_FALSE(m.ToWindows(tm.dir() / "machine.ini"));
    EXPECT_FALSE(m.ToWindows("/etc/passwd"));
}

TEST(PathMapping, ShortAliasesResolveToTheirLongNames) {
    TempMachine tm;
    fs::create_directories(tm.c() / "Program Files");
    std::string alias = ShortNameOf(tm.c(), "Program Files");
    EXPECT_EQ(alias, "PROGRA~1");
    auto host = tm.machine().ToHost("C:\\progra~1");
    ASSERT_TRUE(host);
    EXPECT_EQ(*host, tm.c() / "Program Files");
}

TEST(PathMapping, AliasesOfFoldersMadeOnTheHostResolveOnFirstUse) {
    TempMachine tm;
    // Made beside the layer: nothing has asked for their aliases yet.
    fs::create_directories(tm.c() / "Program Files" / "Tidewick");
    fs::create_directories(tm.c() / "Program Data");
    Machine& m = tm.machine();
    auto host = m.ToHost("C:\\progra~2\\TIDEWICK");
    ASSERT_TRUE(host);
    EXPECT_EQ(*host, tm.c() / "Program Files" / "Tidewick");
    // Handed out in name order, and the same when asked for afterwards.
    EXPECT_EQ(ShortNameOf(tm.c(), "Program Data"), "PROGRA~1");
    EXPECT_EQ(ShortNameOf(tm.c(), "Program Files"), "PROGRA~2");
    EXPECT_EQ(m.ToHost("C:\\PROGRA~1"), tm.c() / "Program Data");
    // An alias that no name has stays a name of its own.
    EXPECT_EQ(m.ToHost("C:\\PROGRA~3\\A.TXT"), tm.c() / "PROGRA~3" / "A.TXT");
}

TEST(PathMapping, NamesFollowChangesMadeBesideTheLayer) {
    TempMachine tm;
    fs::create_directories(tm.c() / "Data");
    Machine& m = tm.machine();
    fs::path data = tm.c() / "Data";
    EXPECT_EQ(m.ToHost("C:\\DATA\\FILE.TXT"), data / "FILE.TXT");
    std::ofstream(data / "File.txt") << "x";
    EXPECT_EQ(m.ToHost("C:\\DATA\\FILE.TXT"), data / "File.txt");
    fs::rename(data / "File.txt", data / "file.TXT");
    EXPECT_EQ(m.ToHost("C:\\DATA\\FILE.TXT"), data / "file.TXT");
    std::ofstream(data / "FILE.txt") << "y";  // two names that differ in case: the first in byte order
    EXPECT_EQ(m.ToHost("C:\\data\\File.Txt"), data / "FILE.txt");
    EXPECT_EQ(m.ToHost("C:\\data\\file.TXT"), data / "file.TXT");  // an exact name first
    fs::remove(data / "FILE.txt");
    fs::remove(data / "file.TXT");
    EXPECT_EQ(m.ToHost("C:\\DATA\\File.Txt"), data / "File.Txt");
    // The folder itself replaced by another of the same name.
    fs::remove_all(data);
    fs::create_directories(tm.c() / "data");
    std::ofstream(tm.c() / "data" / "Other.txt") << "z";
    EXPECT_EQ(m.ToHost("C:\\DATA\\OTHER.TXT"), tm.c() / "data" / "Other.txt");
    fs::rename(tm.c() / "data", tm.c() / "moved");
    fs::create_directories(tm.c() / "data");
    EXPECT_EQ(m.ToHost("C:\\DATA\\OTHER.TXT"), tm.c() / "data" / "OTHER.TXT");
}

TEST(PathMapping, NoSpellingReachesOutsideTheDrive) {
    TempMachine tm;
    fs::create_directories(tm.c() / "a" / "b");
    fs::create_directory_symlink(tm.dir(), tm.c() / "a" / "up");
    fs::create_directory_symlink("../..", tm.c() / "a" / "b" / "rel");
    Machine& m = tm.machine();
    const char* pieces[] = {"..", ".", "a", "A", "b", "up", "rel", "UP", "...", " ", "~1", "x.txt", "\\", "/", "\\\\"};
    fs::path root = fs::canonical(tm.c());
    uint32_t state = 12345;
    for (int i = 0; i < 3000; ++i) {
        std::string path = "C:";
        int n = 1 + i % 7;
        for (int k = 0; k < n; ++k) {
            state = state * 1103515245u + 12345u;
            path += (k % 2 == 0) ? "\\" : "";
            path += pieces[(state >> 16) % (sizeof pieces / sizeof *pieces)];
        }
        auto host = m.ToHost(path);
        if (!host) continue;
        fs::path resolved = fs::weakly_canonical(*host);
        auto rel = resolved.lexically_relative(root);
        EXPECT_TRUE(!rel.empty() && *rel.begin() != "..") << path << " -> " << resolved;
    }
}
