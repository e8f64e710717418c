#include <winbase.h>

#include <gtest/gtest.h>

#include "temp_machine.h"

using platform::machine::MachineOptions;
using platform::machine::WindowsVersion;
using platform::machine::testing::TempMachine;

TEST(Privileges, NTGrantsTheShutdownPrivilegeAndTheJournalRecordsIt) {
    TempMachine machine(MachineOptions{WindowsVersion::NT4, 1252});
    LUID luid{};
    ASSERT_TRUE(LookupPrivilegeValue(NULL, SE_SHUTDOWN_NAME, &luid));
    HANDLE token = NULL;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &token));
    TOKEN_PRIVILEGES privileges{1, {{luid, SE_PRIVILEGE_ENABLED}}};
    SetLastError(ERROR_NOT_ALL_ASSIGNED);
    ASSERT_TRUE(AdjustTokenPrivileges(token, FALSE, &privileges, 0, NULL, NULL));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));  // a full grant

    EXPECT_EQ(platform::machine::testing::ReadHostFile(machine.dir() / "journal"), "AdjustTokenPrivileges SeShutdownPrivilege enabled\n");

    EXPECT_FALSE(LookupPrivilegeValue(NULL, "SeNoSuchPrivilege", &luid));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_SUCH_PRIVILEGE));
}

TEST(Privileges, Windows95HasNoPrivilegeCalls) {
    TempMachine machine;
    LUID luid{};
    EXPECT_FALSE(LookupPrivilegeValue(NULL, SE_SHUTDOWN_NAME, &luid));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED));
    HANDLE token = NULL;
    EXPECT_FALSE(OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &token));
}

TEST(ErrorMode, TheOldModeComesBack) {
    UINT old = SetErrorMode(SEM_NOOPENFILEERRORBOX);
    EXPECT_EQ(SetErrorMode(old), static_cast<UINT>(SEM_NOOPENFILEERRORBOX));
}
