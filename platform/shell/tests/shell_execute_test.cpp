#include "temp_machine.h"

#include <shellapi.h>
#include <winbase.h>
#include <winreg.h>

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using platform::machine::testing::ReadHostFile;
using platform::machine::testing::TempMachine;

namespace {

constexpr INT SW_SHOWNORMAL = 1;  // winuser.h is above this layer

UINT_PTR Code(HINSTANCE h) { return reinterpret_cast<UINT_PTR>(h); }

TEST(ShellExecute, GivesWindows31ErrorCodes)
{
    TempMachine tm;
    fs::create_directories(tm.c() / "DOCS");
    std::ofstream(tm.c() / "DOCS" / "NOTES.ZZZ") << "text";
    fs::copy_file(TW_SHELL_CHILD, tm.c() / "DOCS" / "TOOL.EXE");
    struct Case {
        const char* operation;
        const char* file;
        const char* directory;
        UINT_PTR result;
    } cases[] = {
        {nullptr, "C:\\DOCS\\MISSING.EXE", nullptr, SE_ERR_FNF},
        {"open", "C:\\DOCS\\MISSING.TXT", nullptr, SE_ERR_FNF},
        {nullptr, "C:\\NODIR\\TOOL.EXE", nullptr, SE_ERR_PNF},
        {nullptr, "TOOL.EXE", "C:\\NODIR", SE_ERR_PNF},
        {"open", "C:\\DOCS\\NOTES.ZZZ", nullptr, SE_ERR_NOASSOC},
        {"print", "C:\\DOCS\\TOOL.EXE", nullptr, SE_ERR_NOASSOC},
        {nullptr, "", nullptr, SE_ERR_FNF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Code(ShellExecute(nullptr, c.operation, c.file, nullptr, c.directory, SW_SHOWNORMAL)), c.result) << c.file;
    // A program found in the default directory starts.
    EXPECT_GT(Code(ShellExecute(nullptr, nullptr, "TOOL.EXE", "0", "C:\\DOCS", SW_SHOWNORMAL)), 32u);
}

TEST(ShellExecute, ADocumentIsOpenedWithItsClassCommandThroughTheJournal)
{
    TempMachine tm;
    fs::create_directories(tm.c() / "DOCS");
    std::ofstream(tm.c() / "DOCS" / "NOTES.ZZZ") << "text";
    const char cls[] = "zzzfile";
    const char command[] = "C:\\WINDOWS\\NOTEPAD.EXE %1";
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".zzz", REG_SZ, cls, sizeof cls - 1), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "zzzfile\\shell\\open\\command", REG_SZ, command, sizeof command - 1),
              ERROR_SUCCESS);
    EXPECT_GT(Code(ShellExecute(nullptr, nullptr, "notes.zzz", nullptr, "C:\\DOCS", SW_SHOWNORMAL)), 32u);
    EXPECT_NE(ReadHostFile(tm.dir() / "journal").find("ShellExecute open C:\\WINDOWS\\NOTEPAD.EXE C:\\DOCS\\notes.zzz"),
              std::string::npos);
}

}  // namespace
