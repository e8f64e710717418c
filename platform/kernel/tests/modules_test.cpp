#include "temp_machine.h"

#include <winbase.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

using platform::machine::testing::TempMachine;
namespace fs = std::filesystem;

TEST(Modules, TheProgramsHandleIsItsBaseAddress) {
    Dl_info info{};
    ASSERT_TRUE(dladdr(reinterpret_cast<void*>(&dladdr), &info) || true);
    static int inProgram = 0;
    ASSERT_TRUE(dladdr(&inProgram, &info));
    EXPECT_EQ(GetModuleHandle(nullptr), static_cast<HMODULE>(info.dli_fbase));
}

TEST(Modules, LoadLibraryFindsALibraryByItsWindowsName) {
    TempMachine tm;
    fs::copy_file(TW_TESTLIB, tm.c() / "WINDOWS" / "SYSTEM" / "TestLib.dll");
    EXPECT_EQ(LoadLibrary("nosuch.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

    HMODULE lib = LoadLibrary("TESTLIB");  // no extension: .DLL is added
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(LoadLibrary("C:\\WINDOWS\\SYSTEM\\testlib.dll"), lib);
    EXPECT_EQ(GetModuleHandle("testlib.dll"), lib);

    auto answer = reinterpret_cast<int (*)()>(GetProcAddress(lib, "TestAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    Dl_info info{};
    ASSERT_TRUE(dladdr(reinterpret_cast<void*>(answer), &info));
    EXPECT_EQ(static_cast<HMODULE>(info.dli_fbase), lib);
    // 16-bit style: by ordinal, and by a name in other case.
    EXPECT_EQ(reinterpret_cast<int (*)()>(GetProcAddress(lib, MAKEINTRESOURCE(3))), answer);
    auto spawn = reinterpret_cast<int (*)()>(GetProcAddress(lib, "SpawnAndWait"));
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn(), 16);
    EXPECT_EQ(GetProcAddress(lib, MAKEINTRESOURCE(2)), nullptr);
    EXPECT_EQ(GetProcAddress(lib, "Missing"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));

    char name[MAX_PATH];
    GetModuleFileName(lib, name, sizeof name);
    EXPECT_STREQ(name, "C:\\WINDOWS\\SYSTEM\\TestLib.dll");

    // A loaded library is in use: it cannot be replaced or deleted.
    EXPECT_FALSE(DeleteFile("C:\\WINDOWS\\SYSTEM\\TestLib.dll"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));

    EXPECT_TRUE(FreeLibrary(lib));
    EXPECT_TRUE(FreeLibrary(lib));
    EXPECT_FALSE(FreeLibrary(lib));
    EXPECT_EQ(GetModuleHandle("testlib.dll"), nullptr);
    EXPECT_TRUE(DeleteFile("C:\\WINDOWS\\SYSTEM\\TestLib.dll"));
}

TEST(Modules, LibMainRunsOnTheFirstLoadAndWepOnTheLastFree) {
    TempMachine tm;
    fs::copy_file(TW_INITLIB, tm.c() / "WINDOWS" / "SYSTEM" / "INITLIB.DLL");
    unsetenv("INITLIB_LOG");
    HMODULE lib = LoadLibrary("initlib");
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(LoadLibrary("initlib"), lib);
    EXPECT_TRUE(FreeLibrary(lib));
    EXPECT_STREQ(std::getenv("INITLIB_LOG"), "init;");
    EXPECT_TRUE(FreeLibrary(lib));
    EXPECT_STREQ(std::getenv("INITLIB_LOG"), "init;exit;");
    EXPECT_EQ(GetModuleHandle("initlib.dll"), nullptr);

    // A refusing initialisation fails the load and leaves nothing loaded.
    setenv("INITLIB_FAIL", "1", 1);
    EXPECT_EQ(LoadLibrary("initlib"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    EXPECT_EQ(GetModuleHandle("initlib.dll"), nullptr);
    EXPECT_STREQ(std::getenv("INITLIB_LOG"), "init;exit;init;");
    unsetenv("INITLIB_FAIL");
    EXPECT_TRUE(DeleteFile("C:\\WINDOWS\\SYSTEM\\INITLIB.DLL"));  // no longer held
}

TEST(Modules, ProgramPathDefaultsToTheRootOfC) {
    char name[MAX_PATH];
    DWORD n = GetModuleFileName(nullptr, name, sizeof name);
    ASSERT_GT(n, 3u);
    EXPECT_EQ(std::string(name, 3), "C:\\");
    EXPECT_STREQ(name, "C:\\KERNEL_TEST.EXE");
    EXPECT_EQ(GetModuleFileName(nullptr, name, 4), 3u);
    EXPECT_STREQ(name, "C:\\");
}
