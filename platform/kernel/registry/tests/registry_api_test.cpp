// The public registry functions on a machine: its hive files, its Windows
// version, and the 16-bit default-value functions.
#include <winreg.h>
// Both headers declare SECURITY_ATTRIBUTES; a program may include both.
#include <winbase.h>

#include "locked_file.h"
#include "registry_errors.h"
#include "temp_machine.h"

#include <gtest/gtest.h>

using platform::kernel::ReadWholeFile;
using platform::machine::Machine;
using platform::machine::MachineOptions;
using platform::machine::WindowsVersion;
using platform::machine::testing::TempMachine;

namespace {

MachineOptions Version(WindowsVersion version)
{
    MachineOptions options;
    options.version = version;
    return options;
}

TEST(RegistryApi, ChangesLandInTheMachineHives)
{
    TempMachine machine(Version(WindowsVersion::Win95));
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", 0,
                             nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    DWORD count = 2;
    EXPECT_EQ(RegSetValueEx(key, "C:\\TW\\twutil.dll", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), 4),
              ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    std::string system = ReadWholeFile(Machine::Current().RegistryFile("system")).value_or("");
    EXPECT_EQ(system.rfind("REGEDIT4\r\n", 0), 0u);
    EXPECT_NE(system.find("\"C:\\\\TW\\\\twutil.dll\"=dword:00000002"), std::string::npos);

    HKEY user = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Tidewick", &user), ERROR_SUCCESS);
    RegCloseKey(user);
    std::string users = ReadWholeFile(Machine::Current().RegistryFile("user")).value_or("");
    EXPECT_NE(users.find("[HKEY_USERS\\.Default\\Software\\Tidewick]"), std::string::npos);
}

TEST(RegistryApi, DeleteKeyFollowsTheMachineVersion)
{
    for (WindowsVersion version : {WindowsVersion::Win95, WindowsVersion::NT4, WindowsVersion::NT351}) {
        TempMachine machine(Version(version));
        bool nt = version != WindowsVersion::Win95;
        SCOPED_TRACE(nt ? "NT" : "95");
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\A\\B", &key), ERROR_SUCCESS);
        RegCloseKey(key);
        EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\A"), nt ? ERROR_ACCESS_DENIED : ERROR_SUCCESS);
        EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\A\\B", &key), nt ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
        if (key) RegCloseKey(key);
    }
}

TEST(RegistryApi, SixteenBitFunctionsWorkOnDefaultValues)
{
    TempMachine machine(Version(WindowsVersion::Win95));
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".vrw", REG_SZ, "Vistarow.Album", 999), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".vrw", REG_BINARY, "x", 1), ERROR_INVALID_PARAMETER);
    char buffer[32];
    LONG size = sizeof buffer;
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, ".VRW", buffer, &size), ERROR_SUCCESS);
    EXPECT_STREQ(buffer, "Vistarow.Album");
    EXPECT_EQ(size, 15);
    size = 4;
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, ".vrw", buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 15);
    // A key without a default value reads as the empty text; a missing key fails.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, ".empty", &key), ERROR_SUCCESS);
    RegCloseKey(key);
    size = sizeof buffer;
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, ".empty", buffer, &size), ERROR_SUCCESS);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(size, 1);
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, ".none", buffer, &size), ERROR_FILE_NOT_FOUND);
    // The same value through the 32-bit functions.
    DWORD type = 0, bytes = sizeof buffer;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\.vrw", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueEx(key, "", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &bytes), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(bytes, 15u);
    DWORD subKeys = 0, values = 0;
    EXPECT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr, nullptr,
                              nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(values, 1u);
    RegCloseKey(key);
}

}  // namespace
