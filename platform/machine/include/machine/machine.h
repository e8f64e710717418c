// The virtual Windows machine: a folder on the host with machine.ini, the drive
// folders, the registry files and the journal. Every layer above finds its
// Windows paths, version and code page here.
//
// DIR/machine.ini       the machine's tables (below)
// DIR/floppy, drive_c, cdrom   the drive folders mkmachine makes
// DIR/system.reg, user.reg     the registry, REGEDIT4 text
// DIR/journal           what programs asked of the world (Journal)
// DIR/pending-renames   renames waiting for the next start (kernel/pending_renames.h)
// DIR/metadata          file attributes and aliases where the file system has
//                       no extended attributes (machine/metadata.h)
// DIR/share-gate        serialises share-mode checks between processes
//
// machine.ini:
//   [machine]
//   version=95              95, nt351, nt4 or 31
//   codepage=1252
//   windir=C:\WINDOWS
//   sysdir=C:\WINDOWS\SYSTEM
//   tempdir=C:\WINDOWS\TEMP
//   screen=800x600
//   dpi=96
//   [drives]
//   ; letter=folder,type,label,media,readonly[,sectors/cluster,bytes/sector,free,total][,tag...]
//   A=floppy,2,,1,0,1,512,*,2880
//   C=drive_c,3,TIDEWICK,1,0
//   D=cdrom,5,TIDEWICK40,1,1,1,2048,0,*
//   E=ramdisk,6,,1,0,boot=F8/1
//   [environment]
//   PATH=C:\WINDOWS;C:\WINDOWS\COMMAND
// The folder is relative to the machine directory (or absolute). A free count
// of "*" is the total less the clusters the folder's files take; a total of
// "*" is the clusters they take (a pressed CD-ROM is exactly full). Without
// figures, GetDiskFreeSpace asks statvfs.
// Tags (after the five fields or the figures, in any order) describe what
// MS-DOS itself would report of the drive: "mscdex" or "nomscdex" (whether the
// CD-ROM extension claims it; by default the CD-ROM drives, type 5),
// "boot=MM/N" (sector 0 holds a boot sector with media byte MM in hex and N
// file allocation tables; by default F8/1 for a RAM disk, F8/2 for a fixed
// disk, F0/2 for a removable one) and "boot=none" (sector 0 cannot be read,
// as for CD-ROM and network drives by default).
// A Windows 3.1 machine (version=31) also has C:\AUTOEXEC.BAT and
// C:\WINDOWS\SYSTEM.INI, and COMSPEC in its environment.
#pragma once

#include <windef.h>

#include "machine/codepage.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::machine {

enum class WindowsVersion { Win95, NT351, NT4, Win31 };

// One line of machine.ini's [drives] table.
struct Drive {
    char letter = 0;                 // upper case
    std::filesystem::path hostRoot;  // the folder that is the drive's root
    UINT type = 0;                   // as GetDriveType reports it (0..6)
    std::string label;
    bool mediaPresent = true;
    bool readOnly = false;           // CD-ROM: programs cannot write
    // Optional fixed figures for GetDiskFreeSpace; bytesPerSector 0 means "ask statvfs".
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    bool freeFromContents = false;   // "*": total less what the folder holds
    bool totalFromContents = false;  // "*": what the folder holds
    // What MS-DOS reports of the drive (the tags above).
    bool cdromExtension = false;     // the CD-ROM extension's drive check claims it
    bool bootSectorReadable = true;  // an absolute read of sector 0 succeeds
    BYTE mediaDescriptor = 0xF8;     // boot sector offset 21
    BYTE fatCount = 2;               // boot sector offset 16
};

struct MachineOptions {
    WindowsVersion version = WindowsVersion::Win95;
    UINT codePage = 1252;
};

// A machine folder that is missing or whose machine.ini cannot be read.
class MachineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Machine {
public:
    // The machine named by TIDEWICK_MACHINE (default: $XDG_DATA_HOME/tidewick/machine,
    // else ~/.local/share/tidewick/machine), loaded on first use. Throws
    // MachineError when there is no machine there.
    static Machine& Current();
    // The folder Current() loads when no machine was chosen with Use().
    static std::filesystem::path DefaultLocation();
    // Makes the machine in dir the current one (tests, tools); reloads its tables.
    static void Use(const std::filesystem::path& dir);
    // Writes a fresh machine into dir: machine.ini, drive folders A: C: D:, the
    // Windows, System and temporary directories, empty registry files in
    // REGEDIT4 form and an empty journal.
    static void Create(const std::filesystem::path& dir, const MachineOptions& options = {});
    static std::optional<WindowsVersion> ParseVersion(std::string_view text);  // "95", "nt4", ...

    const std::filesystem::path& Root() const;
    WindowsVersion Version() const;
    bool IsNT() const;
    DWORD MajorVersion() const;
    DWORD MinorVersion() const;
    DWORD BuildNumber() const;
    UINT CodePage() const;
    const class CodePage& Text() const;
    std::string WindowsDirectory() const;  // "C:\\WINDOWS", no trailing backslash
    std::string SystemDirectory() const;   // "C:\\WINDOWS\\SYSTEM" (SYSTEM32 on NT)
    std::string TempDirectory() const;     // "C:\\WINDOWS\\TEMP", no trailing backslash
    int ScreenWidth() const;
    int ScreenHeight() const;
    int Dpi() const;
    // The variables machine.ini's [environment] gives the machine's programs.
    const std::vector<std::pair<std::string, std::string>>& Environment() const;

    const std::vector<Drive>& Drives() const;
    const Drive* FindDrive(char letter) const;  // any case; nullptr when absent
    // Mounts another folder as a drive (a person changing diskettes).
    void SwapDisk(char letter, const std::filesystem::path& hostRoot);

    // A Windows path with drive letter (any case, either separator, text in the
    // machine's code page) to its host path: each component matched without
    // regard to case (or as the 8.3 alias of a long name), a component that does
    // not exist keeps the case given. Empty when the path leaves the mapped
    // folders ("..", symlinks) or names no drive.
    std::optional<std::filesystem::path> ToHost(std::string_view windowsPath) const;
    // A host path inside a drive folder to its Windows path; empty when outside.
    std::optional<std::string> ToWindows(const std::filesystem::path& hostPath) const;
    // The drive whose folder holds hostPath, or nullptr.
    const Drive* DriveOf(const std::filesystem::path& hostPath) const;
    // Whether another drive's folder lies inside this drive's folder, so that
    // a path reached through this drive may belong to that one.
    bool HoldsAnotherDrive(char letter) const;

    std::filesystem::path RegistryFile(std::string_view hive) const;  // "system" or "user"
    // Renames that wait for the next start (MoveFileEx with MOVEFILE_DELAY_UNTIL_REBOOT).
    std::filesystem::path PendingRenamesFile() const;
    // Records what a program asked of the world that the layer does not do (a
    // restart, a document opened through the shell): one line in DIR/journal and
    // "journal LINE" in the trace.
    void Journal(std::string_view line);

    struct State;  // opaque: the loaded tables

private:
    Machine() = default;
    State* state_ = nullptr;
    friend struct MachineAccess;
};

// Appends one line to the file named by TIDEWICK_TRACE, when it is set.
void Trace(std::string_view line);

}  // namespace platform::machine
