#include "temp_machine.h"

#include <winbase.h>
#include <wincrt.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

using platform::machine::testing::TempMachine;
namespace fs = std::filesystem;

namespace {

std::string Full(const char* path) {
    char buf[MAX_PATH];
    DWORD n = GetFullPathName(path, sizeof buf, buf, nullptr);
    return n ? std::string(buf, n) : std::string("<error>");
}

std::string Short(const char* path) {
    char buf[MAX_PATH];
    DWORD n = GetShortPathName(path, buf, sizeof buf);
    return n && n < sizeof buf ? std::string(buf, n) : std::string("<error>");
}

}  // namespace

TEST(Paths, FullPathsUseACurrentDirectoryPerDrive) {
    TempMachine tm;
    fs::create_directories(tm.c() / "APP" / "BIN");
    fs::create_directories(tm.dir() / "floppy" / "DISK1");
    ASSERT_TRUE(SetCurrentDirectory("a:\\disk1"));
    ASSERT_TRUE(SetCurrentDirectory("C:\\app"));
    char buf[MAX_PATH];
    GetCurrentDirectory(sizeof buf, buf);
    EXPECT_STREQ(buf, "C:\\APP");
    struct Case {
        const char* in;
        const char* full;
    } cases[] = {
        {"README.TXT", "C:\\APP\\README.TXT"},
        {"BIN\\..\\..\\X", "C:\\X"},
        {"..\\..\\..\\X", "C:\\X"},
        {"\\WINDOWS", "C:\\WINDOWS"},
        {"A:FILE.DAT", "A:\\DISK1\\FILE.DAT"},
        {"A:\\FILE.DAT", "A:\\FILE.DAT"},
        {"D:SETUP", "D:\\SETUP"},
        {"c:/app/./bin/", "C:\\app\\bin\\"},
        {"C:", "C:\\APP"},
        {".", "C:\\APP"},
    };
    for (const Case& c : cases) EXPECT_EQ(Full(c.in), c.full) << c.in;

    char* part = nullptr;
    GetFullPathName("BIN\\TOOL.EXE", sizeof buf, buf, &part);
    EXPECT_STREQ(part, "TOOL.EXE");

    // The run-time's view of the same directories.
    ASSERT_EQ(_chdir("C:\\APP\\BIN"), 0);
    EXPECT_EQ(Full("X"), "C:\\APP\\BIN\\X");
    EXPECT_STREQ(_fullpath(buf, "..\\Y", sizeof buf), "C:\\APP\\Y");
    EXPECT_EQ(_fullpath(buf, "..\\Y", 5), nullptr);
    EXPECT_FALSE(SetCurrentDirectory("C:\\NOWHERE"));
}

TEST(Paths, AnotherMachineStartsAtTheRootOfItsDriveC) {
    {
        TempMachine first;
        fs::create_directories(first.c() / "APP");
        ASSERT_TRUE(SetCurrentDirectory("C:\\APP"));
        ASSERT_TRUE(SetCurrentDirectory("A:\\"));
    }
    TempMachine second;  // has no C:\APP, and its own drives' directories
    char buf[MAX_PATH];
    GetCurrentDirectory(sizeof buf, buf);
    EXPECT_STREQ(buf, "C:\\");
    EXPECT_EQ(Full("C:FILE.DAT"), "C:\\FILE.DAT");
}

TEST(Paths, MkdirReportsTheRunTimeErrorNumber) {
    TempMachine tm;
    EXPECT_EQ(_mkdir("C:\\NEW"), 0);
    EXPECT_TRUE(fs::is_directory(tm.c() / "NEW"));
    errno = 0;
    EXPECT_EQ(_mkdir("C:\\NEW"), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(_mkdir("C:\\NOWHERE\\DEEP"), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(_mkdir("D:\\ONCD"), -1);  // the CD-ROM is read-only
    EXPECT_EQ(errno, EACCES);
}

TEST(Paths, ShortNamesAreDeterministicAndRemembered) {
    TempMachine tm;
    fs::create_directories(tm.c() / "Program Files" / "Tidewick Calendar");
    for (const char* name : {"Long Document.text", "Long Document Two.text", "short.txt", "LongDoc.text"}) {
        std::ofstream(tm.c() / "Program Files" / name) << "x";
    }
    EXPECT_EQ(Short("C:\\Program Files\\Tidewick Calendar"), "C:\\PROGRA~1\\TIDEWI~1");
    EXPECT_EQ(Short("c:\\program files\\short.txt"), "C:\\PROGRA~1\\SHORT.TXT");  // FAT's upper case
    // Numbers go to names in the order they are first asked for, and stay.
    EXPECT_EQ(Short("C:\\Program Files\\Long Document Two.text"), "C:\\PROGRA~1\\LONGDO~1.TEX");
    EXPECT_EQ(Short("C:\\Program Files\\Long Document.text"), "C:\\PROGRA~1\\LONGDO~2.TEX");
    EXPECT_EQ(Short("C:\\Program Files\\LongDoc.text"), "C:\\PROGRA~1\\LONGDO~3.TEX");
    EXPECT_EQ(Short("C:\\Program Files\\Long Document Two.text"), "C:\\PROGRA~1\\LONGDO~1.TEX");
    // The alias opens the file, and the long name comes back from it.
    HANDLE h = CreateFile("C:\\PROGRA~1\\LONGDO~2.TEX", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    char buf[MAX_PATH];
    ASSERT_GT(GetLongPathName("C:\\PROGRA~1\\LONGDO~2.TEX", buf, sizeof buf), 0u);
    EXPECT_STREQ(buf, "C:\\Program Files\\Long Document.text");
    EXPECT_EQ(Short("C:\\Program Files\\Missing File.txt"), "<error>");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // A buffer too small gets the size it needs.
    EXPECT_EQ(GetShortPathName("C:\\Program Files", buf, 4), 12u);
}

TEST(Paths, ANameTooLongForTheHostIsAnErrorNotACrash) {
    // 100 curly quotes are 100 bytes of Windows name but 300 of the host's
    // UTF-8, over what one host directory entry can hold.
    TempMachine tm;
    std::string name = "C:\\" + std::string(100, '\x91') + ".ini";
    char buf[MAX_PATH];
    EXPECT_EQ(GetLongPathName(name.c_str(), buf, sizeof buf), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_EQ(GetShortPathName(name.c_str(), buf, sizeof buf), 0u);
    EXPECT_FALSE(SetCurrentDirectory(name.c_str()));
    EXPECT_EQ(LoadLibrary(name.c_str()), nullptr);
    std::string nested = name + "\\X.DLL";
    EXPECT_EQ(GetShortPathName(nested.c_str(), buf, sizeof buf), 0u);
}

TEST(Paths, NtKeepsTheCaseOfNamesThatNeedNoAlias) {
    TempMachine tm({platform::machine::WindowsVersion::NT4, 1252});
    fs::create_directories(tm.c() / "Program Files" / "Tidewick");
    std::ofstream(tm.c() / "Program Files" / "Tidewick" / "ReadMe.txt") << "x";
    EXPECT_EQ(Short("C:\\program files\\tidewick\\readme.txt"), "C:\\PROGRA~1\\Tidewick\\ReadMe.txt");
}

TEST(Paths, SearchPathLooksWhereWindowsLooks) {
    TempMachine tm;
    std::ofstream(tm.c() / "WINDOWS" / "WININIT.INI") << "[rename]\r\n";
    std::ofstream(tm.c() / "WINDOWS" / "SYSTEM" / "CTL3D32.DLL") << "x";
    char buf[MAX_PATH];
    char* part = nullptr;
    ASSERT_GT(SearchPath(nullptr, "wininit.ini", nullptr, sizeof buf, buf, &part), 0u);
    EXPECT_STREQ(buf, "C:\\WINDOWS\\WININIT.INI");
    EXPECT_STREQ(part, "WININIT.INI");
    ASSERT_GT(SearchPath(nullptr, "ctl3d32", ".dll", sizeof buf, buf, nullptr), 0u);
    EXPECT_STREQ(buf, "C:\\WINDOWS\\SYSTEM\\CTL3D32.DLL");
    EXPECT_EQ(SearchPath(nullptr, "nothere.ini", nullptr, sizeof buf, buf, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(SearchPath("C:\\WINDOWS\\SYSTEM", "wininit.ini", nullptr, sizeof buf, buf, nullptr), 0u);
}

TEST(CrtPaths, SplitAndMakeWithTheirLimits) {
    TempMachine tm;
    char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    struct Case {
        const char* path;
        const char *drive, *dir, *fname, *ext;
    } cases[] = {
        {"C:\\APP\\SETUP.EXE", "C:", "\\APP\\", "SETUP", ".EXE"},
        {"C:\\APP.D\\README", "C:", "\\APP.D\\", "README", ""},
        {"A.B.C", "", "", "A.B", ".C"},
        {"D:FILE.TXT", "D:", "", "FILE", ".TXT"},
        {"dir/sub/x.y", "", "dir/sub/", "x", ".y"},
        {"C:\\APP\\", "C:", "\\APP\\", "", ""},
    };
    for (const Case& c : cases) {
        _splitpath(c.path, drive, dir, fname, ext);
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(fname, c.fname) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
    }
    std::string longName(300, 'N');
    _splitpath(("C:\\" + longName + ".EXT").c_str(), drive, dir, fname, ext);
    EXPECT_EQ(std::string(fname), std::string(255, 'N'));  // cut to the part limit
    _splitpath("C:\\A.TXT", nullptr, nullptr, fname, nullptr);  // parts not wanted are skipped
    EXPECT_STREQ(fname, "A");
}

TEST(CrtPaths, DoubleByteNamesKeepTheirTrailBytes) {
    TempMachine tm({platform::machine::WindowsVersion::Win95, 932});
    // 0x95 0x5C is one character whose trail byte is a backslash.
    char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath("C:\\\x95\x5C.TXT", drive, dir, fname, ext);
    EXPECT_STREQ(dir, "\\");
    EXPECT_STREQ(fname, "\x95\x5C");
    EXPECT_EQ(Full("C:\\\x95\x5C\\A.TXT"), "C:\\\x95\x5C\\A.TXT");
    EXPECT_EQ(Full("C:\\\x95\x5C"), "C:\\\x95\x5C");  // no separator at the end
    ASSERT_TRUE(CreateDirectory("C:\\\x95\x5C", nullptr));
    EXPECT_TRUE(fs::is_directory(tm.c() / "\xE8\xA1\xA8"));  // the host name in UTF-8
    HANDLE h = CreateFile("C:\\\x95\x5C\\A.TXT", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_EQ(Short("C:\\\x95\x5C\\a.txt"), "C:\\\x95\x5C\\A.TXT");
    WIN32_FIND_DATA data;
    h = FindFirstFile("C:\\\x95\x5C\\*.TXT", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "A.TXT");
    FindClose(h);
}
