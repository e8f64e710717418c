// The forms of tools/reg on a machine whose registry the layer wrote.
#include "tests/run_tool.h"

#include "temp_machine.h"
#include <winreg.h>

#include <gtest/gtest.h>

#include <cstring>

using platform::kernel::test::RunTool;
using platform::machine::Machine;
using platform::machine::testing::TempMachine;

namespace {

const std::string kTool = std::string(TW_BIN_DIR) + "/tw-reg";

TEST(RegTool, ExportsKeysInRegedit4Form)
{
    TempMachine machine;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Tidewick\\Notes", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &key, nullptr), 0);
    const char* text = "C:\\TW";
    ASSERT_EQ(RegSetValueEx(key, "Dir", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), std::strlen(text) + 1), 0);
    DWORD n = 3;
    ASSERT_EQ(RegSetValueEx(key, "Tabs", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), 4), 0);
    RegCloseKey(key);
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".bmp", REG_SZ, "Vistarow.Picture", 0), 0);

    auto one = RunTool(kTool, {"export", "hkey_current_user\\software\\tidewick"}, machine.dir());
    EXPECT_EQ(one.code, 0) << one.err;
    EXPECT_EQ(one.out,
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Tidewick]\n\n"
              "[HKEY_CURRENT_USER\\Software\\Tidewick\\Notes]\n\"Dir\"=\"C:\\\\TW\"\n\"Tabs\"=dword:00000003\n\n");

    auto all = RunTool(kTool, {"export"}, machine.dir());
    EXPECT_EQ(all.code, 0) << all.err;
    EXPECT_EQ(all.out.rfind("REGEDIT4\n", 0), 0u);
    EXPECT_NE(all.out.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.bmp]\n@=\"Vistarow.Picture\"\n"),
              std::string::npos);
    EXPECT_NE(all.out.find("[HKEY_USERS\\.Default\\Software\\Tidewick\\Notes]\n"), std::string::npos);

    auto missing = RunTool(kTool, {"export", "HKEY_CURRENT_USER\\Nothing"}, machine.dir());
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err, "reg: no such key: HKEY_CURRENT_USER\\Nothing\n");
    auto bad = RunTool(kTool, {"import"}, machine.dir());
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.err.rfind("reg: ", 0), 0u);
    auto help = RunTool(kTool, {"--help"}, machine.dir());
    EXPECT_EQ(help.out.rfind("usage:", 0), 0u);
}

}  // namespace
