#include "path.h"
#include "string_helpers.h"
#include "support_testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

namespace {

class Path : public support_testing::MachineTest {};

// One operation on a path: what it yields, or the text it leaves.
using Operation = std::function<std::string(CPath&)>;

Operation Get(void (CPath::*getter)(CString&) const) {
    return [getter](CPath& p) {
        CString out("unchanged");
        (p.*getter)(out);
        return std::string(out);
    };
}

Operation Set(void (CPath::*setter)(LPCTSTR), const char* arg) {
    return [setter, arg](CPath& p) {
        (p.*setter)(arg);
        return std::string(p);
    };
}

Operation UpDirName() {
    return [](CPath& p) {
        CString name;
        p.UpDir(&name);
        return std::string(p) + " name " + std::string(name);
    };
}

TEST_F(Path, OperationsOnTheText) {
    struct Case {
        const char* path;
        const char* what;
        Operation op;
        const char* expected;
    } cases[] = {
        {"C:\\APP\\SETUP.EXE", "GetDrive", Get(&CPath::GetDrive), "C"},
        {"\\APP\\SETUP.EXE", "GetDrive", Get(&CPath::GetDrive), ""},
        {"C:\\APP\\SETUP.EXE", "GetDir", Get(&CPath::GetDir), "\\APP"},
        {"C:\\SETUP.EXE", "GetDir", Get(&CPath::GetDir), "\\"},
        {"C:/APP/SETUP.EXE", "GetDir", Get(&CPath::GetDir), "/APP/"},  // only a backslash is trimmed
        {"C:\\APP.D\\README", "GetDir", Get(&CPath::GetDir), "\\APP.D"},
        {"C:\\APP\\SETUP.EXE", "GetDriveDir", Get(&CPath::GetDriveDir), "C:\\APP"},
        {"C:\\SETUP.EXE", "GetDriveDir", Get(&CPath::GetDriveDir), "C:\\"},
        {"\\\\SERVER\\SHARE\\A.TXT", "GetDriveDir", Get(&CPath::GetDriveDir), ""},
        {"APP\\A.TXT", "GetDriveDir", Get(&CPath::GetDriveDir), ""},
        {"C:A.TXT", "GetDriveDir", Get(&CPath::GetDriveDir), "C:"},
        {"C:\\APP\\SETUP.EXE", "GetFileName", Get(&CPath::GetFileName), "SETUP.EXE"},
        {"C:\\APP\\", "GetFileName", Get(&CPath::GetFileName), ""},
        {"C:\\APP\\README", "GetFileName", Get(&CPath::GetFileName), "README"},
        {"C:\\APP.D\\README", "GetExt", Get(&CPath::GetExt), ""},  // a dot in the directory is no extension
        {"C:\\APP\\A.TAR.GZ", "GetExt", Get(&CPath::GetExt), "GZ"},
        {"C:\\APP\\SETUP.EXE", "SetDrive", [](CPath& p) { p.SetDrive('D'); return std::string(p); }, "D:\\APP\\SETUP.EXE"},
        {"C:\\OLD\\A.TXT", "SetDir", Set(&CPath::SetDir, "APP"), "C:\\APP\\A.TXT"},
        {"C:\\APP\\A.TXT", "SetDir", Set(&CPath::SetDir, ""), "C:\\A.TXT"},
        {"C:\\APP\\A.TXT", "SetDir", Set(&CPath::SetDir, "\\NEW\\SUB\\"), "C:\\NEW\\SUB\\A.TXT"},
        {"C:\\APP\\A.TXT", "SetDriveDir", Set(&CPath::SetDriveDir, "D:\\TW"), "D:\\TW\\A.TXT"},
        {"C:\\APP\\A.TXT", "SetName", Set(&CPath::SetName, "B"), "C:\\APP\\B.TXT"},
        {"C:\\APP\\A.TXT", "SetExt", Set(&CPath::SetExt, "DLL"), "C:\\APP\\A.DLL"},
        {"C:\\APP\\A.TXT", "SetExt", Set(&CPath::SetExt, ".DLL"), "C:\\APP\\A.DLL"},
        {"C:\\APP\\A.TXT", "SetExt", Set(&CPath::SetExt, ""), "C:\\APP\\A"},
        {"C:\\APP\\A.TXT", "SetFileName", Set(&CPath::SetFileName, "README.TXT"), "C:\\APP\\README.TXT"},
        {"C:\\APP\\A.TXT", "SetFileName", Set(&CPath::SetFileName, ""), "C:\\APP\\"},
        {"C:\\APP\\A.DLL", "AppendDir", Set(&CPath::AppendDir, "BIN"), "C:\\APP\\BIN\\A.DLL"},
        {"A.DLL", "AppendDir", Set(&CPath::AppendDir, "BIN"), "\\BIN\\A.DLL"},
        {"C:\\APP\\", "AppendDir", Set(&CPath::AppendDir, "\\BIN\\"), "C:\\APP\\BIN\\"},
        {"C:\\APP\\", "AppendDir", Set(&CPath::AppendDir, ""), "C:\\APP\\"},
        {"C:\\APP\\BIN\\A.DLL", "UpDir", UpDirName(), "C:\\APP\\A.DLL name BIN"},
        {"C:\\APP\\A.DLL", "UpDir", UpDirName(), "C:\\A.DLL name APP"},
        {"C:\\A.DLL", "UpDir", UpDirName(), "C:\\A.DLL name \\"},
        {"APP\\A.DLL", "UpDir", UpDirName(), "\\APP\\A.DLL name APP"},
        {"C:\\APP\\BIN\\", "UpDir", UpDirName(), "C:\\APP\\ name BIN"},
        {"C:\\APP\\A.TXT", "SetRootDir", [](CPath& p) { p.SetRootDir(); return std::string(p); }, "C:\\"},
        {"APP\\A.TXT", "SetRootDir", [](CPath& p) { p.SetRootDir(); return std::string(p); }, "\\"},
        // Splitting and making again gives the text back.
        {"C:\\APP\\SETUP.EXE", "Make", [](CPath& p) {
             CString d, dir, n, e;
             p.Split(&d, &dir, &n, &e);
             p.Make(d, dir, n, e);
             return std::string(p);
         }, "C:\\APP\\SETUP.EXE"},
        {"", "Make", [](CPath& p) { p.Make("C", "\\APP", "SETUP", "EXE"); return std::string(p); }, "C:\\APP\\SETUP.EXE"},
        {"", "Make", [](CPath& p) { p.Make(NULL, "APP/", "A", NULL); return std::string(p); }, "APP/A"},
    };
    for (const Case& c : cases) {
        CPath p(c.path);
        EXPECT_EQ(c.op(p), c.expected) << c.what << " on " << c.path;
    }
}

TEST_F(Path, PartsAreHeldToThePlatformLimits) {
    const std::string longName(300, 'N');
    CPath p(("C:\\APP\\" + longName + ".TXT").c_str());
    CString name, ext;
    p.Split(NULL, NULL, &name, &ext);
    EXPECT_EQ(name.GetLength(), 255);
    EXPECT_STREQ(ext, "TXT");
}

TEST_F(Path, CopiesTakeTheTextOnly) {
    CPath searching("C:\\WINDOWS\\*.*");
    ASSERT_TRUE(searching.FindFirst(FILE_ATTRIBUTE_DIRECTORY));
    CPath copy(searching);
    EXPECT_STREQ(copy, searching);
    const CPath& self = copy;
    copy = self;
    EXPECT_STREQ(copy, searching);
    CPath assigned;
    assigned = searching;
    assigned = "C:\\OTHER";
    EXPECT_STREQ(assigned, "C:\\OTHER");
    assigned.Empty();
    EXPECT_STREQ(assigned, "");
}

class DoubleBytePath : public support_testing::MachineTest {
protected:
    DoubleBytePath() : MachineTest(932) {}
};

// 0x95 0x5C ends in the byte of a backslash; 0x83 0x2E would be a dot's.
#define HYO "\x95\x5C"

TEST_F(DoubleBytePath, SecondBytesAreNeverSeparators) {
    CPath p("C:\\" HYO "\\" HYO ".TXT");
    CString dir, name, ext;
    p.Split(NULL, &dir, &name, &ext);
    EXPECT_STREQ(dir, "\\" HYO);
    EXPECT_STREQ(name, HYO);
    EXPECT_STREQ(ext, "TXT");

    // A directory that ends in such a character still gets its backslash.
    CPath d("C:\\");
    d.SetDir(HYO);
    EXPECT_STREQ(d, "C:\\" HYO "\\");
    CPath up("C:\\A" HYO "\\B\\F.TXT");
    CString level;
    up.UpDir(&level);
    EXPECT_STREQ(up, "C:\\A" HYO "\\F.TXT");
    EXPECT_STREQ(level, "B");
    CPath name5c("C:\\APP\\" HYO);
    name5c.SetFileName("");
    EXPECT_STREQ(name5c, "C:\\APP\\");

    CString s(HYO);
    StripTrailingBackslash(s);
    EXPECT_STREQ(s, HYO);
    AddTrailingBackslash(s);
    EXPECT_STREQ(s, HYO "\\");

    // Made for real: the directory tree, with a trail byte 0x5C in each level.
    CPath tree("C:\\" HYO "\\" HYO "\\");
    ASSERT_TRUE(tree.CreateDirTree(TRUE));
    EXPECT_TRUE(tree.DirectoryExists());
}

TEST_F(Path, SpecialDirectories) {
    struct Case {
        int kind;
        const char* expected;
    } cases[] = {
        {CPath::windowsDir, "C:\\WINDOWS\\"},
        {CPath::systemDir, "C:\\WINDOWS\\SYSTEM\\"},
        {CPath::tempDir, "C:\\WINDOWS\\TEMP\\"},
        {CPath::currentDir, "C:\\"},
        {7, ""},
    };
    ASSERT_TRUE(SetCurrentDirectory("C:\\"));
    for (const Case& c : cases) EXPECT_STREQ(CPath(c.kind), c.expected) << c.kind;

    CPath module;
    module.SetToModuleFile();
    CPath dir(CPath::moduleDir);
    CString name;
    module.GetFileName(name);
    EXPECT_FALSE(name.IsEmpty());
    EXPECT_STREQ(CString(dir) + name, module);

    ASSERT_TRUE(SetCurrentDirectory("C:\\WINDOWS"));
    EXPECT_STREQ(CPath(CPath::currentDir), "C:\\WINDOWS\\");
}

TEST_F(Path, FullPathsAndTheirComparison) {
    ASSERT_TRUE(SetCurrentDirectory("C:\\WINDOWS"));
    CString full;
    CPath("SYSTEM\\A.DLL").GetFullPath(full);
    EXPECT_STREQ(full, "C:\\WINDOWS\\SYSTEM\\A.DLL");
    CPath().GetFullPath(full);
    EXPECT_STREQ(full, "C:\\WINDOWS");
    EXPECT_TRUE(CPath("c:\\windows\\system\\a.dll").IsSamePath(CPath("SYSTEM\\..\\SYSTEM\\A.DLL")));
    EXPECT_FALSE(CPath("C:\\WINDOWS\\A.DLL").IsSamePath(CPath("D:\\WINDOWS\\A.DLL")));
}

TEST_F(Path, FilesExistAndHaveSizesAndTimes) {
    WriteFile("drive_c/APP/README.TXT", "12345");
    CPath file("C:\\APP\\README.TXT");
    EXPECT_TRUE(file.Exists());
    EXPECT_EQ(file.GetSize(), 5u);
    time_t modified = 0;
    EXPECT_TRUE(file.GetModTime(modified));
    EXPECT_GT(modified, 0);

    CPath dir("C:\\APP");
    EXPECT_FALSE(dir.Exists());  // a directory is no file
    CPath missing("C:\\APP\\MISSING.TXT");
    EXPECT_FALSE(missing.Exists());
    EXPECT_EQ(missing.GetSize(), 0u);
    modified = 12;
    EXPECT_FALSE(missing.GetModTime(modified));
    EXPECT_EQ(modified, 0);

    EXPECT_TRUE(file.Rename("C:\\APP\\READ.ME"));
    EXPECT_FALSE(file.Exists());
    CPath renamed("C:\\APP\\READ.ME");
    EXPECT_TRUE(renamed.Exists());
    WriteFile("drive_c/APP/OTHER.TXT", "x");
    EXPECT_FALSE(renamed.Rename("C:\\APP\\OTHER.TXT"));  // the target must not exist
    EXPECT_TRUE(renamed.Delete());
    EXPECT_FALSE(renamed.Delete());
}

TEST_F(Path, DirectoryTestAndSearching) {
    WriteFile("drive_c/APP/A.TXT", "a");
    WriteFile("drive_c/APP/SUB/B.TXT", "b");
    EXPECT_TRUE(CPath("C:\\APP\\").DirectoryExists());
    EXPECT_TRUE(CPath("C:\\APP\\SUB\\").DirectoryExists());
    EXPECT_FALSE(CPath("C:\\NONE\\").DirectoryExists());
    EXPECT_TRUE(CPath("C:\\APP").DirectoryExists());  // tested on C:\, which has sub-directories
    // A root counts only when it holds a sub-directory.
    EXPECT_FALSE(CPath("A:\\").DirectoryExists());
    std::filesystem::create_directories(machine_->dir() / "floppy" / "DISK1");
    EXPECT_TRUE(CPath("A:\\").DirectoryExists());

    CPath files("C:\\APP\\*.TXT");
    ASSERT_TRUE(files.FindFirst(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL));
    EXPECT_STREQ(files, "C:\\APP\\A.TXT");
    CPath dirs("C:\\APP\\S*");
    ASSERT_TRUE(dirs.FindFirst(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_STREQ(dirs, "C:\\APP\\SUB\\");
    CPath none("C:\\APP\\*.TXT");
    EXPECT_FALSE(none.FindFirst(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_STREQ(none, "C:\\APP\\*.TXT");
    // Searching again on the same object closes the first search.
    CPath again("C:\\APP\\*.*");
    for (int i = 0; i < 3; ++i) {
        again = "C:\\APP\\*.*";
        EXPECT_TRUE(again.FindFirst(FILE_ATTRIBUTE_DIRECTORY));
    }
}

TEST_F(Path, DirectoryTreesTooLongForTheFileSystemAreNeverReportedMade) {
    const std::string name255(255, 'N'), name256(256, 'N');
    struct Case {
        std::string path;
        bool made;
    } cases[] = {
        {"C:\\" + name255 + "\\", true},
        {"C:\\" + name256 + "\\", false},
        {"C:\\SHORT\\" + name256, false},
        // 261 characters, then 260, every part short enough.
        {"C:\\" + std::string(100, 'A') + "\\" + std::string(100, 'B') + "\\" + std::string(56, 'C'), false},
        {"C:\\" + std::string(100, 'A') + "\\" + std::string(100, 'B') + "\\" + std::string(55, 'C'), true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SetCurrentDirectory("C:\\"));
        EXPECT_EQ(c.made, !!CPath(c.path.c_str()).CreateDirTree(TRUE)) << c.path.size();
        // The current directory is not moved to a cut-down parent either.
        if (!c.made) {
            EXPECT_STREQ(CPath(CPath::currentDir), "C:\\") << c.path.size();
        }
        if (c.made) continue;
        try {
            CPath(c.path.c_str()).CreateDirTreeOrThrow(TRUE);
            ADD_FAILURE() << c.path.size();
        } catch (CFileException* e) {
            EXPECT_EQ(CFileException::badPath, e->m_cause);
            e->Delete();
        }
    }
}

TEST_F(Path, CreatingDirectoryTrees) {
    CPath deep("C:\\PROGRAM FILES\\TIDEWICK\\BIN\\");
    EXPECT_FALSE(CPath(deep).CreateDirTree(FALSE));
    EXPECT_TRUE(deep.CreateDirTree(TRUE));
    EXPECT_TRUE(std::filesystem::is_directory(C() / "PROGRAM FILES" / "TIDEWICK" / "BIN"));

    // An existing directory is accepted by entering it, and the process stays there.
    ASSERT_TRUE(SetCurrentDirectory("C:\\"));
    EXPECT_TRUE(deep.CreateDirTree(FALSE));
    EXPECT_STREQ(CPath(CPath::currentDir), "C:\\PROGRAM FILES\\TIDEWICK\\BIN\\");
    EXPECT_TRUE(CPath("C:\\").CreateDirTree(FALSE));

    EXPECT_FALSE(CPath("X:\\APP\\BIN\\").CreateDirTree(TRUE));  // no such drive
    EXPECT_FALSE(CPath("D:\\APP\\").CreateDirTree(TRUE));        // a CD-ROM

    CPath empty("C:\\PROGRAM FILES\\TIDEWICK\\BIN\\");
    ASSERT_TRUE(SetCurrentDirectory("C:\\"));
    EXPECT_TRUE(empty.RemoveDir());
    EXPECT_FALSE(empty.RemoveDir());
    EXPECT_TRUE(CPath("C:\\PROGRAM FILES\\").ChangeDir());
    EXPECT_STREQ(CPath(CPath::currentDir), "C:\\PROGRAM FILES\\");
    EXPECT_FALSE(CPath("C:\\NOWHERE\\").ChangeDir());
}

TEST_F(Path, CreateDirTreeOrThrowThrowsAFileException) {
    CPath ok("C:\\MADE\\HERE\\");
    EXPECT_NO_THROW(ok.CreateDirTreeOrThrow(TRUE));
    struct Case {
        const char* path;
        int cause;
    } cases[] = {
        {"X:\\APP\\", CFileException::fileNotFound},
        {"D:\\APP\\", CFileException::fileNotFound},
    };
    for (const Case& c : cases) {
        CPath p(c.path);
        try {
            p.CreateDirTreeOrThrow(TRUE);
            ADD_FAILURE() << c.path << " did not throw";
        } catch (CFileException* e) {
            EXPECT_EQ(e->m_cause, c.cause) << c.path;
            EXPECT_TRUE(e->m_strFileName.IsEmpty());
            e->Delete();
        }
    }
}

TEST_F(Path, DiskFiguresAreHeldAtTwoGigabytes) {
    std::filesystem::create_directories(machine_->dir() / "big");
    std::filesystem::create_directories(machine_->dir() / "small");
    // 64 KB clusters, 3 GB free of 8 GB: the platform reports whole clusters
    // below 2 GB, and the product of its figures must not wrap.
    machine_->SetDrives("E=big,3,BIG,1,0,128,512,49152,131072");
    machine_->SetDrives("F=small,3,SMALL,1,0,8,512,100,1000");
    struct Case {
        const char* path;
        DWORD freeBytes, totalBytes;
        UINT type;
    } cases[] = {
        {"E:\\APP\\A.TXT", 2147418112, 2147418112, DRIVE_FIXED},
        {"F:\\", 409600, 4096000, DRIVE_FIXED},
        {"A:\\SETUP.EXE", 1474560, 1474560, DRIVE_REMOVABLE},
        {"G:\\", 0, 0, DRIVE_NO_ROOT_DIR},
    };
    for (const Case& c : cases) {
        CPath p(c.path);
        EXPECT_EQ(p.GetFreeBytes(), c.freeBytes) << c.path;
        EXPECT_EQ(p.GetTotalBytes(), c.totalBytes) << c.path;
        EXPECT_EQ(p.GetDriveType(), c.type) << c.path;
        EXPECT_EQ(p.IsRemovable(), c.type == DRIVE_REMOVABLE) << c.path;
    }
    // Without a drive, the root of the current drive answers.
    ASSERT_TRUE(SetCurrentDirectory("A:\\"));
    EXPECT_EQ(CPath("APP\\A.TXT").GetDriveType(), UINT(DRIVE_REMOVABLE));
}

TEST_F(Path, UniqueNamesFollowTheUnseededGenerator) {
    // The run-time's generator starts at the same state in every run (and
    // every thread), so these are the names every setup run tries first.
    std::string first, second;
    std::thread([&] {
        CPath p("C:\\WINDOWS\\TEMP\\X.TMP");
        ASSERT_TRUE(p.MakeUniqueName(TRUE, 1000));
        first = p;
        ASSERT_TRUE(p.MakeUniqueName(TRUE, 1000));
        second = p;
    }).join();
    // Draws 41, 18467, 6334, 26500, 19169: the name is the fifth and the fourth.
    EXPECT_EQ(first, "C:\\WINDOWS\\TEMP\\4ae16784.TMP");
    EXPECT_NE(first, second);

    std::string again;
    std::thread([&] {
        // The first name exists now, so the first attempt fails and the next is taken.
        WriteFile("drive_c/WINDOWS/TEMP/4ae16784.TMP", "x");
        CPath p("C:\\WINDOWS\\TEMP\\X.TMP");
        ASSERT_TRUE(p.MakeUniqueName(TRUE, 2));
        again = p;
        // A name that need not be new is taken at the first attempt.
        CPath q("C:\\WINDOWS\\TEMP\\X.TMP");
        ASSERT_TRUE(q.MakeUniqueName(FALSE, 1));
    }).join();
    EXPECT_EQ(again, second);

    std::thread([&] {
        WriteFile("drive_c/WINDOWS/TEMP/4ae16784.TMP", "x");
        CPath p("C:\\WINDOWS\\TEMP\\X.TMP");
        EXPECT_FALSE(p.MakeUniqueName(TRUE, 1));  // the only try was taken
        EXPECT_STREQ(p, "C:\\WINDOWS\\TEMP\\4ae16784.TMP");
        CPath q("C:\\WINDOWS\\TEMP\\X.TMP");
        EXPECT_FALSE(q.MakeUniqueName(TRUE, 0));
        EXPECT_STREQ(q, "C:\\WINDOWS\\TEMP\\X.TMP");
    }).join();
}

}  // namespace
