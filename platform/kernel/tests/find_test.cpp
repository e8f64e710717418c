#include "temp_machine.h"

#include <winbase.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using platform::machine::testing::TempMachine;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const char* pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile(pattern, &data);
    if (h == INVALID_HANDLE_VALUE) return names;
    do names.push_back(data.cFileName);
    while (FindNextFile(h, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    FindClose(h);
    return names;
}

using List = std::vector<std::string>;

}  // namespace

TEST(FindFiles, WindowsWildcardRules) {
    TempMachine tm;
    fs::path dir = tm.c() / "APP";
    fs::create_directories(dir / "Sub");
    for (const char* name : {"readme", "Setup.exe", "a.txt", "ab.txt", "abc.txt", "data.txt.bak", "x.TXT"}) {
        std::ofstream(dir / name) << name;
    }
    struct Case {
        const char* pattern;
        List names;
    } cases[] = {
        {"C:\\APP\\*.*", {".", "..", "a.txt", "ab.txt", "abc.txt", "data.txt.bak", "readme", "Setup.exe", "Sub", "x.TXT"}},
        {"C:\\APP\\*", {".", "..", "a.txt", "ab.txt", "abc.txt", "data.txt.bak", "readme", "Setup.exe", "Sub", "x.TXT"}},
        {"C:\\APP\\*.txt", {"a.txt", "ab.txt", "abc.txt", "x.TXT"}},
        {"C:\\APP\\?.txt", {"a.txt", "x.TXT"}},
        {"C:\\APP\\a?.txt", {"a.txt", "ab.txt"}},
        {"C:\\APP\\a??.txt", {"a.txt", "ab.txt", "abc.txt"}},
        {"C:\\APP\\*.", {".", "..", "readme", "Sub"}},
        {"C:\\APP\\readme.*", {"readme"}},
        {"C:\\APP\\SETUP.EXE", {"Setup.exe"}},
        {"c:\\app\\*.bak", {"data.txt.bak"}},
        {"C:\\APP\\*.tx", {}},
        {"C:\\APP\\nothing*", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Names(c.pattern), c.names) << c.pattern;
}

TEST(FindFiles, RootsHaveNoDotEntriesAndErrorsAreWindowsErrors) {
    TempMachine tm;
    EXPECT_EQ(Names("C:\\*.*"), List({"WINDOWS"}));
    WIN32_FIND_DATA data;
    EXPECT_EQ(FindFirstFile("D:\\*.*", &data), INVALID_HANDLE_VALUE);  // an empty root
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FindFirstFile("C:\\NODIR\\*.*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(FindClose(reinterpret_cast<HANDLE>(4096)));

    HANDLE h = FindFirstFile("C:\\WINDOWS\\*.*", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, ".");
    EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    FindClose(h);
}

TEST(FindFiles, EntriesCarrySizeAndShortName) {
    TempMachine tm;
    std::ofstream(tm.c() / "Long File Name.text") << "12345";
    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile("C:\\long*", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "Long File Name.text");
    EXPECT_STREQ(data.cAlternateFileName, "LONGFI~1.TEX");
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    FindClose(h);
}
