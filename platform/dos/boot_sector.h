// Sector 0 of a drive as MS-DOS formats it: the BIOS parameter block a boot
// sector carries, drawn from the drive table's figures.
#pragma once

#include <dosint.h>
#include <windef.h>

#include <machine/machine.h>

#include <array>

namespace platform::dos {

// Format offsets of the BIOS parameter block.
inline constexpr size_t kBytesPerSectorOffset = 11;
inline constexpr size_t kSectorsPerClusterOffset = 13;
inline constexpr size_t kReservedSectorsOffset = 14;
inline constexpr size_t kFatCountOffset = 16;
inline constexpr size_t kRootEntriesOffset = 17;
inline constexpr size_t kTotalSectorsOffset = 19;
inline constexpr size_t kMediaDescriptorOffset = 21;
inline constexpr size_t kSignatureOffset = 510;

std::array<BYTE, DOS_SECTOR_SIZE> BootSectorOf(const machine::Drive& drive);

}  // namespace platform::dos
