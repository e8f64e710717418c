// snapstyl.dll loaded by a calendar program: its exports, and its strings
// found through the program's resource chain.
#include "snapstyle_fixture.h"

#include <elements/array_elements.h>

#include <gtest/gtest.h>

namespace {

using InitFn = SS_S_ERROR (*)(int, CString&, CString&, CString&, CString&, CString&);

TEST(SnapStyleLibrary, JoinsTheChainAndExportsItsFunctions) {
    SnapStyleMachine m;
    CTwwinApp app;
    std::filesystem::copy_file(std::filesystem::path(TW_BIN_DIR) / "snapstyl.dll",
                               m.Host("snapstyl.dll").parent_path().parent_path() / "WINDOWS" / "SYSTEM" /
                                   "snapstyl.dll");
    HMODULE dll = ::LoadLibrary("snapstyl.dll");
    ASSERT_NE(dll, nullptr);
    CString text;
    ASSERT_TRUE(text.LoadString(2034));
    EXPECT_STREQ(text, "%ld,%ld,%ld,%d,%d,%d,%d,%d,%d,%ld");

    auto init = reinterpret_cast<InitFn>(::GetProcAddress(dll, "InitSnapStyleName"));
    ASSERT_NE(init, nullptr);
    EXPECT_NE(::GetProcAddress(dll, "LoadSnapStyle"), nullptr);
    EXPECT_NE(::GetProcAddress(dll, "LoadSnapStyleText"), nullptr);
    EXPECT_NE(::GetProcAddress(dll, "DoSnapStyleDlg"), nullptr);
    // The dialog's templates come to the program through the chain too.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(3050), RT_DIALOG), dll);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(3051), RT_DIALOG), dll);
    EXPECT_EQ(::GetProcAddress(dll, MAKEINTRESOURCE(1)),
              ::GetProcAddress(dll, kConstructEventPointersName));
    EXPECT_NE(::GetProcAddress(dll, MAKEINTRESOURCE(4)), nullptr);

    m.WriteIndex("[SnapStyle]\nVersion=1\nNumberOfStyles=1\nStyle1=Blue\n");
    CString style, pic, name;
    EXPECT_EQ(init(1, m.indexFile, m.ext, style, pic, name), SS_OK);
    EXPECT_STREQ(name, "Blue");

    // An empty index name: the program's own path with the extension ZNT.
    char program[MAX_PATH] = {};
    ASSERT_GT(::GetModuleFileName(NULL, program, sizeof program), 0u);
    std::string own = program;
    own = own.substr(0, own.rfind('.')) + ".ZNT";
    ::WritePrivateProfileString("SnapStyle", "Version", "1", own.c_str());
    ::WritePrivateProfileString("SnapStyle", "Style1", "Own", own.c_str());
    CString empty;
    EXPECT_EQ(init(1, empty, m.ext, style, pic, name), SS_OK);
    EXPECT_STREQ(name, "Own");
    EXPECT_STREQ(style, own.c_str());
    ::FreeLibrary(dll);
}

}  // namespace
