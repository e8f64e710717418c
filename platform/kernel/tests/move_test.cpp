#include "temp_machine.h"

#include <winbase.h>

#include <kernel/pending_renames.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using platform::machine::testing::ReadHostFile;
using platform::machine::testing::TempMachine;
namespace fs = std::filesystem;

namespace {

void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

int RunReboot(const TempMachine& tm) {
    std::string cmd = "TIDEWICK_MACHINE='" + tm.dir().string() + "' " TW_BIN_DIR "/tw-reboot";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(MoveFiles, MoveFileRefusesAnExistingTarget) {
    TempMachine tm;
    Put(tm.c() / "OLD.TXT", "old");
    Put(tm.c() / "NEW.TXT", "new");
    EXPECT_FALSE(MoveFile("C:\\NEW.TXT", "C:\\old.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(ReadHostFile(tm.c() / "OLD.TXT"), "old");
    EXPECT_TRUE(MoveFileEx("C:\\NEW.TXT", "C:\\old.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ReadHostFile(tm.c() / "OLD.TXT"), "new");
    EXPECT_FALSE(fs::exists(tm.c() / "NEW.TXT"));

    EXPECT_FALSE(MoveFile("C:\\MISSING.TXT", "C:\\X.TXT"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(MoveFile("C:\\OLD.TXT", "C:\\NODIR\\X.TXT"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // Another spelling of the same name changes only its case.
    EXPECT_TRUE(MoveFile("C:\\OLD.TXT", "C:\\Old.txt"));
    EXPECT_TRUE(fs::exists(tm.c() / "Old.txt"));
    EXPECT_FALSE(fs::exists(tm.c() / "OLD.TXT"));
    // Across drives the file is copied.
    EXPECT_TRUE(MoveFile("C:\\Old.txt", "A:\\OLD.TXT"));
    EXPECT_EQ(ReadHostFile(tm.dir() / "floppy" / "OLD.TXT"), "new");
}

TEST(MoveFiles, FilesInUseAndReadOnlyTargetsAreKept) {
    TempMachine tm;
    Put(tm.c() / "A.DLL", "a");
    Put(tm.c() / "B.DLL", "b");
    HANDLE h = CreateFile("C:\\A.DLL", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(MoveFileEx("C:\\B.DLL", "C:\\A.DLL", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    CloseHandle(h);
    ASSERT_TRUE(SetFileAttributes("C:\\A.DLL", FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(MoveFileEx("C:\\B.DLL", "C:\\A.DLL", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(ReadHostFile(tm.c() / "A.DLL"), "a");
}

TEST(MoveFiles, CopyFileKeepsContentsAndHonoursFailIfExists) {
    TempMachine tm;
    Put(tm.c() / "SRC.TXT", "contents");
    ASSERT_TRUE(SetFileAttributes("C:\\SRC.TXT", FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(CopyFile("C:\\SRC.TXT", "C:\\DST.TXT", TRUE));
    EXPECT_EQ(ReadHostFile(tm.c() / "DST.TXT"), "contents");
    EXPECT_EQ(GetFileAttributes("C:\\DST.TXT"), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_FALSE(CopyFile("C:\\SRC.TXT", "C:\\DST.TXT", TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_TRUE(CopyFile("C:\\SRC.TXT", "C:\\DST.TXT", FALSE));
    EXPECT_FALSE(CopyFile("C:\\SRC.TXT", "D:\\DST.TXT", FALSE));
}

TEST(MoveFiles, DirectoriesAreMadeAndRemovedOnlyWhenEmpty) {
    TempMachine tm;
    EXPECT_TRUE(CreateDirectory("C:\\New Folder", nullptr));
    EXPECT_FALSE(CreateDirectory("C:\\NEW FOLDER", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(CreateDirectory("C:\\A\\B", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    Put(tm.c() / "New Folder" / "F.TXT", "x");
    EXPECT_FALSE(RemoveDirectory("C:\\new folder"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    EXPECT_TRUE(DeleteFile("C:\\New Folder\\F.TXT"));
    EXPECT_TRUE(RemoveDirectory("C:\\new folder"));
    EXPECT_FALSE(fs::exists(tm.c() / "New Folder"));
    EXPECT_FALSE(CreateDirectory("D:\\X", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST(PendingRenames, NtKeepsThemUntilRebootCarriesThemOut) {
    TempMachine tm({platform::machine::WindowsVersion::NT4, 1252});
    Put(tm.c() / "WINDOWS" / "TWWIN.EXE", "old");
    Put(tm.c() / "WINDOWS" / "~TW1234.TMP", "new");
    Put(tm.c() / "WINDOWS" / "STALE.DLL", "stale");
    HANDLE running = CreateFile("C:\\WINDOWS\\TWWIN.EXE", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(running, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(MoveFileEx("C:\\WINDOWS\\~TW1234.TMP", "C:\\WINDOWS\\TWWIN.EXE",
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT));
    ASSERT_TRUE(MoveFileEx("C:\\WINDOWS\\STALE.DLL", nullptr, MOVEFILE_DELAY_UNTIL_REBOOT));
    CloseHandle(running);
    // Nothing happens before the restart.
    EXPECT_EQ(ReadHostFile(tm.c() / "WINDOWS" / "TWWIN.EXE"), "old");
    EXPECT_EQ(ReadHostFile(tm.dir() / "pending-renames"),
              "\\??\\C:\\WINDOWS\\~TW1234.TMP\n!\\??\\C:\\WINDOWS\\TWWIN.EXE\n\\??\\C:\\WINDOWS\\STALE.DLL\n\n");
    ASSERT_EQ(platform::kernel::pending_renames::Read(tm.machine()).size(), 2u);

    EXPECT_EQ(RunReboot(tm), 0);
    EXPECT_EQ(ReadHostFile(tm.c() / "WINDOWS" / "TWWIN.EXE"), "new");
    EXPECT_FALSE(fs::exists(tm.c() / "WINDOWS" / "~TW1234.TMP"));
    EXPECT_FALSE(fs::exists(tm.c() / "WINDOWS" / "STALE.DLL"));
    EXPECT_TRUE(platform::kernel::pending_renames::Read(tm.machine()).empty());
}

TEST(PendingRenames, Windows95HasNoListButRebootCarriesOutWininit) {
    TempMachine tm;
    EXPECT_FALSE(MoveFileEx("C:\\A", "C:\\B", MOVEFILE_DELAY_UNTIL_REBOOT));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED));

    fs::create_directories(tm.c() / "Program Files" / "Tidewick");
    fs::path app = tm.c() / "Program Files" / "Tidewick";
    Put(app / "TWWIN.EXE", "old");
    Put(app / "~TW99.TMP", "new");
    Put(tm.c() / "WINDOWS" / "JUNK.TMP", "junk");
    char shortApp[MAX_PATH];
    ASSERT_GT(GetShortPathName("C:\\Program Files\\Tidewick", shortApp, sizeof shortApp), 0u);
    std::string dir = shortApp;
    EXPECT_EQ(dir, "C:\\PROGRA~1\\TIDEWICK");
    Put(tm.c() / "WINDOWS" / "wininit.ini",
        "[Other]\r\nX=Y\r\n[RENAME]\r\n" + dir + "\\TWWIN.EXE=" + dir + "\\~TW99.TMP\r\nNUL=C:\\WINDOWS\\JUNK.TMP\r\n");

    EXPECT_EQ(RunReboot(tm), 0);
    EXPECT_EQ(ReadHostFile(app / "TWWIN.EXE"), "new");
    EXPECT_FALSE(fs::exists(app / "~TW99.TMP"));
    EXPECT_FALSE(fs::exists(tm.c() / "WINDOWS" / "JUNK.TMP"));
    EXPECT_FALSE(fs::exists(tm.c() / "WINDOWS" / "wininit.ini"));
    EXPECT_TRUE(fs::exists(tm.c() / "WINDOWS" / "WININIT.BAK"));
    EXPECT_EQ(RunReboot(tm), 0);  // nothing left to do
}

TEST(PendingRenames, RebootReportsWhatItCouldNotDo) {
    TempMachine tm;
    Put(tm.c() / "WINDOWS" / "WININIT.INI", "[rename]\r\nC:\\A.DLL=C:\\MISSING.TMP\r\n");
    EXPECT_EQ(RunReboot(tm), 1);
    std::string cmd = "TIDEWICK_MACHINE=/nonexistent " TW_BIN_DIR "/tw-reboot 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    EXPECT_EQ(WEXITSTATUS(std::system(TW_BIN_DIR "/tw-reboot --bogus 2>/dev/null")), 2);
}
