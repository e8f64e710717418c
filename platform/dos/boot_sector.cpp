#include "boot_sector.h"

#include <base/bytes.h>

#include <cstring>

namespace platform::dos {

std::array<BYTE, DOS_SECTOR_SIZE> BootSectorOf(const machine::Drive& drive)
{
    std::array<BYTE, DOS_SECTOR_SIZE> sector{};
    base::BytePatch put(sector);
    // A jump over the parameter block, then the formatting system's name.
    sector[0] = 0xEB;
    sector[1] = 0x3C;
    sector[2] = 0x90;
    std::memcpy(&sector[3], "MSDOS5.0", 8);
    put.U16(kBytesPerSectorOffset, DOS_SECTOR_SIZE);
    sector[kSectorsPerClusterOffset] = static_cast<BYTE>(drive.sectorsPerCluster ? drive.sectorsPerCluster : 4);
    put.U16(kReservedSectorsOffset, 1);
    sector[kFatCountOffset] = drive.fatCount;
    put.U16(kRootEntriesOffset, drive.type == 2 ? 224 : 512);
    DWORD total = drive.totalClusters * (drive.sectorsPerCluster ? drive.sectorsPerCluster : 4);
    // Beyond 65535 sectors the 16-bit count is 0 and the large count is used.
    put.U16(kTotalSectorsOffset, total <= 0xFFFF ? static_cast<WORD>(total) : 0);
    sector[kMediaDescriptorOffset] = drive.mediaDescriptor;
    sector[kSignatureOffset] = 0x55;
    sector[kSignatureOffset + 1] = 0xAA;
    return sector;
}

}  // namespace platform::dos
