// The Open and Save As dialogs driven as a person would, on a fresh machine.
#include <commdlg.h>
#include <machine/machine.h>
#include <user/automation.h>
#include <winbase.h>
#include <winuser.h>

#include "this_module.h"
#include "temp_machine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace automation = platform::user::automation;

namespace {

constexpr int kCustomTemplate = 300;
constexpr int kExtraEdit = 1003;

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        automation::UseVirtualClock();
        automation::SetFailureHandler([](int line, const std::string& why) { ADD_FAILURE() << line << ": " << why; });
        ASSERT_TRUE(CreateDirectory("C:\\DOCS", nullptr));
        ASSERT_TRUE(CreateDirectory("C:\\DOCS\\Sub", nullptr));
        for (const char* name : {"C:\\DOCS\\a.txt", "C:\\DOCS\\b.doc"}) {
            HANDLE f = CreateFile(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            ASSERT_NE(f, INVALID_HANDLE_VALUE);
            CloseHandle(f);
        }
        ofn_.lStructSize = sizeof ofn_;
        ofn_.lpstrFile = file_;
        ofn_.nMaxFile = sizeof file_;
        ofn_.lpstrFileTitle = title_;
        ofn_.nMaxFileTitle = sizeof title_;
        ofn_.lpstrFilter = "Text files (*.txt)\0*.txt\0All files (*.*)\0*.*\0";
        ofn_.nFilterIndex = 1;
        ofn_.lpstrInitialDir = "C:\\DOCS";
    }
    void TearDown() override
    {
        automation::Detach();
        for (const auto& w : automation::TopLevelWindows()) DestroyWindow(w.hwnd);
    }
    static std::string Cwd()
    {
        char b[MAX_PATH];
        GetCurrentDirectory(sizeof b, b);
        return b;
    }

    platform::machine::testing::TempMachine machine_;
    OPENFILENAME ofn_{};
    char file_[MAX_PATH] = "";
    char title_[64] = "";
};

TEST_F(FileDialogTest, OpenListsTheFilesOfTheChosenTypeAndGivesThePathAndItsPieces)
{
    ofn_.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    ASSERT_FALSE(automation::RunScript("wait #1536\n"
                                       "expect 0 \"Open\"\n"
                                       "expect 1088 \"C:\\\\DOCS\"\n"
                                       "expect 1152 \"*.txt\"\n"
                                       "pick 1120 a.txt\n"
                                       "expect 1152 a.txt\n"
                                       // b.doc shows only once all files are listed
                                       "pick 1136 \"All files (*.*)\"\n"
                                       "pick 1120 b.doc\n"
                                       "type 1152 missing.txt\n"
                                       "click 1\n"
                                       "wait message\n"
                                       "expect-message \"missing.txt\\nFile not found.\\nPlease verify the correct file name was given.\"\n"
                                       "answer OK\n"
                                       "wait #1536\n"
                                       "type 1152 b.doc\n"
                                       "click 1\n"));
    ASSERT_TRUE(GetOpenFileName(&ofn_));
    EXPECT_TRUE(automation::ScriptFinished());
    EXPECT_STREQ(file_, "C:\\DOCS\\b.doc");
    EXPECT_STREQ(title_, "b.doc");
    EXPECT_EQ(ofn_.nFileOffset, 8);
    EXPECT_EQ(ofn_.nFileExtension, 10);
    EXPECT_EQ(ofn_.nFilterIndex, 2u);
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionAndAsksBeforeReplacing)
{
    ofn_.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    ofn_.lpstrDefExt = "txt";
    ASSERT_FALSE(automation::RunScript("wait #1536\n"
                                       "expect 0 \"Save As\"\n"
                                       "type 1152 a\n"
                                       "click 1\n"
                                       "wait message\n"
                                       "expect-message \"a.txt already exists.\\nDo you want to replace it?\"\n"
                                       "answer No\n"
                                       "wait #1536\n"
                                       "type 1152 C:\\\\NOWHERE\\\\x\n"
                                       "click 1\n"
                                       "wait message\n"
                                       "expect-message \"x.txt\\nPath does not exist.\\nPlease verify the correct path was given.\"\n"
                                       "answer OK\n"
                                       "wait #1536\n"
                                       "type 1152 new\n"
                                       "click 1\n"));
    ASSERT_TRUE(GetSaveFileName(&ofn_));
    EXPECT_STREQ(file_, "C:\\DOCS\\new.txt");
}

TEST_F(FileDialogTest, MovingThroughDirectoriesChangesTheCurrentDirectory)
{
    ASSERT_FALSE(automation::RunScript("wait #1536\n"
                                       "pick 1121 Sub\n"
                                       "key Enter\n"
                                       "expect 1088 \"C:\\\\DOCS\\\\Sub\"\n"
                                       "snapshot file-open.png window\n"
                                       "click 2\n"));
    EXPECT_FALSE(GetOpenFileName(&ofn_));
    EXPECT_EQ(Cwd(), "C:\\DOCS\\Sub");

    // A caller that asks for it gets its directory back.
    SetCurrentDirectory("C:\\");
    ofn_.Flags = OFN_NOCHANGEDIR;
    ASSERT_FALSE(automation::RunScript("wait #1536\n"
                                       "pick 1121 Sub\n"
                                       "key Enter\n"
                                       "click 2\n"));
    EXPECT_FALSE(GetOpenFileName(&ofn_));
    EXPECT_EQ(Cwd(), "C:\\");
}

struct HookLog {
    LPARAM initParam = 0;
    std::vector<std::pair<WPARAM, LPARAM>> selections;
    std::vector<std::string> currentDirectories;
    int fileOk = 0;
};
HookLog hookLog;

UINT_PTR CALLBACK RecordingHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    static const UINT selection = RegisterWindowMessage(LBSELCHSTRING);
    static const UINT fileOk = RegisterWindowMessage(FILEOKSTRING);
    if (message == WM_INITDIALOG) {
        hookLog.initParam = lParam;
        SetDlgItemText(dialog, kExtraEdit, "hooked");
        return TRUE;
    }
    if (message == selection) {
        hookLog.selections.emplace_back(wParam, lParam);
        char dir[MAX_PATH];
        GetDlgItemText(dialog, stc1, dir, sizeof dir);
        hookLog.currentDirectories.push_back(dir);
    }
    if (message == fileOk) return ++hookLog.fileOk == 1;  // refuses the first name
    return FALSE;
}

TEST_F(FileDialogTest, ACustomTemplateAndHookSeeTheInitialisationSelectionsAndTheChosenName)
{
    hookLog = {};
    ofn_.Flags = OFN_ENABLETEMPLATE | OFN_ENABLEHOOK;
    ofn_.hInstance = ThisModule();
    ofn_.lpTemplateName = MAKEINTRESOURCE(kCustomTemplate);
    ofn_.lpfnHook = RecordingHook;
    std::strcpy(file_, "C:\\DOCS\\Sub\\x.dat");
    ASSERT_FALSE(automation::RunScript("wait #300\n"
                                       "expect 0 \"Pick\"\n"
                                       "expect 1003 hooked\n"
                                       "expect 1152 x.dat\n"
                                       "pick 1121 DOCS\n"
                                       "key Enter\n"
                                       "type 1152 y.dat\n"
                                       "click 1\n"
                                       "click 1\n"));
    ASSERT_TRUE(GetSaveFileName(&ofn_));
    EXPECT_EQ(hookLog.initParam, reinterpret_cast<LPARAM>(&ofn_));
    EXPECT_EQ(hookLog.fileOk, 2);
    EXPECT_STREQ(file_, "C:\\DOCS\\y.dat");
    // The opening, the pick of DOCS, the move into it.
    ASSERT_EQ(hookLog.selections.size(), 3u);
    EXPECT_EQ(hookLog.selections[0], (std::pair<WPARAM, LPARAM>(lst2, MAKELPARAM(2, CD_LBSELCHANGE))));
    EXPECT_EQ(hookLog.selections[1], (std::pair<WPARAM, LPARAM>(lst2, MAKELPARAM(1, CD_LBSELCHANGE))));
    EXPECT_EQ(hookLog.currentDirectories.front(), "C:\\DOCS\\Sub");
    EXPECT_EQ(hookLog.currentDirectories.back(), "C:\\DOCS");
}

TEST_F(FileDialogTest, UnusableStructuresOpenNoDialog)
{
    struct Case {
        DWORD size;
        DWORD flags;
        LPCSTR templateName;
    } cases[] = {
        {sizeof(OPENFILENAME) - 4, 0, nullptr},
        {sizeof(OPENFILENAME), OFN_ENABLEHOOK, nullptr},
        {sizeof(OPENFILENAME), OFN_ENABLETEMPLATE, MAKEINTRESOURCE(999)},
        {sizeof(OPENFILENAME), OFN_ENABLETEMPLATE, nullptr},
    };
    for (const auto& c : cases) {
        OPENFILENAME ofn = ofn_;
        ofn.lStructSize = c.size;
        ofn.Flags = c.flags;
        ofn.hInstance = ThisModule();
        ofn.lpTemplateName = c.templateName;
        EXPECT_FALSE(GetOpenFileName(&ofn));
    }

    // A buffer too small for the path tells the size it needs.
    char small[8] = "";
    ofn_.lpstrFile = small;
    ofn_.nMaxFile = sizeof small;
    ASSERT_FALSE(automation::RunScript("wait #1536\ntype 1152 long-name.txt\nclick 1\n"));
    EXPECT_FALSE(GetSaveFileName(&ofn_));
    EXPECT_EQ(static_cast<unsigned char>(small[0]) | (static_cast<unsigned char>(small[1]) << 8), 22);  // "C:\\DOCS\\long-name.txt" and its NUL
}

}  // namespace
