// Drive typing on Windows 3.1, whose drive query knows no CD-ROM and no RAM
// disk: MS-DOS's CD-ROM extension claims its drives, and a RAM disk shows
// itself by its boot sector (a fixed-disk media byte with a single FAT).
#include <path.h>

#include <windows.h>

namespace {

const WORD kCdromInstallCheck = 0x1500;
const WORD kCdromDriveCheck = 0x150B;
const BYTE kFixedDiskMedia = 0xF8;
const size_t kMediaDescriptorOffset = 21;
const size_t kFatCountOffset = 16;

BOOL IsCdromDrive(int nDrive)
{
    DOSREGS regs{kCdromInstallCheck, 0, 0, 0, FALSE};
    DosInt2Fh(&regs);
    if (regs.bx == 0)
        return FALSE;
    regs = DOSREGS{kCdromDriveCheck, 0, WORD(nDrive), 0, FALSE};
    DosInt2Fh(&regs);
    return regs.ax != 0;
}

BOOL IsRamDisk(int nDrive)
{
    BYTE sector[DOS_SECTOR_SIZE] = {};
    DOSREGS regs{WORD(nDrive), 0, 1, 0, FALSE};
    DosInt25h(&regs, sector, sizeof sector);
    return !regs.carry && sector[kMediaDescriptorOffset] == kFixedDiskMedia && sector[kFatCountOffset] == 1;
}

}  // namespace

UINT GetDriveTypeOf(LPCTSTR lpszRoot)
{
    if (lpszRoot == NULL)
        return DRIVE_UNKNOWN;
    char letter = char(tolower(static_cast<unsigned char>(lpszRoot[0])));
    if (letter < 'a' || letter > 'z')
        return DRIVE_UNKNOWN;
    int drive = letter - 'a';
    char root[] = {char('A' + drive), ':', '\\', '\0'};
    UINT type = ::GetDriveType(root);
    // Windows 3.1's query gives 0 for a letter with no drive behind it.
    if (type == DRIVE_NO_ROOT_DIR)
        return DRIVE_UNKNOWN;
    if ((type == DRIVE_FIXED || type == DRIVE_REMOTE) && IsCdromDrive(drive))
        return DRIVE_CDROM;
    if (type == DRIVE_FIXED && IsRamDisk(drive))
        return DRIVE_RAMDISK;
    return type;
}
