#include <afx/app.h>
#include <afx/string.h>

#include <resources/module_table.h>

#include <gtest/gtest.h>

#include <memory>

extern "C" HINSTANCE ChainLibHandle();

namespace {

TEST(ResourceChainWithoutApplication, TheProgramsOwnStringsAreFound) {
    ASSERT_EQ(AfxGetInstanceHandle(), nullptr);
    CString s;
    EXPECT_TRUE(s.LoadString(130));
    EXPECT_STREQ(s, "Week layout");
}

class ResourceChain : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<CWinAppCore>();
        app->InitAppCore(platform::resources::ProgramModule());
    }
    void TearDown() override { app.reset(); }
    std::unique_ptr<CWinAppCore> app;
};

CString Load(UINT id) {
    CString s("unchanged");
    s.LoadString(id);
    return s;
}

TEST_F(ResourceChain, ResourceHandleFirstThenLibrariesThenProgram) {
    EXPECT_EQ(AfxGetInstanceHandle(), platform::resources::ProgramModule());
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    EXPECT_STREQ(Load(1), "Program first");
    EXPECT_STREQ(Load(2001), "unchanged");  // nobody has it yet

    CDynLinkLibrary* library = new CDynLinkLibrary(ChainLibHandle(), ChainLibHandle());
    EXPECT_STREQ(Load(2001), "Library string 2001");
    EXPECT_STREQ(Load(130), "Week layout");  // the caller's strings still come from the caller
    EXPECT_STREQ(Load(1), "Program first");

    delete library;  // leaving the chain
    EXPECT_STREQ(Load(2001), "unchanged");
}

TEST_F(ResourceChain, StringsFromTheChainFeedConstructionAndFormat) {
    EXPECT_STREQ(CString(MAKEINTRESOURCE(130)), "Week layout");
    CString s;
    s.Format(300u, 3, "C:\\TW");
    EXPECT_STREQ(s, "Total: 3 files in C:\\TW");
    // Longer than the first buffer the loader tries.
    EXPECT_EQ(Load(400).GetLength(), 293);
    EXPECT_STREQ(Load(400).Right(4), " end");
}

TEST_F(ResourceChain, ExtensionModuleStateJoinsAndLeaves) {
    AFX_EXTENSION_MODULE module;
    ASSERT_TRUE(AfxInitExtensionModule(module, ChainLibHandle()));
    new CDynLinkLibrary(module);  // owned by the chain
    EXPECT_STREQ(Load(2001), "Library string 2001");
    AfxTermExtensionModule(module);
    EXPECT_STREQ(Load(2001), "unchanged");
}

TEST_F(ResourceChain, ApplicationNames) {
    ASSERT_NE(app->m_pszProfileName, nullptr);
    const CString profile(app->m_pszProfileName);
    EXPECT_EQ(profile.Right(4), ".INI");
    EXPECT_EQ(profile.Find('\\'), -1);
    // The application's title string names it.
    EXPECT_STREQ(AfxGetAppName(), "Tidewick Notes");
    EXPECT_STREQ(app->m_pszAppName, "Tidewick Notes");
}

}  // namespace
