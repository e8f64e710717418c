#include "../src/file_names.h"

#include <gtest/gtest.h>

using namespace platform::commdlg;

TEST(FileNames, FilterListsArePairsEndedByAnEmptyText)
{
    const char filter[] = "Text (*.txt)\0*.txt\0All (*.*)\0*.*;*.\0Odd\0";
    auto filters = ParseFilters(filter);
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[1].description, "All (*.*)");
    EXPECT_EQ(SplitPatterns(filters[1].patterns), (std::vector<std::string>{"*.*", "*."}));
    EXPECT_TRUE(ParseFilters(nullptr).empty());
}

TEST(FileNames, PathPiecesKeepTheRootWhole)
{
    struct Case {
        const char* path;
        const char* last;
        const char* directory;
    } cases[] = {
        {"C:\\A\\b.txt", "b.txt", "C:\\A"},
        {"C:\\b.txt", "b.txt", "C:\\"},
        {"C:\\", "C:\\", "C:\\"},
        {"C:\\A\\B\\", "B", "C:\\A\\B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LastLevel(c.path), c.last) << c.path;
        EXPECT_EQ(DirectoryOf(c.path), c.directory) << c.path;
    }
    EXPECT_EQ(DirectoryLevels("C:\\A\\B"), (std::vector<std::string>{"C:\\", "C:\\A", "C:\\A\\B"}));
    EXPECT_EQ(DirectoryLevels("C:\\"), (std::vector<std::string>{"C:\\"}));
    EXPECT_FALSE(IsValidFileName("a|b"));
    EXPECT_TRUE(HasExtension("C:\\A.B\\c.txt"));
    EXPECT_FALSE(HasExtension("C:\\A.B\\c"));
}
