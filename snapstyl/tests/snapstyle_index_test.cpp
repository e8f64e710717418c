// Where the index lives, how names resolve, and the result codes of the
// lookups on crafted indexes.
#include "snapstyle_fixture.h"
#include "snapstyle_index.h"

#include <gtest/gtest.h>

using namespace snapstyl;

namespace {

TEST(SnapStyleIndexPath, FollowsTheHostProgramOrTheGivenFile) {
    struct Case {
        const char* indexFile;
        const char* ext;
        const char* module;
        SS_S_ERROR code;
        const char* path;
    };
    const Case cases[] = {
        {"", "ZNT", "C:\\APP\\CAL.EXE", SS_OK, "C:\\APP\\CAL.ZNT"},
        {"STYLES", "ZNT", "C:\\APP\\CAL.EXE", SS_OK, "C:\\APP\\STYLES.ZNT"},
        {"D:\\X\\S.INI", "ZNT", "C:\\APP\\CAL.EXE", SS_OK, "D:\\X\\S.ZNT"},
        {"D:\\X\\S.INI", "ZNT", "", SS_OK, "D:\\X\\S.ZNT"},
        {"", "ZNT", "C:\\APP\\CAL", SS_OK, "C:\\APP\\CAL.ZNT"},
        {"", "", "C:\\APP\\CAL.EXE", SS_OK, "C:\\APP\\CAL"},
        {"A.INI", "", "C:\\APP\\CAL.EXE", SS_OK, "C:\\APP\\A.INI"},
        {"STYLES", "ZNT", "CAL.EXE", SS_OK, "STYLES.ZNT"},
        {"", "ZNT", "", SS_NO_MODULE_PATH, ""},
        {"STYLES", "ZNT", "", SS_NO_MODULE_PATH, ""},
    };
    for (const Case& c : cases) {
        CString path;
        EXPECT_EQ(BuildSnapStyleIndexPath(c.indexFile, c.ext, c.module, path), c.code) << c.indexFile;
        EXPECT_STREQ(path, c.path) << c.indexFile << " / " << c.module;
    }
}

TEST(SnapStyleIndexPath, ResolvesRelativeNamesBesideTheIndex) {
    struct Case {
        const char* index;
        const char* name;
        SS_S_ERROR code;
        const char* resolved;
    };
    const Case cases[] = {
        {"C:\\APP\\CAL.ZNT", "Style3.ZNT", SS_OK, "C:\\APP\\Style3.ZNT"},
        {"C:\\APP\\CAL.ZNT", "", SS_OK, "C:\\APP\\CAL.ZNT"},
        {"C:\\APP\\CAL.ZNT", "E:\\PIC.BMP", SS_OK, "E:\\PIC.BMP"},
        {"C:CAL.ZNT", "A.BMP", SS_OK, "C:A.BMP"},
        {"", "", SS_NO_INDEX_PATH, ""},
        {"", "A.BMP", SS_NO_INDEX_PATH, "A.BMP"},
        {"CAL.ZNT", "A.BMP", SS_INDEX_PATH_BARE, "A.BMP"},
    };
    for (const Case& c : cases) {
        CString name = c.name;
        EXPECT_EQ(ResolveSnapStylePath(c.index, name), c.code) << c.index << " " << c.name;
        EXPECT_STREQ(name, c.resolved);
    }
}

// Each crafted index: the count query's result and count, and the lookup of "Blue".
TEST(SnapStyleIndex, ResultCodesOnCraftedIndexes) {
    struct Case {
        const char* text;
        SS_S_ERROR count;
        int number;
        SS_S_ERROR find;
    };
    const Case cases[] = {
        {"", SS_COUNT_NO_VERSION, -1, SS_FIND_NO_VERSION},
        {"[SnapStyle]\nVersion=2\nNumberOfStyles=1\nStyle1=Blue\n", SS_COUNT_BAD_VERSION, -1, SS_FIND_BAD_VERSION},
        {"[SnapStyle]\nVersion=1\n", SS_COUNT_NO_NUMBER, -1, SS_FIND_NO_NUMBER},
        {"[SnapStyle]\nVersion=1\nNumberOfStyles=2\nStyle1=blue\nStyle2=\"Blue \"\n", SS_OK, 2, SS_NOT_REGISTERED},
        {"[SnapStyle]\nVersion=1\nNumberOfStyles=3\nStyle1=Red\nStyle3=Blue\n", SS_OK, 3, SS_NOT_REGISTERED},
        {"[SnapStyle]\nVersion=1\nNumberOfStyles=-4\nStyle1=Blue\n", SS_OK, 0, SS_NOT_REGISTERED},
        {"[SnapStyle]\nVersion=1\nNumberOfStyles=2000000000\nStyle1=Blue\n", SS_OK, kMaxStyles, SS_OK},
        {"[SnapStyle]\nVersion=1\nNumberOfStyles=1\nStyle1=Blue\n", SS_OK, 1, SS_OK},
    };
    for (const Case& c : cases) {
        SnapStyleMachine m;
        m.WriteIndex(c.text);
        int count = -1;
        EXPECT_EQ(ReadSnapStyleCount(m.indexFile, m.ext, count), c.count) << c.text;
        EXPECT_EQ(count, c.number) << c.text;
        CString styleFile, picFile;
        EXPECT_EQ(FindOrAddSnapStyle(true, 1, "Blue", SnapStyleMachine::kIndex, m.ext, styleFile, picFile), c.find)
            << c.text;
    }
}

TEST(SnapStyleIndex, InitSnapStyleNameFillsAnEntry) {
    SnapStyleMachine m;
    m.WriteIndex(
        "[SnapStyle]\nVersion=1\nNumberOfStyles=3\nStyle1=Red\nStyleFileName1=Style1.ZNT\nPicFileName1=ZQV1.BMP\n"
        "Style2=Green\nStyleFileName2=E:\\S\\G.ZNT\nPicFileName2=E:\\S\\G.BMP\nStyle3=Blue\n");
    struct Case {
        int n;
        SS_S_ERROR code;
        const char *name, *style, *pic;
    };
    const Case cases[] = {
        {1, SS_OK, "Red", "C:\\STY\\Style1.ZNT", "C:\\STY\\ZQV1.BMP"},
        {2, SS_OK, "Green", "E:\\S\\G.ZNT", "E:\\S\\G.BMP"},
        {3, SS_OK, "Blue", SnapStyleMachine::kIndex, ""},  // lives in the index, no picture
        {4, SS_NO_STYLE_ENTRY, "", "", ""},
    };
    for (const Case& c : cases) {
        CString style = "old", pic = "old", name = "old";
        EXPECT_EQ(InitSnapStyleName(c.n, m.indexFile, m.ext, style, pic, name), c.code) << c.n;
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(style, c.style);
        EXPECT_STREQ(pic, c.pic);
    }
}

TEST(SnapStyleIndex, AddModeRegistersNewNamesAndReturnsExistingOnes) {
    SnapStyleMachine m;
    m.WriteIndex("[SnapStyle]\nVersion=2\nNumberOfStyles=1\nStyle1=Red\nStyleFileName1=R.ZNT\n");
    CString style, pic;
    EXPECT_EQ(FindOrAddSnapStyle(false, 1, "Blue", SnapStyleMachine::kIndex, m.ext, style, pic), SS_OK);
    EXPECT_STREQ(style, "Style2.ZNT");
    EXPECT_STREQ(pic, "ZQV2.BMP");
    auto index = m.Section("CAL.ZNT", "SnapStyle");
    EXPECT_EQ(index["Version"], "1");
    EXPECT_EQ(index["NumberOfStyles"], "2");
    EXPECT_EQ(index["Style2"], "Blue");
    EXPECT_EQ(index["StyleFileName2"], "Style2.ZNT");
    EXPECT_EQ(index["PicFileName2"], "ZQV2.BMP");

    // Registered already: its own files come back, resolved, and nothing is added.
    style = "ignored.ZNT";
    pic = "ignored.BMP";
    EXPECT_EQ(FindOrAddSnapStyle(false, 1, "Red", SnapStyleMachine::kIndex, m.ext, style, pic), SS_OK);
    EXPECT_STREQ(style, "C:\\STY\\R.ZNT");
    EXPECT_STREQ(pic, "");
    EXPECT_EQ(m.Section("CAL.ZNT", "SnapStyle")["NumberOfStyles"], "2");
}

TEST(SnapStyleIndex, AddModeWithAGapStillRegistersAndReports20) {
    SnapStyleMachine m;
    m.WriteIndex("[SnapStyle]\nVersion=1\nNumberOfStyles=2\nStyle2=Red\n");
    CString style, pic;
    EXPECT_EQ(FindOrAddSnapStyle(false, 1, "Blue", SnapStyleMachine::kIndex, m.ext, style, pic), SS_NOT_REGISTERED);
    EXPECT_EQ(m.Section("CAL.ZNT", "SnapStyle")["Style3"], "Blue");
}

TEST(SnapStyleNames, WritableFilesStayInsideTheIndexDirectory) {
    const char* index = "C:\\STY\\CAL.ZNT";
    EXPECT_TRUE(IsWritableBesideIndex(index, "C:\\STY\\Style1.ZNT"));
    EXPECT_TRUE(IsWritableBesideIndex(index, "c:\\sty\\SUB\\ZQV1.BMP"));
    for (const char* bad : {"C:\\STY\\CAL.ZNT", "c:\\sty\\cal.znt", "C:\\STY\\..\\WINDOWS\\WIN.INI",
                            "C:\\STY\\SUB\\..\\..\\X.ZNT", "C:\\STY\\... \\X", "C:\\OTHER\\S.ZNT", "C:\\STY\\",
                            "C:\\STYLES\\S.ZNT", "C:\\STY\\A:B", ""})
        EXPECT_FALSE(IsWritableBesideIndex(index, bad)) << bad;
}

TEST(SnapStyleNames, RefusesNamesThatCannotFormASection) {
    for (const char* good : {"Blue", "Blue Sky", "x", "\"", "\"Blue", "Blue's", "'Blue\""})
        EXPECT_TRUE(IsValidSnapStyleName(good)) << good;
    for (const char* bad : {"", "   ", "\t", "a]b", "[a", "a:b", "a\nb", "a\x7f", " Blue", "Blue ", "\"Blue\"", "'Blue'", "''"})
        EXPECT_FALSE(IsValidSnapStyleName(bad)) << bad;
}

}  // namespace
