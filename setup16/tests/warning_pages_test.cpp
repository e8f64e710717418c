// The edits of the two warning pages: AUTOEXEC.BAT gains SHARE, SYSTEM.INI
// loses the old Win32s, and the removal batch names what goes.
#include <warning_pages16.h>

#include "setup16_fixture.h"

using platform::machine::testing::ReadHostFile;

namespace fs = std::filesystem;

TEST_F(Setup16Test, ShareGoesBeforeTheFirstPathLineAndTheOldFileIsKept)
{
    Start16();
    const std::string before = "@ECHO OFF\r\nPROMPT $p$g\r\nSET PATH=C:\\DOS\r\nPATH C:\\WINDOWS\r\n";
    machine_->WriteFile(C() / "AUTOEXEC.BAT", before);
    machine_->WriteFile(C() / "AUTOEXEC.BAK", "an older backup");
    CString found;
    EXPECT_EQ(AddShareToAutoexec(&found), AutoexecEdit::Done);
    EXPECT_EQ(found, "C:\\AUTOEXEC.BAT");
    EXPECT_EQ(ReadHostFile(C() / "AUTOEXEC.BAT"),
              "@ECHO OFF\r\nPROMPT $p$g\r\nrem Added By Tidewick 4.0 Setup\r\nLH SHARE /L:500 /F:5100\r\n"
              "SET PATH=C:\\DOS\r\nPATH C:\\WINDOWS\r\n");
    EXPECT_EQ(ReadHostFile(C() / "AUTOEXEC.BAK"), before);
}

TEST_F(Setup16Test, WithoutAPathLineShareGoesAtTheEndOnALineOfItsOwn)
{
    Start16();
    // A long last line without its line end.
    std::string last(300, 'x');
    machine_->WriteFile(C() / "AUTOEXEC.BAT", "@ECHO OFF\r\nrem " + last);
    EXPECT_EQ(AddShareToAutoexec(), AutoexecEdit::Done);
    EXPECT_EQ(ReadHostFile(C() / "AUTOEXEC.BAT"),
              "@ECHO OFF\r\nrem " + last + "\r\nrem Added By Tidewick 4.0 Setup\r\nLH SHARE /L:500 /F:5100\r\n");
}

TEST_F(Setup16Test, ShareGoesBeforeTheEndOfFileMark)
{
    Start16();
    const std::string share = "rem Added By Tidewick 4.0 Setup\r\nLH SHARE /L:500 /F:5100\r\n";
    struct {
        std::string before, after;
    } cases[] = {
        {"@ECHO OFF\r\n\x1A", "@ECHO OFF\r\n" + share + "\x1A"},
        {"@ECHO OFF\x1A", "@ECHO OFF\r\n" + share + "\x1A"},
        // What lies past the mark is no part of the file for MS-DOS.
        {"@ECHO OFF\r\n\x1APATH C:\\OLD\r\n", "@ECHO OFF\r\n" + share + "\x1APATH C:\\OLD\r\n"},
        {"@ECHO OFF\r\nPATH C:\\DOS\r\n\x1A", "@ECHO OFF\r\n" + share + "PATH C:\\DOS\r\n\x1A"},
    };
    for (const auto& c : cases) {
        machine_->WriteFile(C() / "AUTOEXEC.BAT", c.before);
        fs::remove(C() / "AUTOEXEC.BAK");
        EXPECT_EQ(AddShareToAutoexec(), AutoexecEdit::Done);
        EXPECT_EQ(ReadHostFile(C() / "AUTOEXEC.BAT"), c.after) << c.before;
    }
}

TEST_F(Setup16Test, AutoexecSearchTakesTheDisksBeforeTheDiskettes)
{
    Start16();
    machine_->WriteFile(machine_->dir() / "floppy" / "AUTOEXEC.BAT", "PATH A:\\\r\n");
    CString found;
    EXPECT_EQ(AddShareToAutoexec(&found), AutoexecEdit::Done);
    EXPECT_EQ(found, "C:\\AUTOEXEC.BAT");
    fs::remove(C() / "AUTOEXEC.BAT");
    fs::remove(C() / "AUTOEXEC.BAK");
    EXPECT_EQ(AddShareToAutoexec(&found), AutoexecEdit::Done);
    EXPECT_EQ(found, "A:\\AUTOEXEC.BAT");
    fs::remove(machine_->dir() / "floppy" / "AUTOEXEC.BAT");
    fs::remove(machine_->dir() / "floppy" / "AUTOEXEC.BAK");
    EXPECT_EQ(AddShareToAutoexec(), AutoexecEdit::NotFound);
}

TEST_F(Setup16Test, AnOldBackupThatCannotGoLeavesAutoexecUntouched)
{
    Start16();
    const std::string before = ReadHostFile(C() / "AUTOEXEC.BAT");
    // A directory of that name cannot be deleted as a file.
    fs::create_directories(C() / "AUTOEXEC.BAK" / "inside");
    EXPECT_EQ(AddShareToAutoexec(), AutoexecEdit::Unchanged);
    EXPECT_EQ(ReadHostFile(C() / "AUTOEXEC.BAT"), before);
}

namespace {

const char kSystemIni[] =
    "[boot]\r\nshell=progman.exe\r\ndrivers=mmsystem.dll WINMM16.DLL\r\n\r\n"
    "[386Enh]\r\n; keep me\r\ndevice=*vpicd\r\ndevice = C:\\WINDOWS\\SYSTEM\\WIN32S\\W32S.386 \r\n"
    "device=*vtd\r\nEMMExclude=C000-C7FF\r\n\r\n[drivers]\r\ntimer=timer.drv\r\n";

}  // namespace

TEST_F(Setup16Test, OldWin32sLeavesSystemIniAndEveryOtherLineStays)
{
    Start16();
    fs::path ini = C() / "WINDOWS" / "SYSTEM.INI";
    machine_->WriteFile(ini, kSystemIni);
    EXPECT_TRUE(RemoveWinmm16FromDrivers());
    CWin32sRemoval removal = FindOldWin32s();
    EXPECT_EQ(removal.strDriverLine, "C:\\WINDOWS\\SYSTEM\\WIN32S\\W32S.386");
    EXPECT_EQ(removal.strDriverDir, "C:\\WINDOWS\\SYSTEM\\WIN32S");
    EXPECT_TRUE(RemoveSystemIniLine("386Enh", "device", removal.strDriverLine));
    EXPECT_EQ(ReadHostFile(ini), "[boot]\r\nshell=progman.exe\r\ndrivers=mmsystem.dll \r\n\r\n"
                             "[386Enh]\r\n; keep me\r\ndevice=*vpicd\r\n"
                             "device=*vtd\r\nEMMExclude=C000-C7FF\r\n\r\n[drivers]\r\ntimer=timer.drv\r\n");
}

TEST_F(Setup16Test, OnlyTheWin32sDriverInADirectoryOfItsOwnIsTaken)
{
    Start16();
    fs::path ini = C() / "WINDOWS" / "SYSTEM.INI";
    // Every spelling of a root, the Windows or the System directory (or of
    // a directory that holds one), and whatever names no plain directory.
    for (const char* line :
         {"device=C:\\WINDOWS\\SYSTEM\\W32S.386", "device=C:\\W32S.386", "device=W32S.386",
          "device=C:\\WIN32S\\..\\W32S.386", "device=*vpicd", "device=c:/windows/system/w32s.386",
          "device=C:\\windows\\.\\SYSTEM\\\\W32S.386", "device=C:\\WINDOWS\\SYSTEM\\WIN32S\\..\\W32S.386",
          "device=C:\\WINDOWS\\W32S.386", "device=C:\\\\W32S.386", "device=C:\\..\\WIN32S\\W32S.386",
          "device=C:\\WIN32S\\..\\..\\W32S.386", "device=C:WIN32S\\W32S.386", "device=C:\\...\\W32S.386",
          "device=\\\\server\\share\\W32S.386"}) {
        SCOPED_TRACE(line);
        machine_->WriteFile(ini, std::string("[386Enh]\r\n") + line + "\r\n");
        CWin32sRemoval removal = FindOldWin32s();
        EXPECT_EQ(removal.strDriverLine, "");
        EXPECT_EQ(BuildRemovalBatch(removal, "C:\\WINDOWS\\SYSTEM", "C:\\SETUP").Find("deltree"), -1);
    }
    // A directory of its own, however it is written, goes in its plain form.
    struct {
        const char* line;
        const char* dir;
    } taken[] = {
        {"device=c:/windows/system/win32s//w32s.386", "C:\\windows\\system\\win32s"},
        {"device=C:\\WINDOWS\\.\\SYSTEM\\OLD\\..\\WIN32S\\W32S.386", "C:\\WINDOWS\\SYSTEM\\WIN32S"},
        {"device=d:\\w32\\W32S.386", "D:\\w32"},
    };
    for (const auto& t : taken) {
        machine_->WriteFile(ini, std::string("[386Enh]\r\n") + t.line + "\r\n");
        EXPECT_EQ(FindOldWin32s().strDriverDir, t.dir) << t.line;
    }
}

TEST_F(Setup16Test, RemovalBatchChangesDrivesOnlyWhereItMust)
{
    Start16();
    CWin32sRemoval onC{"C:\\WINDOWS\\SYSTEM\\WIN32S\\W32S.386", "C:\\WINDOWS\\SYSTEM\\WIN32S"};
    EXPECT_EQ(BuildRemovalBatch(onC, "C:\\WINDOWS\\SYSTEM", "C:\\SETUP"),
              "deltree /Y \\WINDOWS\\SYSTEM\\WIN32S\r\ncd \\WINDOWS\\SYSTEM\r\n"
              "del win32s.ini\r\ndel win32s16.dll\r\ndel winmm16.dll\r\ndel w32sys.dll\r\n"
              "cd \\SETUP\r\ndel setup16.exe\r\ndel setup16.ini\r\ndel qm_setup.ini\r\ndel zpw2.ico\r\n"
              "del delwin32.pif\r\ndel delwin32.bat");
    CWin32sRemoval onE{"e:\\w32\\w32s.386", "e:\\w32"};
    CString batch = BuildRemovalBatch(onE, "C:\\WINDOWS\\SYSTEM", "d:\\SETUP");
    EXPECT_EQ(batch.Left(60), CString("E:\r\ndeltree /Y \\w32\r\nC:\r\ncd \\WINDOWS\\SYSTEM\r\ndel win32s.ini\r\n").Left(60));
    EXPECT_NE(batch.Find("\r\nD:\r\ncd \\SETUP\r\n"), -1);
    // No driver line: nothing is deleted outside the system and program directories.
    CString none = BuildRemovalBatch(CWin32sRemoval{}, "C:\\WINDOWS\\SYSTEM", "C:\\SETUP");
    EXPECT_EQ(none.Find("deltree"), -1);
    EXPECT_EQ(none.Left(21), "cd \\WINDOWS\\SYSTEM\r\nd");
}
