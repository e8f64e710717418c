#include "file_version.h"
#include "mingw_fixture.h"
#include "support_testing.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

std::string VersionScript(const std::string& version) {
    return "1 VERSIONINFO\nFILEVERSION " + version + "\nPRODUCTVERSION 4,0,0,0\nFILEOS 0x40004\nFILETYPE 2\n"
           "BEGIN\n BLOCK \"VarFileInfo\"\n BEGIN\n  VALUE \"Translation\", 0x409, 1252\n END\nEND\n";
}

// DLLs linked by the mingw tools into C:\FILES of the test's machine.
class FileVersion : public support_testing::MachineTest {
protected:
    void SetUp() override {
        const std::filesystem::path dir = C() / "FILES";
        std::filesystem::create_directories(dir);
        for (const auto& [name, version] : std::map<std::string, std::string>{
                 {"v4005", "4,0,0,5"}, {"v40012", "4,0,0,12"}, {"v4100", "4,1,0,0"}, {"v409999", "4,0,99,99"},
                 {"same", "4,0,0,12"}}) {
            fixture::LinkDll(dir, name, VersionScript(version));
        }
        fixture::LinkDll(dir, "none", "STRINGTABLE\nBEGIN\n 1 \"no version here\"\nEND\n");
    }

    static std::string File(const std::string& name) { return "C:\\FILES\\" + name + ".dll"; }
};

TEST_F(FileVersion, ComparesTheFourPartsInOrder) {
    struct Case {
        const char* mine;
        const char* theirs;
        BOOL newer;
    } cases[] = {
        {"v4005", "v40012", FALSE},   // 5 < 12 as numbers, not as text
        {"v40012", "v4005", TRUE},
        {"v4100", "v409999", TRUE},   // minor decides before third and fourth
        {"v409999", "v4100", FALSE},
        {"v40012", "same", FALSE},    // equal versions
    };
    for (const Case& c : cases) {
        CFileVersion mine, theirs;
        ASSERT_TRUE(mine.Load(File(c.mine).c_str())) << c.mine;
        ASSERT_TRUE(theirs.Load(File(c.theirs).c_str())) << c.theirs;
        EXPECT_EQ(mine.IsNewerThan(theirs), c.newer) << c.mine << " vs " << c.theirs;
    }
}

TEST_F(FileVersion, TheVersionNumbersAndTheFixedRecord) {
    CFileVersion v;
    ASSERT_TRUE(v.Load(File("v409999").c_str()));
    WORD major = 0, minor = 0, third = 0, fourth = 0;
    ASSERT_TRUE(v.GetFileVersion(major, minor, &third, &fourth));
    EXPECT_EQ(major, 4);
    EXPECT_EQ(minor, 0);
    EXPECT_EQ(third, 99);
    EXPECT_EQ(fourth, 99);
    WORD onlyMajor = 0, onlyMinor = 0;
    EXPECT_TRUE(v.GetFileVersion(onlyMajor, onlyMinor));
    EXPECT_EQ(onlyMajor, 4);

    VS_FIXEDFILEINFO info;
    ASSERT_TRUE(v.GetFixedInfo(info));
    EXPECT_EQ(info.dwSignature, DWORD(VS_FFI_SIGNATURE));
    EXPECT_EQ(info.dwFileVersionLS, 0x00630063u);
}

TEST_F(FileVersion, FilesWithoutVersionDataAreNeverNewer) {
    CFileVersion none, missing, empty, versioned;
    EXPECT_FALSE(none.Load(File("none").c_str()));
    EXPECT_FALSE(missing.Load("C:\\FILES\\MISSING.DLL"));
    ASSERT_TRUE(versioned.Load(File("v4100").c_str()));

    WORD major = 7, minor = 7;
    EXPECT_FALSE(none.GetFileVersion(major, minor));
    EXPECT_EQ(major, 7);  // outputs untouched
    VS_FIXEDFILEINFO info;
    EXPECT_FALSE(empty.GetFixedInfo(info));

    for (const CFileVersion* side : {&none, &missing, &empty}) {
        EXPECT_FALSE(versioned.IsNewerThan(*side));
        EXPECT_FALSE(side->IsNewerThan(versioned));
    }
    EXPECT_FALSE(none.IsNewerThan(empty));
}

}  // namespace
