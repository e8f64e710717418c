// Drive types, free space and volume information from the machine's drive table.
#include "win_path.h"

#include <winbase.h>

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cstring>

namespace fs = std::filesystem;
using namespace platform::kernel;
namespace machine = platform::machine;

namespace {

// Windows 95 reported at most 2 GB less 32 KB of free or total space, whatever
// the disk held; programs of its time multiply the figures in 32 bits.
constexpr uint64_t kReportLimit = 2147483648ULL - 32768ULL;

struct Figures {
    uint64_t sectorsPerCluster, bytesPerSector, freeClusters, totalClusters;
};

// The drive letter a root path names ("C:\", "c:", "C:/"); nullopt for
// anything else. NULL and a lone "\" are the current drive's root.
std::optional<char> RootLetter(LPCSTR root, bool allowDeeper) {
    const bool currentRoot = !root || std::strcmp(root, "\\") == 0 || std::strcmp(root, "/") == 0;
    std::string path = currentRoot ? CurrentDirectory().substr(0, 3) : std::string(root);
    if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0]))) return std::nullopt;
    if (!allowDeeper && path.size() > 3) return std::nullopt;
    if (path.size() == 3 && path[2] != '\\' && path[2] != '/') return std::nullopt;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
}

const machine::Drive* DriveFor(LPCSTR root, bool allowDeeper) {
    auto letter = RootLetter(root, allowDeeper);
    const machine::Drive* drive = nullptr;
    try {
        if (letter) drive = TheMachine().FindDrive(*letter);
    } catch (const std::exception&) {
    }
    if (!drive) {
        SetLastError(letter ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_NAME);
        return nullptr;
    }
    if (!drive->mediaPresent) {
        SetLastError(ERROR_NOT_READY);
        return nullptr;
    }
    return drive;
}

// Clusters the folder's files and sub-folders take.
uint64_t UsedClusters(const fs::path& root, uint64_t clusterBytes) {
    uint64_t used = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) used += 1;
        else used += (static_cast<uint64_t>(st.st_size) + clusterBytes - 1) / clusterBytes;
    }
    return used;
}

std::optional<Figures> FiguresOf(const machine::Drive& d) {
    if (d.bytesPerSector != 0 && d.sectorsPerCluster != 0) {
        Figures f{d.sectorsPerCluster, d.bytesPerSector, d.freeClusters, d.totalClusters};
        if (d.freeFromContents || d.totalFromContents) {
            uint64_t used = UsedClusters(d.hostRoot, f.sectorsPerCluster * f.bytesPerSector);
            if (d.totalFromContents) f.totalClusters = used;
            if (d.freeFromContents) f.freeClusters = f.totalClusters > used ? f.totalClusters - used : 0;
        }
        return f;
    }
    struct statvfs vfs {};
    if (::statvfs(d.hostRoot.c_str(), &vfs) != 0) return std::nullopt;
    uint64_t cluster = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    uint64_t sector = 512;
    if (cluster < sector) sector = cluster;
    return Figures{cluster / sector, sector, d.readOnly ? 0 : static_cast<uint64_t>(vfs.f_bavail),
                   static_cast<uint64_t>(vfs.f_blocks)};
}

}  // namespace

namespace platform::kernel {

namespace {

// Only a drive whose table counts its free space from what it holds can fill
// up; the others are as large as the host's disk.
bool CountsContents(const machine::Drive& d) {
    return d.freeFromContents && d.bytesPerSector != 0 && d.sectorsPerCluster != 0;
}

}  // namespace

char LimitingDrive(const fs::path& host, char openedLetter) {
    try {
        machine::Machine& m = TheMachine();
        bool any = false;
        for (const machine::Drive& d : m.Drives()) any |= CountsContents(d);
        if (!any) return 0;
        const machine::Drive* d = m.HoldsAnotherDrive(openedLetter) ? m.DriveOf(host) : m.FindDrive(openedLetter);
        return d && CountsContents(*d) ? d->letter : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

bool RoomToGrow(char driveLetter, uint64_t size, uint64_t newSize) {
    if (newSize <= size) return true;
    try {
        const machine::Drive* d = TheMachine().FindDrive(driveLetter);
        if (!d || !CountsContents(*d)) return true;
        auto f = FiguresOf(*d);
        if (!f) return true;
        uint64_t cluster = f->sectorsPerCluster * f->bytesPerSector;
        uint64_t more = (newSize + cluster - 1) / cluster - (size + cluster - 1) / cluster;
        return more <= f->freeClusters;
    } catch (const std::exception&) {
        return true;
    }
}

}  // namespace platform::kernel

UINT GetDriveType(LPCSTR rootPathName) {
    auto letter = RootLetter(rootPathName, false);
    if (!letter) return DRIVE_NO_ROOT_DIR;
    try {
        const machine::Drive* d = TheMachine().FindDrive(*letter);
        if (!d) return DRIVE_NO_ROOT_DIR;
        // Windows 3.1 knows no CD-ROM or RAM-disk type: the CD-ROM extension
        // makes its drives look like network drives, and a RAM disk is a disk.
        if (TheMachine().Version() == machine::WindowsVersion::Win31) {
            if (d->type == DRIVE_CDROM) return DRIVE_REMOTE;
            if (d->type == DRIVE_RAMDISK) return DRIVE_FIXED;
        }
        return d->type;
    } catch (const std::exception&) {
        return DRIVE_UNKNOWN;
    }
}

DWORD GetLogicalDrives() {
    DWORD mask = 0;
    try {
        for (const machine::Drive& d : TheMachine().Drives()) mask |= 1u << (d.letter - 'A');
    } catch (const std::exception&) {
    }
    return mask;
}

BOOL GetDiskFreeSpace(LPCSTR rootPathName, LPDWORD sectorsPerCluster, LPDWORD bytesPerSector, LPDWORD freeClusters,
                      LPDWORD totalClusters) {
    const machine::Drive* d = DriveFor(rootPathName, false);
    if (!d) return FALSE;
    auto f = FiguresOf(*d);
    if (!f) return FailWith(ERROR_NOT_READY);
    uint64_t clusterBytes = f->sectorsPerCluster * f->bytesPerSector;
    uint64_t limit = clusterBytes ? kReportLimit / clusterBytes : 0;
    if (sectorsPerCluster) *sectorsPerCluster = static_cast<DWORD>(f->sectorsPerCluster);
    if (bytesPerSector) *bytesPerSector = static_cast<DWORD>(f->bytesPerSector);
    if (freeClusters) *freeClusters = static_cast<DWORD>(std::min(f->freeClusters, limit));
    if (totalClusters) *totalClusters = static_cast<DWORD>(std::min(f->totalClusters, limit));
    return TRUE;
}

BOOL GetVolumeInformation(LPCSTR rootPathName, LPSTR volumeName, DWORD volumeNameSize, LPDWORD serialNumber,
                          LPDWORD maxComponentLength, LPDWORD fileSystemFlags, LPSTR fileSystemName,
                          DWORD fileSystemNameSize) {
    const machine::Drive* d = DriveFor(rootPathName, false);
    if (!d) return FALSE;
    bool nt = TheMachine().IsNT();
    const char* fs = d->type == DRIVE_CDROM ? "CDFS" : (nt && d->type == DRIVE_FIXED) ? "NTFS" : "FAT";
    if (volumeName && volumeNameSize) {
        if (d->label.size() >= volumeNameSize) return FailWith(ERROR_BAD_LENGTH);
        std::strcpy(volumeName, d->label.c_str());
    }
    if (serialNumber) {
        // The same machine always shows the same serial number.
        uint32_t h = 2166136261u;
        for (char c : std::string(1, d->letter) + d->label) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        *serialNumber = h;
    }
    if (maxComponentLength) *maxComponentLength = d->type == DRIVE_CDROM ? 110 : 255;
    if (fileSystemFlags) {
        *fileSystemFlags = d->type == DRIVE_CDROM ? 0
                           : std::strcmp(fs, "NTFS") == 0 ? FS_CASE_IS_PRESERVED | FS_UNICODE_STORED_ON_DISK
                                                          : FS_CASE_IS_PRESERVED;
    }
    if (fileSystemName && fileSystemNameSize) {
        if (std::strlen(fs) >= fileSystemNameSize) return FailWith(ERROR_BAD_LENGTH);
        std::strcpy(fileSystemName, fs);
    }
    return TRUE;
}
