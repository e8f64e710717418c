#include "boot_sector.h"

#include <dosint.h>

#include <machine/machine.h>

#include <cstring>

namespace {

namespace machine = platform::machine;

// The CD-ROM extension's functions and answers.
constexpr WORD kCdromInstallCheck = 0x1500;
constexpr WORD kCdromDriveCheck = 0x150B;
constexpr WORD kCdromSignature = 0xADAD;
// MS-DOS errors of the absolute disk read.
constexpr WORD kDriveNotReady = 0x02;
constexpr WORD kSectorNotFound = 0x08;
constexpr WORD kUnknownUnit = 0x01;

const machine::Drive* DriveNumber(unsigned number)
{
    if (number >= 26) return nullptr;
    try {
        return machine::Machine::Current().FindDrive(static_cast<char>('A' + number));
    } catch (const std::exception&) {
        return nullptr;
    }
}

void Fail(LPDOSREGS regs, WORD error)
{
    regs->ax = error;
    regs->carry = TRUE;
}

}  // namespace

void WINAPI DosInt2Fh(LPDOSREGS regs)
{
    if (regs == nullptr) return;
    regs->carry = FALSE;
    if (regs->ax == kCdromInstallCheck) {
        WORD count = 0, first = 0;
        for (unsigned n = 0; n < 26; ++n) {
            const machine::Drive* d = DriveNumber(n);
            if (d == nullptr || !d->cdromExtension) continue;
            if (count++ == 0) first = static_cast<WORD>(n);
        }
        regs->bx = count;
        regs->cx = first;
        return;
    }
    if (regs->ax == kCdromDriveCheck) {
        const machine::Drive* d = DriveNumber(regs->cx);
        bool anyCdrom = false;
        for (unsigned n = 0; n < 26 && !anyCdrom; ++n)
            if (const machine::Drive* other = DriveNumber(n)) anyCdrom = other->cdromExtension;
        regs->ax = d != nullptr && d->cdromExtension ? 0xFFFF : 0;
        // Without the extension nobody answers: BX keeps what the caller put there.
        if (anyCdrom) regs->bx = kCdromSignature;
        return;
    }
    // Another multiplex function: nobody answers, the registers stay.
}

void WINAPI DosInt25h(LPDOSREGS regs, LPVOID buffer, UINT bufferSize)
{
    if (regs == nullptr) return;
    const machine::Drive* d = DriveNumber(regs->ax & 0xFF);
    if (d == nullptr) return Fail(regs, kUnknownUnit);
    if (!d->mediaPresent) return Fail(regs, kDriveNotReady);
    if (!d->bootSectorReadable) return Fail(regs, kSectorNotFound);
    UINT count = regs->cx;
    if (buffer == nullptr || count == 0 || bufferSize < count * DOS_SECTOR_SIZE) return Fail(regs, kSectorNotFound);
    // Sector 0 is the boot sector; the sectors after it (the tables) read as zeros.
    auto* out = static_cast<BYTE*>(buffer);
    std::memset(out, 0, count * DOS_SECTOR_SIZE);
    for (UINT i = 0; i < count; ++i) {
        if (regs->dx + i != 0) continue;
        auto boot = platform::dos::BootSectorOf(*d);
        std::memcpy(out + i * DOS_SECTOR_SIZE, boot.data(), boot.size());
    }
    regs->carry = FALSE;
}
