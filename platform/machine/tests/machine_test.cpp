#include "temp_machine.h"

#include <machine/machine.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

using namespace platform::machine;
using platform::machine::testing::ReadHostFile;
using platform::machine::testing::TempMachine;
namespace fs = std::filesystem;

TEST(MachineCreate, MakesTheDrivesFoldersAndFilesOfAFreshMachine) {
    TempMachine tm;
    Machine& m = tm.machine();
    EXPECT_EQ(m.Version(), WindowsVersion::Win95);
    EXPECT_EQ(m.CodePage(), 1252u);
    EXPECT_EQ(m.WindowsDirectory(), "C:\\WINDOWS");
    EXPECT_EQ(m.SystemDirectory(), "C:\\WINDOWS\\SYSTEM");
    EXPECT_TRUE(fs::is_directory(tm.c() / "WINDOWS" / "SYSTEM"));
    EXPECT_TRUE(fs::is_directory(tm.dir() / "floppy"));
    EXPECT_TRUE(fs::is_directory(tm.dir() / "cdrom"));
    // The keys every Windows has, without values.
    EXPECT_EQ(ReadHostFile(tm.dir() / "system.reg").rfind("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n\r\n", 0), 0u);
    EXPECT_NE(ReadHostFile(tm.dir() / "system.reg").find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion]"),
              std::string::npos);
    EXPECT_EQ(ReadHostFile(tm.dir() / "user.reg").rfind("REGEDIT4\r\n\r\n[HKEY_USERS\\.Default\\Software\\Microsoft"
                                                     "\\Windows\\CurrentVersion\\Explorer\\Shell Folders]\r\n", 0),
              0u);
    EXPECT_TRUE(fs::is_directory(tm.c() / "WINDOWS" / "Start Menu" / "Programs" / "StartUp"));
    EXPECT_TRUE(fs::exists(tm.dir() / "journal"));

    ASSERT_EQ(m.Drives().size(), 3u);
    const Drive* a = m.FindDrive('a');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->type, 2u);
    EXPECT_EQ(uint64_t(a->sectorsPerCluster) * a->bytesPerSector * a->totalClusters, 1474560u);
    EXPECT_TRUE(a->freeFromContents);
    const Drive* d = m.FindDrive('D');
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type, 5u);
    EXPECT_TRUE(d->readOnly);
    EXPECT_EQ(d->freeClusters, 0u);
    EXPECT_EQ(m.FindDrive('E'), nullptr);
}

TEST(MachineCreate, VersionsGiveTheirNumbersAndSystemDirectory) {
    struct Case {
        WindowsVersion version;
        DWORD major, minor;
        const char* sysdir;
        bool nt;
    } cases[] = {
        {WindowsVersion::Win95, 4, 0, "C:\\WINDOWS\\SYSTEM", false},
        {WindowsVersion::NT351, 3, 51, "C:\\WINDOWS\\SYSTEM32", true},
        {WindowsVersion::NT4, 4, 0, "C:\\WINDOWS\\SYSTEM32", true},
        {WindowsVersion::Win31, 3, 10, "C:\\WINDOWS\\SYSTEM", false},
    };
    for (const Case& c : cases) {
        TempMachine tm({c.version, 932});
        Machine& m = tm.machine();
        EXPECT_EQ(m.MajorVersion(), c.major);
        EXPECT_EQ(m.MinorVersion(), c.minor);
        EXPECT_EQ(m.SystemDirectory(), c.sysdir);
        EXPECT_EQ(m.IsNT(), c.nt);
        EXPECT_EQ(m.CodePage(), 932u);
        EXPECT_TRUE(m.ToHost(c.sysdir) && fs::is_directory(*m.ToHost(c.sysdir)));
        // Program Manager's own groups on NT 3.51, the shell's folders elsewhere.
        EXPECT_EQ(fs::exists(tm.c() / "WINDOWS" / "progman.ini"), c.version == WindowsVersion::NT351);
        if (c.version == WindowsVersion::NT351) {
            EXPECT_EQ(ReadHostFile(tm.c() / "WINDOWS" / "progman.ini"),
                      "[Groups]\r\nGroup1=C:\\WINDOWS\\MAIN.GRP\r\nGroup2=C:\\WINDOWS\\STARTUP.GRP\r\n");
            EXPECT_EQ(ReadHostFile(tm.c() / "WINDOWS" / "MAIN.GRP").rfind("[Group]\r\nName=Main\r\nItems=6\r\n", 0), 0u);
            EXPECT_EQ(ReadHostFile(tm.c() / "WINDOWS" / "STARTUP.GRP"), "[Group]\r\nName=Startup\r\nItems=0\r\n");
        }
    }
}

TEST(MachineJournal, AppendsToTheJournalAndTheTrace) {
    TempMachine tm;
    fs::path trace = tm.TraceToFile();
    tm.machine().Journal("ExitWindowsEx 6");
    Trace("exit 0");
    EXPECT_EQ(ReadHostFile(tm.dir() / "journal"), "ExitWindowsEx 6\n");
    EXPECT_EQ(ReadHostFile(trace), "journal ExitWindowsEx 6\nexit 0\n");
}

TEST(MachineLoad, MissingMachineIsAnError) {
    EXPECT_THROW(Machine::Use("/nonexistent/tw-machine"), MachineError);
}

TEST(MachineLoad, DefaultLocationFollowsTheEnvironment) {
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto machine = keep("TIDEWICK_MACHINE"), xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
    ::setenv("HOME", "/home/someone", 1);
    ::setenv("XDG_DATA_HOME", "/data", 1);
    ::setenv("TIDEWICK_MACHINE", "/machines/one", 1);
    EXPECT_EQ(Machine::DefaultLocation(), fs::path("/machines/one"));
    ::unsetenv("TIDEWICK_MACHINE");
    EXPECT_EQ(Machine::DefaultLocation(), fs::path("/data/tidewick/machine"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Machine::DefaultLocation(), fs::path("/home/someone/.local/share/tidewick/machine"));
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) ::setenv(name, v->c_str(), 1);
        else ::unsetenv(name);
    };
    restore("TIDEWICK_MACHINE", machine);
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}
