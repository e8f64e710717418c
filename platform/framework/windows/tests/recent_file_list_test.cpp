#include <afxwin.h>
#include <afxwin/recent_file_list.h>

#include <gtest/gtest.h>

#include <string>

#include "test_app.h"

namespace {

constexpr UINT kMru1 = 0xE110;
constexpr UINT kOpen = 0xE101;

class RecentFileListTest : public AfxWindowTest {
protected:
    void TearDown() override
    {
        theApp.LoadStdProfileSettings(0);
        AfxWindowTest::TearDown();
    }
};

std::string MenuText(CMenu& menu, UINT position)
{
    CString text;
    menu.GetMenuString(position, text, MF_BYPOSITION);
    return static_cast<LPCTSTR>(text);
}

}  // namespace

TEST(RecentFileNames, LongPathsKeepTheRootAndTheLastFoldersThatFit)
{
    struct Case {
        const char* path;
        int max;
        BOOL atLeastName;
        const char* shown;
    } cases[] = {
        {"C:\\NOTES\\A.TXT", 30, TRUE, "C:\\NOTES\\A.TXT"},
        {"C:\\ONE\\TWO\\THREE\\FOUR\\FIVE\\note.txt", 30, TRUE, "C:\\...\\FOUR\\FIVE\\note.txt"},
        {"C:\\ONE\\TWO\\THREE\\FOUR\\FIVE\\note.txt", 31, TRUE, "C:\\...\\THREE\\FOUR\\FIVE\\note.txt"},
        {"C:\\ONE\\TWO\\THREE\\FOUR\\FIVE\\note.txt", 20, TRUE, "C:\\...\\FIVE\\note.txt"},
        {"C:\\ONE\\a-very-long-file-name-indeed.txt", 20, TRUE, "a-very-long-file-name-indeed.txt"},
        {"C:\\ONE\\a-very-long-file-name-indeed.txt", 20, FALSE, ""},
        {"\\\\server\\share\\deep\\deeper\\note.txt", 28, TRUE, "\\\\server\\share\\...\\note.txt"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(AfxAbbreviateName(c.path, c.max, c.atLeastName), c.shown) << c.path << " in " << c.max;
}

TEST(RecentFileNames, AFileInTheCurrentFolderShowsItsNameAlone)
{
    CRecentFileList list(kMru1, "Recent File List", "File%d", 4);
    list.Add("C:\\NOTES\\A.TXT");
    CString name;
    ASSERT_TRUE(list.GetDisplayName(name, 0, "c:\\notes\\"));
    EXPECT_STREQ(name, "A.TXT");
    ASSERT_TRUE(list.GetDisplayName(name, 0, "C:\\OTHER"));
    EXPECT_STREQ(name, "C:\\NOTES\\A.TXT");
    EXPECT_FALSE(list.GetDisplayName(name, 1, "C:\\"));
}

TEST(RecentFileNames, AnOpenedFileGoesFirstOnceAndTheOldestFallsOff)
{
    CRecentFileList list(kMru1, "Recent File List", "File%d", 3);
    for (const char* path : {"C:\\A.TXT", "C:\\B.TXT", "C:\\C.TXT", "c:\\a.txt", "C:\\D.TXT"}) list.Add(path);
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_STREQ(list[0], "C:\\D.TXT");
    EXPECT_STREQ(list[1], "c:\\a.txt");
    EXPECT_STREQ(list[2], "C:\\C.TXT");
    EXPECT_STREQ(list[3], "");
}

TEST_F(RecentFileListTest, TheListComesFromTheProfileAndGoesBackWithoutStaleEntries)
{
    theApp.WriteProfileString("Recent File List", "File1", "C:\\ONE.TXT");
    theApp.WriteProfileString("Recent File List", "File3", "C:\\THREE.TXT");
    theApp.WriteProfileString("Recent File List", "File4", "C:\\FOUR.TXT");
    theApp.LoadStdProfileSettings(4);
    ASSERT_NE(theApp.m_pRecentFileList, nullptr);
    EXPECT_EQ(theApp.m_pRecentFileList->GetSize(), 3);
    theApp.AddToRecentFileList("C:\\NEW.TXT");
    theApp.AddToRecentFileList("C:\\NEWER.TXT");
    theApp.SaveStdProfileSettings();
    auto entry = [](const char* name) {
        return std::string(static_cast<LPCTSTR>(theApp.GetProfileString("Recent File List", name, "-")));
    };
    EXPECT_EQ(entry("File1"), "C:\\NEWER.TXT");
    EXPECT_EQ(entry("File2"), "C:\\NEW.TXT");
    EXPECT_EQ(entry("File3"), "C:\\ONE.TXT");
    EXPECT_EQ(entry("File4"), "C:\\THREE.TXT");
    EXPECT_EQ(entry("File5"), "-");
}

TEST_F(RecentFileListTest, TheMenuShowsNumberedEntriesInPlaceOfTheGrayedPlaceholder)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(NULL, "Recent"));
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, kOpen, "&Open...");
    popup.AppendMenu(MF_SEPARATOR, 0, NULL);
    popup.AppendMenu(MF_STRING | MF_GRAYED, kMru1, "Recent File");
    popup.AppendMenu(MF_SEPARATOR, 0, NULL);
    popup.AppendMenu(MF_STRING, kOpen + 100, "E&xit");
    auto open = [&] { frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.m_hMenu), 0); };

    theApp.LoadStdProfileSettings(4);
    open();
    EXPECT_EQ(popup.GetMenuItemCount(), 5);
    EXPECT_EQ(MenuText(popup, 2), "Recent File");
    EXPECT_NE(popup.GetMenuState(kMru1, MF_BYCOMMAND) & MF_GRAYED, 0u);

    theApp.AddToRecentFileList("C:\\NOTES\\A.TXT");
    theApp.AddToRecentFileList("C:\\R&D\\B.TXT");
    open();
    open();  // a second opening replaces the entries, never adds to them
    ASSERT_EQ(popup.GetMenuItemCount(), 6);
    EXPECT_EQ(MenuText(popup, 2), "&1 C:\\R&&D\\B.TXT");
    EXPECT_EQ(MenuText(popup, 3), "&2 C:\\NOTES\\A.TXT");
    EXPECT_EQ(popup.GetMenuItemID(2), kMru1);
    EXPECT_EQ(popup.GetMenuItemID(3), kMru1 + 1);
    EXPECT_EQ(popup.GetMenuState(kMru1, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(popup.GetMenuState(kMru1 + 1, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(MenuText(popup, 5), "E&xit");

    // An entry whose file cannot be opened leaves the list; an empty list
    // brings the placeholder back.
    frame->SendMessage(WM_COMMAND, kMru1 + 1);
    frame->SendMessage(WM_COMMAND, kMru1);
    EXPECT_EQ(theApp.m_pRecentFileList->GetSize(), 0);
    open();
    EXPECT_EQ(popup.GetMenuItemCount(), 5);
    EXPECT_EQ(MenuText(popup, 2), "Recent File");
    EXPECT_NE(popup.GetMenuState(kMru1, MF_BYCOMMAND) & MF_GRAYED, 0u);
    frame->DestroyWindow();
}
