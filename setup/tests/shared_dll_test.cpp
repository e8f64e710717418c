#include "destination.h"
#include "engine_testing.h"
#include "profile_tree.h"
#include "removal_guard.h"
#include "shared_dll.h"

#include <windows.h>

namespace {

using engine_testing::EngineTest;
using engine_testing::Holder;
using engine_testing::Quoted;
using engine_testing::RunScripted;

class SharedDllTest : public EngineTest {
protected:
    SharedDllTest() { engine_->m_pDestinations->SetPath(1, "C:\\APP\\"); }
    // One installation of the script's libraries; each needs its file.
    static void AddLibraries(CSharedDllList& list, const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            CProfileSection section("SharedDLL95");
            CProfileKey* key = new CProfileKey("Name");
            key->AddValue(name.c_str());
            section.AddKey(key);
            key = new CProfileKey("option");
            key->AddValue("1");
            section.AddKey(key);
            list.BuildFromSection(section);
        }
    }
    void InstallOnce(const std::vector<std::string>& names)
    {
        CSharedDllList list;
        AddLibraries(list, names);
        scriptNames_ = names;
        // An entry that no setup type selects.
        CSharedDllEntry* unselected = new CSharedDllEntry;
        unselected->Set(SHARED_DLLS_KEY, "C:\\APP\\never.dll", "#1", "2", "", 0, KEY_ALL_ACCESS, NULL);
        list.AddEntry(unselected);
        list.SelectByOption("1");
        CStringArray macros, values;
        macros.Add("?1?");
        values.Add("C:\\APP\\");
        list.ExpandAll(macros, values);
        list.IncrementCounts(*engine_->m_pLogPath);
    }
    // The script the uninstaller reads names the libraries of the last installation.
    void Uninstall(const std::string& script = "")
    {
        CSharedDllList list;
        AddLibraries(list, scriptNames_);
        RunScripted(script, [&] {
            CSharedDllEntry entry;
            entry.DecrementCounts(*engine_->m_pLogPath, [&](LPCTSTR lpszPath) {
                return IsOwnSharedLibrary(lpszPath, list, *engine_->m_pDestinations);
            });
        });
    }
    std::vector<std::string> scriptNames_;
    // The count, or -1 without a value.
    static long Count(const char* path)
    {
        HKEY h = NULL;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", 0, KEY_READ,
                         &h) != ERROR_SUCCESS)
            return -1;
        DWORD value = 0, size = sizeof value, type = 0;
        LONG result = RegQueryValueEx(h, path, NULL, &type, reinterpret_cast<BYTE*>(&value), &size);
        RegCloseKey(h);
        return result == ERROR_SUCCESS && type == REG_DWORD ? static_cast<long>(value) : -1;
    }
    std::string LogCount(const char* path) const
    {
        char value[20] = {};
        GetPrivateProfileString(SHARED_DLL_LOG_SECTION, path, "none", value, sizeof value, *engine_->m_pLogPath);
        return value;
    }
};

TEST_F(SharedDllTest, TwoInstallationsAndOneUninstallationLeaveOneUse)
{
    WriteFile("drive_c/APP/a.dll", "a");
    // Named twice by the script: still one use per installation.
    InstallOnce({"?1?a.dll", "?1?A.DLL"});
    EXPECT_EQ(1, Count("C:\\APP\\a.dll"));
    EXPECT_EQ("1", LogCount("C:\\APP\\a.dll"));
    InstallOnce({"?1?a.dll"});
    EXPECT_EQ(2, Count("C:\\APP\\a.dll"));
    EXPECT_EQ("2", LogCount("C:\\APP\\a.dll"));
    EXPECT_EQ(-1, Count("C:\\APP\\never.dll"));

    Uninstall();
    EXPECT_EQ(1, Count("C:\\APP\\a.dll"));
    EXPECT_TRUE(Exists("drive_c/APP/a.dll"));
    Uninstall();
    EXPECT_EQ(-1, Count("C:\\APP\\a.dll"));
    EXPECT_FALSE(Exists("drive_c/APP/a.dll"));
}

TEST_F(SharedDllTest, AStoredZeroIsACountAndAMissingCountDeletesNothing)
{
    WriteFile("drive_c/APP/zero.dll", "z");
    WriteFile("drive_c/APP/gone.dll", "g");
    HKEY h = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", &h));
    DWORD zero = 0;
    RegSetValueEx(h, "C:\\APP\\zero.dll", 0, REG_DWORD, reinterpret_cast<BYTE*>(&zero), 4);
    RegCloseKey(h);
    InstallOnce({"C:\\APP\\zero.dll", "C:\\APP\\gone.dll"});
    EXPECT_EQ(1, Count("C:\\APP\\zero.dll"));
    // Someone else removed the count: nothing says the file is free.
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", 0,
                                          KEY_ALL_ACCESS, &h));
    RegDeleteValue(h, "C:\\APP\\gone.dll");
    RegCloseKey(h);
    Uninstall();
    EXPECT_FALSE(Exists("drive_c/APP/zero.dll"));
    EXPECT_TRUE(Exists("drive_c/APP/gone.dll"));
    EXPECT_EQ(-1, Count("C:\\APP\\gone.dll"));
}

TEST_F(SharedDllTest, ALibraryInTheSystemDirectoryGoesOnlyWhenTheUserSaysYes)
{
    WriteFile("drive_c/WINDOWS/SYSTEM/keep.dll", "k");
    WriteFile("drive_c/WINDOWS/SYSTEM/drop.dll", "d");
    InstallOnce({"C:\\WINDOWS\\SYSTEM\\keep.dll", "C:\\WINDOWS\\SYSTEM\\drop.dll"});
    const std::string question = "Unsetup is attempting to delete %s.\nThis file may be used by other applications.\n"
                                 "Continue deleting this file?";
    auto Ask = [&](const std::string& name) {
        std::string text = question;
        text.replace(text.find("%s"), 2, name);
        return "wait message\nexpect-message " + Quoted(text) + "\n";
    };
    // Last first: drop.dll is asked about before keep.dll.
    Uninstall(Ask("drop.dll") + "answer Yes\n" + Ask("keep.dll") + "answer No\n");
    EXPECT_FALSE(Exists("drive_c/WINDOWS/SYSTEM/drop.dll"));
    EXPECT_EQ(-1, Count("C:\\WINDOWS\\SYSTEM\\drop.dll"));
    EXPECT_TRUE(Exists("drive_c/WINDOWS/SYSTEM/keep.dll"));
    EXPECT_EQ(0, Count("C:\\WINDOWS\\SYSTEM\\keep.dll"));
}

TEST_F(SharedDllTest, OnlyTheScriptsLibrariesAreCountedDownWhateverTheLogSays)
{
    WriteFile("drive_c/APP/ours.dll", "o");
    WriteFile("drive_c/OTHER/theirs.dll", "t");
    WriteFile("drive_c/APP/other.dll", "x");
    WriteFile("drive_c/WINDOWS/SYSTEM/ours.dll", "s");
    InstallOnce({"?1?ours.dll"});
    HKEY h = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", &h));
    DWORD one = 1;
    for (const char* name : {"C:\\OTHER\\theirs.dll", "C:\\WINDOWS \\SYSTEM.\\ours.dll", "ours.dll", "C:\\APP\\other.dll"})
        RegSetValueEx(h, name, 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4);
    RegCloseKey(h);
    // Records that add another program's libraries (outside the
    // destinations' folders, or not the script's), a relative path and a
    // spelling of the System directory to the log.
    for (const char* name : {"C:\\OTHER\\theirs.dll", "C:\\APP\\other.dll", "ours.dll", "C:\\WINDOWS \\SYSTEM.\\ours.dll"})
        WritePrivateProfileString(SHARED_DLL_LOG_SECTION, name, "1", *engine_->m_pLogPath);
    // The System directory's copy is asked about in any spelling.
    Uninstall("wait message\nanswer No\n");
    EXPECT_EQ(1, Count("C:\\OTHER\\theirs.dll"));
    EXPECT_TRUE(Exists("drive_c/OTHER/theirs.dll"));
    EXPECT_EQ(1, Count("C:\\APP\\other.dll"));
    EXPECT_TRUE(Exists("drive_c/APP/other.dll"));
    EXPECT_EQ(1, Count("ours.dll"));
    EXPECT_EQ(0, Count("C:\\WINDOWS \\SYSTEM.\\ours.dll"));
    EXPECT_TRUE(Exists("drive_c/WINDOWS/SYSTEM/ours.dll"));
    EXPECT_FALSE(Exists("drive_c/APP/ours.dll"));
}

TEST_F(SharedDllTest, ALibraryInUseAtZeroKeepsItsFileAndTheZero)
{
    WriteFile("drive_c/APP/busy.dll", "b");
    InstallOnce({"C:\\APP\\busy.dll"});
    Holder holder("C:\\APP\\busy.dll", Dir() / "held");
    ASSERT_TRUE(holder.Holding());
    Uninstall();
    EXPECT_TRUE(Exists("drive_c/APP/busy.dll"));
    EXPECT_EQ(0, Count("C:\\APP\\busy.dll"));
}

}  // namespace
