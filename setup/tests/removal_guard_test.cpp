#include "engine_testing.h"
#include "file_type.h"
#include "removal_guard.h"
#include "shared_dll.h"

#include <windows.h>

#include <filesystem>

namespace {

using engine_testing::EngineTest;

class RemovalGuardTest : public EngineTest {};

TEST_F(RemovalGuardTest, EverySpellingOfAPlaceFoldsToOne)
{
    std::filesystem::create_directories(Dir() / "drive_c/Long Folder Name/Inner");
    char szShort[MAX_PATH] = {};
    ASSERT_NE(0u, ::GetShortPathName("C:\\Long Folder Name", szShort, sizeof szShort));
    const std::string alias = szShort;
    ASSERT_NE("C:\\Long Folder Name", alias);
    struct Case {
        std::string path;
        const char* normalised;
    } cases[] = {
        {"C:\\WINDOWS", "C:\\WINDOWS"},
        {"c:\\windows\\", "C:\\WINDOWS"},
        {"C:\\WINDOWS \\", "C:\\WINDOWS"},
        {"C:\\WINDOWS.", "C:\\WINDOWS"},
        {"C:\\WINDOWS. .\\SYSTEM \\", "C:\\WINDOWS\\SYSTEM"},
        {"C:/Windows/System/", "C:\\WINDOWS\\SYSTEM"},
        {"C:\\TIDEWICK\\..\\WINDOWS\\.\\SYSTEM", "C:\\WINDOWS\\SYSTEM"},
        {"C:\\..\\..\\WINDOWS", "C:\\WINDOWS"},
        {"C:\\\\WINDOWS\\\\", "C:\\WINDOWS"},
        {"C:\\", "C:\\"},
        {"C:\\.", "C:\\"},
        {alias, "C:\\LONG FOLDER NAME"},
        {alias + "\\Inner\\missing.txt", "C:\\LONG FOLDER NAME\\INNER\\MISSING.TXT"},
        {"WINDOWS", ""},
        {"\\WINDOWS", ""},
        {"C:WINDOWS", ""},
        {"\\\\server\\share", ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.normalised, NormalisedPath(c.path.c_str())) << c.path;
    EXPECT_TRUE(IsSamePlace("c:\\windows \\system.", "C:\\WINDOWS\\SYSTEM"));
    EXPECT_FALSE(IsSamePlace("WINDOWS", "WINDOWS"));
}

TEST_F(RemovalGuardTest, NoSpellingOfARootTheWindowsOrTheSystemDirectoryIsRemovable)
{
    for (const char* dir : {"C:\\TIDEWICK", "C:\\TIDEWICK\\", "D:\\APP\\Sub", "C:\\WINDOWS\\FONTS"})
        EXPECT_TRUE(IsRemovableDirectory(dir)) << dir;
    for (const char* dir : {"C:\\", "C:", "C:\\.", "C:\\ ", "c:/", "C:\\WINDOWS", "C:\\WINDOWS \\", "C:/windows/",
                            "C:\\WINDOWS.", "C:\\WINDOWS\\SYSTEM\\", "c:\\windows\\system .", "C:\\TIDEWICK\\..\\WINDOWS",
                            "C:\\TIDEWICK\\..", "TIDEWICK", "\\TIDEWICK", ""})
        EXPECT_FALSE(IsRemovableDirectory(dir)) << dir;
}

TEST(RemovalGuardNames, ItemNamesStayInTheProgramFolderAndInOneCommand)
{
    struct Case {
        const char* name;
        bool shortcut, command;
    } cases[] = {
        {"Tidewick 4.0", true, true},
        {"", true, true},
        {"Help (English)", true, false},
        {"A, B", true, false},
        {"x\")][DeleteGroup(\"Accessories", true, false},
        {"x)][DeleteGroup(Accessories", true, false},
        {"..\\..\\Startup\\Other", false, false},
        {"a/b", false, false},
        {"C:x", false, false},
        {".", false, false},
        {"..", false, false},
        {"...", false, false},
        {"line\r\nbreak", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shortcut, !!IsPlainItemName(c.name, FALSE)) << c.name;
        EXPECT_EQ(c.command, !!IsPlainItemName(c.name, TRUE)) << c.name;
    }
}

TEST(RemovalGuardKeys, OnlyKeysTheScriptCouldHaveMadeAndThatTheLogKeepsAsTheyAre)
{
    for (const char* key : {"HKEY_CURRENT_USER\\Software\\A", "HKEY_CLASSES_ROOT\\.twp"})
        EXPECT_TRUE(IsLoggableKeyPath(key)) << key;
    for (const char* key : {"HKEY_CURRENT_USER\\Software\\A=B", "HKEY_CURRENT_USER\\Software\\A ", " HKEY_CURRENT_USER\\A",
                            "HKEY_CURRENT_USER\\A\r\nB"})
        EXPECT_FALSE(IsLoggableKeyPath(key)) << key;

    CRegistryList script;
    auto add = [](CRegistryList& list, const char* path) {
        auto* entry = new CRegistryEntry;
        entry->Set(path, "v", "d", "0", "", 0, KEY_ALL_ACCESS, NULL);
        list.AddEntry(entry);
    };
    add(script, "HKEY_CURRENT_USER\\Software\\Quenmark\\Tidewick\\4.0");
    add(script, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs\\Odd");
    CFileTypeList types;
    add(types, "HKEY_CLASSES_ROOT\\.twp");
    struct Case {
        const char* key;
        bool own;
    } cases[] = {
        {"HKEY_CURRENT_USER\\Software\\Quenmark\\Tidewick\\4.0", true},
        {"hkey_current_user\\software\\QUENMARK\\Tidewick", true},
        {"HKEY_CURRENT_USER\\Software\\Quenmark", true},
        {"HKEY_CURRENT_USER\\Software\\Quenmark\\Tidewick\\4.0\\Deeper", false},
        {"HKEY_CURRENT_USER\\Software\\Other", false},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenmark", false},
        {"HKEY_CURRENT_USER\\Software", false},
        {"HKEY_CURRENT_USER", false},
        {"HKEY_CURRENT_USER\\\\", false},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", false},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs\\Odd", true},
        {"HKEY_CLASSES_ROOT\\.twp", true},
        {"HKEY_CLASSES_ROOT\\.txt", false},
        {"HKEY_CLASSES_ROOT", false},
        {"HKEY_NOWHERE\\Software\\Quenmark", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.own, !!IsOwnRegistryKey(c.key, script, types)) << c.key;

    // Without its settings script the uninstaller still never goes for a
    // root, a key directly under one, or SharedDLLs.
    CRegistryList none;
    CFileTypeList noTypes;
    for (const Case& c : cases) {
        std::string key = c.key;
        bool structural = key.find("\\Software\\") != std::string::npos || key.find("\\SOFTWARE\\") != std::string::npos ||
                          key.find("\\software\\") != std::string::npos || key.starts_with("HKEY_CLASSES_ROOT\\.");
        if (key.ends_with("SharedDLLs") || key.starts_with("HKEY_NOWHERE")) structural = false;
        EXPECT_EQ(structural, !!IsOwnRegistryKey(c.key, none, noTypes)) << c.key;
    }
}

}  // namespace
