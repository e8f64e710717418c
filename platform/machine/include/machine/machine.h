// The virtual Windows machine: a folder on the host with machine.ini, the drive
// folders, the registry files and the journal. Every layer above finds its
// Windows paths, version and code page here.
#pragma once

#include <windef.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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
    // Optional fixed figures for GetDiskFreeSpace; 0 means "ask statvfs".
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
};

struct MachineOptions {
    WindowsVersion version = WindowsVersion::Win95;
    UINT codePage = 1252;
};

class Machine {
public:
    // The machine named by TIDEWICK_MACHINE (default: $XDG_DATA_HOME/tidewick/machine,
    // else ~/.local/share/tidewick/machine), loaded on first use.
    static Machine& Current();
    // Makes the machine in dir the current one (tests, tools); reloads its tables.
    static void Use(const std::filesystem::path& dir);
    // Writes a fresh machine into dir: machine.ini, drive folders A: C: D:, the
    // Windows and System directories, empty registry files, and what mkmachine makes.
    static void Create(const std::filesystem::path& dir, const MachineOptions& options = {});

    const std::filesystem::path& Root() const;
    WindowsVersion Version() const;
    bool IsNT() const;
    DWORD MajorVersion() const;
    DWORD MinorVersion() const;
    UINT CodePage() const;
    std::string WindowsDirectory() const;  // "C:\\WINDOWS", no trailing backslash
    std::string SystemDirectory() const;   // "C:\\WINDOWS\\SYSTEM" (SYSTEM32 on NT)
    int ScreenWidth() const;
    int ScreenHeight() const;
    int Dpi() const;

    const std::vector<Drive>& Drives() const;
    const Drive* FindDrive(char letter) const;  // any case; nullptr when absent
    // Mounts another folder as a drive (a person changing diskettes).
    void SwapDisk(char letter, const std::filesystem::path& hostRoot);

    // A Windows path with drive letter (any case, either separator, text in the
    // machine's code page) to its host path: each component matched without
    // regard to case, a component that does not exist keeps the case given.
    // Empty when the path leaves the mapped folders ("..", symlinks) or names no drive.
    std::optional<std::filesystem::path> ToHost(std::string_view windowsPath) const;
    // A host path inside a drive folder to its Windows path; empty when outside.
    std::optional<std::string> ToWindows(const std::filesystem::path& hostPath) const;

    std::filesystem::path RegistryFile(std::string_view hive) const;  // "system" or "user"
    // Records what a program asked of the world that the layer does not do (a
    // restart, a document opened through the shell): one line in DIR/journal and
    // "journal LINE" in the trace.
    void Journal(std::string_view line);

private:
    Machine() = default;
    struct State;
    State* state_ = nullptr;
    friend struct MachineAccess;
};

// Appends one line to the file named by TIDEWICK_TRACE, when it is set.
void Trace(std::string_view line);

}  // namespace platform::machine
