#include "temp_machine.h"

#include <winbase.h>
#include <winreg.h>

#include <gtest/gtest.h>

#include <string>

using platform::machine::MachineOptions;
using platform::machine::WindowsVersion;
using platform::machine::testing::TempMachine;

namespace {

const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

std::string ShellFolder(const char* name)
{
    HKEY key;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kShellFolders, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "(no key)";
    char value[MAX_PATH];
    DWORD type = 0, size = sizeof value;
    LONG rc = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS && type == REG_SZ ? std::string(value) : "(no value)";
}

TEST(ShellFolders, AFreshMachineNamesItsStartMenuFoldersWhichExist)
{
    for (WindowsVersion version : {WindowsVersion::Win95, WindowsVersion::NT4}) {
        MachineOptions options;
        options.version = version;
        TempMachine tm(options);
        EXPECT_EQ(ShellFolder("Programs"), "C:\\WINDOWS\\Start Menu\\Programs");
        EXPECT_EQ(ShellFolder("Startup"), "C:\\WINDOWS\\Start Menu\\Programs\\StartUp");
        DWORD attributes = GetFileAttributes("C:\\WINDOWS\\Start Menu\\Programs\\StartUp");
        EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
        EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    }
}

TEST(ShellFolders, NT351HasNoStartMenu)
{
    MachineOptions options;
    options.version = WindowsVersion::NT351;
    TempMachine tm(options);
    EXPECT_EQ(ShellFolder("Programs"), "(no key)");
}

}  // namespace
